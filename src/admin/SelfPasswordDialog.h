#pragma once

#include "admin/SelfPasswordChange.h"
#include "core/i18n/Translator.h"
#include "core/ui/ScrimOverlay.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::admin {

// The own-password dialog over the room: old, new and new again (hidden, at most 64 each),
// "show_password", and the checks in order; it ends once with the change, or with none when
// cancelled or dismissed. Its fields are cleared when it goes.
class SelfPasswordDialog final : public core::ScrimOverlay {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 64;
    static constexpr int kMinNewLength = 4;

    SelfPasswordDialog(QWidget& window, const core::Translator& t,
                       std::function<void(std::optional<SelfPasswordChange>)> onAnswer);
    ~SelfPasswordDialog() override;

    // The first check that fails, as its message key; none when all pass.
    [[nodiscard]] static std::optional<QString> firstFailure(const QString& oldText, const QString& newText,
                                                             const QString& again);

    // Runs the checks: an error keeps the dialog open, else it ends with the change.
    void submit();

    [[nodiscard]] QLineEdit* oldField() const { return m_old; }
    [[nodiscard]] QLineEdit* newField() const { return m_new; }
    [[nodiscard]] QLineEdit* againField() const { return m_again; }
    [[nodiscard]] QCheckBox* showPasswords() const { return m_show; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    void answer(std::optional<SelfPasswordChange> change);
    void clearFields();

    core::Translator m_t;
    std::function<void(std::optional<SelfPasswordChange>)> m_onAnswer;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_again = nullptr;
    QCheckBox* m_show = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::admin
