/*
 * Reads a microphone state strictly: a missing or null key gives an empty value, while a wrong
 * type throws and so discards the whole message. The session parses before it changes a seat, so a
 * throw leaves the previous state in place.
 */
#include "room/MicState.h"

#include "room/RoomMessageError.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace kv::room {

namespace {

bool absent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

QStringList identities(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (absent(v))
        return {};
    if (!v.isArray())
        throw RoomMessageError(std::string("mic_state: \"") + key + "\" is not a list");
    QStringList out;
    // One element that is not text fails the whole list; it is not skipped, so positions in the
    // queue cannot shift unnoticed.
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isString())
            throw RoomMessageError(std::string("mic_state: an element of \"") + key + "\" is not text");
        out << e.toString();
    }
    return out;
}

std::optional<int> wholeNumber(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (absent(v))
        return std::nullopt;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        throw RoomMessageError(std::string("mic_state: \"") + key + "\" is not a number");
    // The fraction goes before the range check: 12.9 becomes 12, while 3000000000 throws, because
    // converting it to int would be undefined.
    const double d = std::trunc(v.toDouble());
    if (d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min())
        throw RoomMessageError(std::string("mic_state: \"") + key + "\" is out of range");
    return int(d);
}

}  // namespace

MicState MicState::fromJson(const QJsonObject& o)
{
    MicState s;
    const QJsonValue primary = o.value(QLatin1String("primary"));
    if (primary.isString())
        s.primary = primary.toString();
    else if (!absent(primary))
        throw RoomMessageError("mic_state: \"primary\" is not text");
    s.coSpeakers = identities(o, "coSpeakers");
    s.queue = identities(o, "queue");
    s.remaining = wholeNumber(o, "remaining");
    s.activeLimit = wholeNumber(o, "activeLimit");
    return s;
}

}  // namespace kv::room
