/*
 * Reads the rejoin answer field by field, so a value of the wrong type costs that field alone.
 */
#include "room/screen/RejoinAnswer.h"

#include <QJsonArray>

namespace kv::room {

namespace {
// An empty text counts as present, which is why canConnect() tests the token for emptiness as
// well.
std::optional<QString> textAt(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    return std::nullopt;
}
}  // namespace

RejoinAnswer RejoinAnswer::fromJson(const QJsonObject& answer)
{
    RejoinAnswer a;
    a.url = textAt(answer, "url");
    a.token = textAt(answer, "token");
    a.role = textAt(answer, "role");
    a.colorKey = textAt(answer, "colorKey");
    const QJsonValue perms = answer.value(QLatin1String("permissions"));
    // Items that are not texts are dropped and repeats merge: ["a", 3, "a"] gives one permission.
    if (perms.isArray())
        for (const QJsonValue& p : perms.toArray())
            if (p.isString())
                a.permissions.insert(p.toString());
    const QJsonValue np = answer.value(QLatin1String("nowPlaying"));
    if (np.isObject())
        a.nowPlaying = np.toObject().toVariantMap();
    return a;
}

}  // namespace kv::room
