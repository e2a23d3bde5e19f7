#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kv::music {

// A playlist element the client cannot read; the whole list is refused with it.
class MusicJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One song of a room's playlist, as the API lists it.
struct MusicTrack {
    QString id;
    QString url;
    std::optional<QString> name;
    std::optional<int> durationSec;

    // "id" and "url" in their text form; "name" a string or absent; "duration_sec" a number
    // (its whole part). Anything else, or an element that is not an object, throws MusicJsonError.
    [[nodiscard]] static MusicTrack fromJson(const QJsonValue& value);

    bool operator==(const MusicTrack&) const = default;
};

}  // namespace kv::music
