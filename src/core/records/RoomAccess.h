#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kv::core {

class RoomJoinInfo;

// The roles that pass every permission test.
[[nodiscard]] const QSet<QString>& staffRoles();
// The staff roles that also see the statistics and the backup and may clear the logs.
[[nodiscard]] const QSet<QString>& ownerRoles();
// The 29 permission keys in catalogue order; each one's label key is "perm." and the key.
[[nodiscard]] const QStringList& permissionKeys();
// Any one of these opens the room settings.
[[nodiscard]] const QSet<QString>& roomSettingsPermissions();
// Never offered by the role editors, though a role may still carry them.
[[nodiscard]] const QSet<QString>& unassignablePermissions();

// My role is staff, or my permission set holds the key.
[[nodiscard]] bool hasRoomPermission(const QString& role, const QSet<QString>& permissions, const QString& key);
// My role is staff, or I hold any permission at all.
[[nodiscard]] bool isStaffOrPermitted(const QString& role, const QSet<QString>& permissions);

// The texts of a permission list; anything but a list gives the empty set, non-text elements are skipped.
[[nodiscard]] QSet<QString> permissionSetOf(const QVariant& list);

// The permission choices a role colour row starts with: its "permissions" when present and not
// null, else its "default_permissions", without the unassignable keys, in the row's order.
[[nodiscard]] QStringList defaultPermissionsFor(const QList<QVariantMap>& colorRows, const QString& colorKey);

// My access in one room: role, permission set and role colour key. Every gate is a pure
// function of these; the gates only show or hide controls, the server decides.
struct RoomAccess {
    QString role = QStringLiteral("guest");
    QSet<QString> permissions;
    std::optional<QString> colorKey;

    [[nodiscard]] static RoomAccess fromJoin(const RoomJoinInfo& join);

    [[nodiscard]] bool hasRoomPermission(const QString& key) const;
    [[nodiscard]] bool isStaffOrPermitted() const;
    [[nodiscard]] bool isStaffRole() const;
    [[nodiscard]] bool isSupport() const { return role == QLatin1String("support"); }
    [[nodiscard]] bool canManageMic() const;
    [[nodiscard]] bool canManageMusic() const;
    [[nodiscard]] bool canStartGames() const;
    [[nodiscard]] bool canOpenRoomSettings() const;
    // myIsRoyal: my own participant is in the room and royal.
    [[nodiscard]] bool canChangeOwnPassword(bool myIsRoyal) const;
    // "support" and "admin" only.
    [[nodiscard]] bool canBanGlobally() const;
    // The management sheet's tests, over the copy it was opened with.
    [[nodiscard]] bool allows(const QString& key) const { return hasRoomPermission(key); }
    [[nodiscard]] bool isOwnerRole() const;

    friend bool operator==(const RoomAccess&, const RoomAccess&) = default;
};

}  // namespace kv::core
