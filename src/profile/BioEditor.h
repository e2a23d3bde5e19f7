#pragma once

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace kv::core {
class Translator;
}

namespace kv::profile {

// The "edit_bio" dialog: at most 500 characters, "cancel" / "save".
class BioEditor final : public QWidget {
    Q_OBJECT
public:
    BioEditor(const core::Translator& t, const QString& bio, QWidget* parent = nullptr);

    // The trimmed text on save; none when cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, const core::Translator& t, QString bio);

    [[nodiscard]] QPlainTextEdit* field() const { return m_field; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void saved(const QString& text);
    void cancelled();

private:
    QPlainTextEdit* m_field = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::profile
