/*
 * Reads one playlist element from JSON strictly: a field of an unexpected type throws
 * MusicJsonError, while an absent or null name or duration just stays unset.
 */
#include "music/MusicTrack.h"

#include <QJsonObject>

#include <cmath>

namespace kv::music {

namespace {

// A value's text form, as the server's own scripts would print it.
QString textForm(const QJsonValue& v)
{
    // The numbers 7 and 7.0 both give "7", and 2.5 keeps its fraction. A missing or null value
    // becomes the text "null", not an empty string.
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Below 9.0e15 a whole double is exact and fits qint64, so the cast loses nothing; larger
        // values take the 17-digit form.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QStringLiteral("null");
    default: throw MusicJsonError("music track: an id or address that is a list or an object");
    }
}

}  // namespace

MusicTrack MusicTrack::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        throw MusicJsonError("music track: not an object");
    const QJsonObject o = value.toObject();
    MusicTrack t;
    t.id = textForm(o.value(QLatin1String("id")));
    t.url = textForm(o.value(QLatin1String("url")));
    const QJsonValue name = o.value(QLatin1String("name"));
    if (name.isString())
        t.name = name.toString();
    else if (!name.isUndefined() && !name.isNull())
        throw MusicJsonError("music track: \"name\" is not a text");
    const QJsonValue duration = o.value(QLatin1String("duration_sec"));
    if (duration.isDouble()) {
        // A duration of 245.9 is stored as 245; the bound of 2.0e9 keeps the cast within int.
        const double d = duration.toDouble();
        // Out of range or not a number: no playing time rather than a wrong one.
        if (std::isfinite(d) && std::abs(d) < 2.0e9)
            t.durationSec = int(std::trunc(d));
    } else if (!duration.isUndefined() && !duration.isNull()) {
        throw MusicJsonError("music track: \"duration_sec\" is not a number");
    }
    return t;
}

}  // namespace kv::music
