#pragma once

#include "admin/RoleSheetParts.h"

class QCheckBox;
class QLineEdit;

namespace kv::admin {

// Adds a moderator role, or (royal on) grants moderation to an existing royal account by its
// name. Turning royal on only hides the password and the device lock; neither is sent then.
class AddModeratorSheet final : public RoleSheetParts {
    Q_OBJECT
public:
    explicit AddModeratorSheet(ModeratorsScreen& screen);

    [[nodiscard]] QCheckBox* royalRow() const { return m_royal; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLineEdit* passwordField() const { return m_password; }
    [[nodiscard]] QLabel* nameLabel() const { return m_nameLabel; }
    [[nodiscard]] QPushButton* submitButton() const { return m_submit; }

    void submit();

private:
    void showRoyal(bool royal);

    QCheckBox* m_royal = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_submit = nullptr;
};

}  // namespace kv::admin
