/*
 * Reads a role's fields from its JSON row at each call and checks a decoded list before taking it.
 */
#include "admin/RoomRole.h"

#include <QJsonArray>

namespace kv::admin {

// Any value but null or missing counts as active, even 0 or an empty string.
bool RoomRole::isActive() const
{
    const QJsonValue v = row.value(QLatin1String("claimed_by_uid"));
    return !v.isNull() && !v.isUndefined();
}

std::optional<QStringList> RoomRole::permissions() const
{
    const QJsonValue v = row.value(QLatin1String("permissions"));
    // An empty array gives an empty list, not none.
    if (!v.isArray())
        return std::nullopt;
    QStringList keys;
    for (const QJsonValue& e : v.toArray())
        if (e.isString())
            keys.append(e.toString());
    return keys;
}

RoomRole::Kind RoomRole::actionKind() const
{
    // A row both orange and royal gives memberCode.
    if (isMemberCode())
        return Kind::memberCode;
    return isRoyal() ? Kind::royal : Kind::plain;
}

std::optional<QList<RoomRole>> RoomRole::listOf(const QJsonValue& decoded)
{
    if (!decoded.isArray())
        return std::nullopt;
    QList<RoomRole> rows;
    for (const QJsonValue& v : decoded.toArray()) {
        // One entry that is not an object rejects the whole list.
        if (!v.isObject())
            return std::nullopt;
        rows.append(RoomRole{v.toObject()});
    }
    return rows;
}

}  // namespace kv::admin
