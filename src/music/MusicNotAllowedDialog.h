#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace kv::core {
class Translator;
}

namespace kv::music {

// Tells a manager that this kind of room plays no music, with a badge for each room type
// that does ("—" when the server named none). Its OK button asks to close it.
class MusicNotAllowedDialog final : public QWidget {
    Q_OBJECT
public:
    struct Badge {
        QColor color;
        QString emoji;
        QString label;
    };

    MusicNotAllowedDialog(const core::Translator& translator, const QStringList& allowedTypes, QWidget* parent = nullptr);

    // Colour, emoji and label of one room type.
    [[nodiscard]] static Badge badgeFor(const core::Translator& translator, const QString& type);
    // The badges in the order received ("musicTypeBadge"), or the one "—" label.
    [[nodiscard]] QList<QWidget*> badges() const;
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }

Q_SIGNALS:
    void closeRequested();

private:
    QWidget* m_badges = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace kv::music
