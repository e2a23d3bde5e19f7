// Any bytes as a playlist answer or a now-playing map: each element is read or refused, the
// now-playing reader gives a state or drops it, the time stays a whole number, and nothing crashes.
#include "music/MusicTrack.h"
#include "music/NowPlaying.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    const QJsonArray tracks = doc.isObject() ? doc.object().value(QLatin1String("tracks")).toArray() : doc.array();
    for (const QJsonValue& v : tracks) {
        try {
            const kv::music::MusicTrack t = kv::music::MusicTrack::fromJson(v);
            if (t.durationSec && (*t.durationSec > 2000000000 || *t.durationSec < -2000000000))
                std::abort();
        } catch (const kv::music::MusicJsonError&) {
        }
    }
    std::optional<QVariantMap> map;
    if (doc.isObject())
        map = doc.object().toVariantMap();
    const std::optional<kv::music::NowPlaying> np = kv::music::NowPlaying::read(map);
    if (!map && (!np || np->playing || np->trackId || np->url || np->startedAt))
        std::abort();  // no map is "nothing plays"
    if (np && np->startedAt && (*np->startedAt > 8640000000000000LL || *np->startedAt < -8640000000000000LL))
        std::abort();
    return 0;
}
