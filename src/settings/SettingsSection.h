#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kv::settings {

// A titled card of setting rows, told apart from the others by its accent colour.
class SettingsSection final : public QWidget {
    Q_OBJECT
public:
    SettingsSection(QString titleKey, QColor accent, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    void setTitle(const QString& text, bool darkTheme);
    [[nodiscard]] QString title() const;
    [[nodiscard]] const QString& titleKey() const { return m_titleKey; }

    // The accent with its HSL lightness lowered by 0.18, for a light theme.
    [[nodiscard]] static QColor sectionTitleColor(const QColor& accent);

private:
    QString m_titleKey;
    QColor m_accent;
    QLabel* m_title;
    QWidget* m_card;
    QVBoxLayout* m_rows;
};

}  // namespace kv::settings
