#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv::music {

// The room's shared now-playing state as the server sends it ("music" of a system message,
// "nowPlaying" of the join and rejoin answers); never sent by the client.
struct NowPlaying {
    std::optional<QString> trackId;
    std::optional<QString> url;
    bool playing = false;
    std::optional<qint64> startedAt;

    // A null map is "nothing plays". A map without "playing" (or with null) plays. A "trackId" or "url" that
    // is not a text or null, a "playing" that is not a boolean or null, or a "startedAt" that is
    // not a number (within the epoch milliseconds a clock can hold) or null: none, the update
    // is dropped.
    [[nodiscard]] static std::optional<NowPlaying> read(const std::optional<QVariantMap>& map);

    bool operator==(const NowPlaying&) const = default;
};

}  // namespace kv::music
