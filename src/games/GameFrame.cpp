/*
 * Turns the bytes of one socket message into a checked frame, or into no frame and a short reason.
 * The checks go from size to syntax to the few fields whose type matters, and the first failure
 * ends the reading. An unknown "type" is accepted, with the whole object kept.
 */
#include "games/GameFrame.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace kv::games {

namespace {
bool textOrAbsent(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    // A JSON null is neither undefined nor text, so {"type": null} is refused while {} passes.
    return v.isUndefined() || v.isString();
}

std::optional<GameFrame> refuse(QString* why, const char* reason)
{
    if (why)
        *why = QString::fromLatin1(reason);
    return std::nullopt;
}
}  // namespace

std::optional<GameFrame> GameFrame::read(const QByteArray& utf8, QString* why)
{
    // Tested before parsing; exactly 262144 bytes still pass.
    if (utf8.size() > kMaxBytes)
        return refuse(why, "too large");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(why, "not JSON");
    if (!doc.isObject())
        return refuse(why, "not an object");
    GameFrame f;
    f.message = doc.object();
    if (!textOrAbsent(f.message, QLatin1String("type")))
        return refuse(why, "\"type\" is not text");
    f.type = f.message.value(QLatin1String("type")).toString();
    f.welcome = f.type == QLatin1String("welcome");
    if (f.welcome) {
        if (!textOrAbsent(f.message, QLatin1String("uid")))
            return refuse(why, "\"uid\" is not text");
        const QJsonValue uid = f.message.value(QLatin1String("uid"));
        if (uid.isString())
            f.uid = uid.toString();
    }
    if (f.type == QLatin1String("rejected") && !textOrAbsent(f.message, QLatin1String("reason")))
        return refuse(why, "\"reason\" is not text");
    // A "state" of another type is no error: the field just stays empty.
    const QJsonValue state = f.message.value(QLatin1String("state"));
    if (state.isObject())
        f.state = state.toObject();
    return f;
}

}  // namespace kv::games
