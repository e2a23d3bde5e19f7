/*
 * Checks a now-playing map field by field and keeps two outcomes apart: a default NowPlaying when
 * there is no map, and no value at all when a field has the wrong type, so a partly filled state
 * is not returned.
 */
#include "music/NowPlaying.h"

#include <cmath>

namespace kv::music {

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr; }

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

}  // namespace

std::optional<NowPlaying> NowPlaying::read(const std::optional<QVariantMap>& map)
{
    NowPlaying np;
    if (!map)
        return np;
    // The key's first letter picks the field to fill, so a third key would need its own branch.
    for (const char* key : {"trackId", "url"}) {
        const QVariant v = map->value(QLatin1String(key));
        if (isNull(v))
            continue;
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        (key[0] == 't' ? np.trackId : np.url) = v.toString();
    }
    const QVariant playing = map->value(QStringLiteral("playing"));
    if (isNull(playing))
        np.playing = true;
    else if (playing.typeId() == QMetaType::Bool)
        np.playing = playing.toBool();
    else
        return std::nullopt;
    const QVariant started = map->value(QStringLiteral("startedAt"));
    if (!isNull(started)) {
        if (!isNumber(started))
            return std::nullopt;
        const double ms = started.toDouble();
        // Beyond any clock (or not a number): refused rather than turned into a wrong time.
        if (!std::isfinite(ms) || std::abs(ms) > 8.64e15)
            return std::nullopt;
        np.startedAt = qint64(std::trunc(ms));
    }
    return np;
}

}  // namespace kv::music
