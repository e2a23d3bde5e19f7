/*
 * Works out from a role, a permission set and a colour key which controls a person gets in a room.
 * The role and key sets are built once, on first use, and handed out by reference, so callers
 * share one copy. fromJoin() turns the entry answer into a RoomAccess, and the member gates then
 * look only at its three values, usually testing for a staff role first and the permission set
 * second. Changing the own password, banning globally and the owner test compare the role instead,
 * so no permission key opens them.
 */
#include "core/records/RoomAccess.h"

#include "core/records/RoomJoinInfo.h"

namespace kv::core {

const QSet<QString>& staffRoles()
{
    static const QSet<QString> roles{QStringLiteral("master"), QStringLiteral("orange"), QStringLiteral("support"),
                                     QStringLiteral("admin")};
    return roles;
}

const QSet<QString>& ownerRoles()
{
    // "orange" is staff but not listed here, so it passes the permission gates while isOwnerRole()
    // stays false for it.
    static const QSet<QString> roles{QStringLiteral("master"), QStringLiteral("support"), QStringLiteral("admin")};
    return roles;
}

const QStringList& permissionKeys()
{
    static const QStringList keys{
        QStringLiteral("chat.clear"),          QStringLiteral("chat.close"),         QStringLiteral("game.start"),
        QStringLiteral("mic.give"),            QStringLiteral("mic.give_co"),        QStringLiteral("mic.kick"),
        QStringLiteral("mic.kick_all"),        QStringLiteral("mic.renew"),          QStringLiteral("room.access_control"),
        QStringLiteral("room.background"),     QStringLiteral("room.backup"),        QStringLiteral("room.bar_colors"),
        QStringLiteral("room.device_lock"),    QStringLiteral("room.exit_log"),      QStringLiteral("room.grant_log_view"),
        QStringLiteral("room.lock"),           QStringLiteral("room.logs"),          QStringLiteral("room.manage_mods"),
        QStringLiteral("room.mic_times"),      QStringLiteral("room.mod_reports"),   QStringLiteral("room.music"),
        QStringLiteral("room.welcome_msg"),    QStringLiteral("user.ban_room"),      QStringLiteral("user.block_cam"),
        QStringLiteral("user.block_chat"),     QStringLiteral("user.block_mic"),     QStringLiteral("user.kick"),
        QStringLiteral("user.view_ip"),        QStringLiteral("user.warn")};
    return keys;
}

const QSet<QString>& roomSettingsPermissions()
{
    // Not every "room." key belongs here: someone holding only "room.music" or "room.backup" does
    // not get the settings, while "user.ban_room" alone is enough.
    static const QSet<QString> keys{
        QStringLiteral("room.manage_mods"), QStringLiteral("room.logs"),           QStringLiteral("room.mod_reports"),
        QStringLiteral("room.exit_log"),    QStringLiteral("user.ban_room"),       QStringLiteral("room.mic_times"),
        QStringLiteral("room.access_control"), QStringLiteral("room.lock"),        QStringLiteral("room.welcome_msg"),
        QStringLiteral("room.background"),  QStringLiteral("room.bar_colors")};
    return keys;
}

const QSet<QString>& unassignablePermissions()
{
    // "room.logs" is also in roomSettingsPermissions(), so a role that already carries it opens
    // the settings even though defaultPermissionsFor() leaves it out.
    static const QSet<QString> keys{QStringLiteral("user.view_ip"),       QStringLiteral("mic.kick_all"),
                                    QStringLiteral("chat.close"),         QStringLiteral("room.grant_log_view"),
                                    QStringLiteral("room.backup"),        QStringLiteral("room.logs")};
    return keys;
}

bool hasRoomPermission(const QString& role, const QSet<QString>& permissions, const QString& key)
{
    return staffRoles().contains(role) || permissions.contains(key);
}

bool isStaffOrPermitted(const QString& role, const QSet<QString>& permissions)
{
    return staffRoles().contains(role) || !permissions.isEmpty();
}

QSet<QString> permissionSetOf(const QVariant& list)
{
    QSet<QString> out;
    // Both list types are accepted, because a JSON array becomes a QVariantList while a variant
    // made from a QStringList keeps its own type.
    if (list.typeId() != QMetaType::QVariantList && list.typeId() != QMetaType::QStringList)
        return out;
    for (const QVariant& e : list.toList()) {
        // The list "mic.give", 5, "mic.give" gives a set with the single key "mic.give": the
        // number is skipped, not converted, and the duplicate falls together.
        if (e.typeId() == QMetaType::QString)
            out.insert(e.toString());
    }
    return out;
}

QStringList defaultPermissionsFor(const QList<QVariantMap>& colorRows, const QString& colorKey)
{
    QVariantMap row;
    // The first matching row wins. With no match the row stays empty, both lookups below find
    // nothing and the result is an empty list.
    for (const QVariantMap& r : colorRows) {
        const QVariant key = r.value(QStringLiteral("key"));
        if (key.typeId() == QMetaType::QString && key.toString() == colorKey) {
            row = r;
            break;
        }
    }
    QVariant list = row.value(QStringLiteral("permissions"));
    // An empty "permissions" list is neither invalid nor null, so it stands and the row starts
    // with no choices. Only a missing or null value falls back to the defaults.
    if (!list.isValid() || list.isNull())
        list = row.value(QStringLiteral("default_permissions"));
    QStringList out;
    if (list.typeId() != QMetaType::QVariantList && list.typeId() != QMetaType::QStringList)
        return out;
    for (const QVariant& e : list.toList()) {
        if (e.typeId() == QMetaType::QString && !unassignablePermissions().contains(e.toString()))
            out.append(e.toString());
    }
    return out;
}

RoomAccess RoomAccess::fromJoin(const RoomJoinInfo& join)
{
    // The values must follow the order in which the struct declares its fields. A missing role
    // arrives as "guest", while a missing colour key stays unset, which canChangeOwnPassword()
    // treats as a refusal.
    return RoomAccess{join.role(), join.permissions(), join.colorKey()};
}

// The core:: prefix is needed: inside the class the member of the same name hides the free
// function.
bool RoomAccess::hasRoomPermission(const QString& key) const { return core::hasRoomPermission(role, permissions, key); }

bool RoomAccess::isStaffOrPermitted() const { return core::isStaffOrPermitted(role, permissions); }

bool RoomAccess::isStaffRole() const { return staffRoles().contains(role); }

bool RoomAccess::canManageMic() const
{
    if (isStaffRole())
        return true;
    // The prefix decides, not a list of keys, so "mic.renew" alone is enough and a new "mic." key
    // counts without a change here.
    for (const QString& key : permissions) {
        if (key.startsWith(QLatin1String("mic.")))
            return true;
    }
    return false;
}

bool RoomAccess::canManageMusic() const { return isStaffRole() || hasRoomPermission(QStringLiteral("room.music")); }

bool RoomAccess::canStartGames() const { return isStaffRole() || hasRoomPermission(QStringLiteral("game.start")); }

bool RoomAccess::canOpenRoomSettings() const
{
    return isStaffRole() || permissions.intersects(roomSettingsPermissions());
}

bool RoomAccess::canChangeOwnPassword(bool myIsRoyal) const
{
    // These two roles are settled before the colour key is looked at, so they pass even without
    // one or when myIsRoyal is true. "admin" is not among them and goes through the tests below.
    if (role == QLatin1String("master") || role == QLatin1String("support"))
        return true;
    // The unset test must stand before the dereference of colorKey. A "guest" with the key "blue"
    // gets past this line and is then refused only when royal.
    if (role == QLatin1String("orange") || !colorKey || *colorKey == QLatin1String("orange"))
        return false;
    return !myIsRoyal;
}

bool RoomAccess::canBanGlobally() const { return role == QLatin1String("support") || role == QLatin1String("admin"); }

bool RoomAccess::isOwnerRole() const { return ownerRoles().contains(role); }

}  // namespace kv::core
