/*
 * Reads a moderation message field by field before the session acts on it. A key of the wrong type
 * throws, so no half-read event is applied.
 */
#include "room/ModerationEvent.h"

#include "room/RoomMessageError.h"

#include <QJsonArray>

namespace kv::room {

namespace {

std::optional<QString> optionalText(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw RoomMessageError(std::string("moderation: \"") + key + "\" is not text");
    return v.toString();
}

}  // namespace

ModerationEvent ModerationEvent::fromJson(const QJsonObject& o)
{
    ModerationEvent e;
    // Fields read with value_or cannot tell a missing key from an empty text. The others keep that
    // difference: a missing targetUid, for example, must not look like an identity.
    e.action = optionalText(o, "action").value_or(QString());
    e.targetUid = optionalText(o, "targetUid");
    e.byName = optionalText(o, "byName").value_or(QString());
    e.targetName = optionalText(o, "targetName").value_or(QString());
    e.colorKey = optionalText(o, "colorKey");
    e.role = optionalText(o, "role");
    e.feature = optionalText(o, "feature");
    e.text = optionalText(o, "text").value_or(QString());
    // A missing or null list means no permissions, but a single element that is not text rejects
    // the event.
    const QJsonValue permissions = o.value(QLatin1String("permissions"));
    if (permissions.isArray()) {
        for (const QJsonValue& p : permissions.toArray()) {
            if (!p.isString())
                throw RoomMessageError("moderation: a permission is not text");
            e.permissions << p.toString();
        }
    } else if (!permissions.isUndefined() && !permissions.isNull()) {
        throw RoomMessageError("moderation: \"permissions\" is not a list");
    }
    return e;
}

}  // namespace kv::room
