/*
 * Reads the three cosmetic keys through one table of key and target, so a new key needs only a row
 * there.
 */
#include "room/RoyalUpdate.h"

namespace kv::room {

std::optional<RoyalUpdate> RoyalUpdate::fromJson(const QJsonObject& o)
{
    RoyalUpdate u;
    const std::pair<const char*, Entry*> keys[] = {{"cardDesign", &u.cardDesign}, {"frame", &u.frame}, {"avatar", &u.avatar}};
    for (const auto& [key, entry] : keys) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            continue;
        // A JSON null counts as present, so it fails here too.
        if (!v.isString() || v.toString().size() > kMaxUnits)
            return std::nullopt;
        const QString text = v.toString();
        *entry = text.isEmpty() ? std::optional<QString>() : std::optional<QString>(text);
    }
    return u;
}

}  // namespace kv::room
