#pragma once

#include "admin/RoleSheetParts.h"
#include "admin/RoleUpdateBody.h"
#include "admin/RoomRole.h"

class QLineEdit;

namespace kv::admin {

// Edits one plain role: name, password, colour, device lock and permissions. Save closes the
// sheet first, then sends only what changed (the permissions always).
class RoleEditSheet final : public RoleSheetParts {
    Q_OBJECT
public:
    RoleEditSheet(ModeratorsScreen& screen, const RoomRole& role);

    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLineEdit* passwordField() const { return m_password; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    // The body Save would send now.
    [[nodiscard]] RoleUpdateBody draft() const;

    void save();

private:
    QString m_startName;
    QString m_startColor;
    bool m_startLock = false;
    QLabel* m_title = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace kv::admin
