#pragma once

#include <QString>

namespace kv::room::sfu::media {

// A device as the room lists it; kind is "audioinput", "audiooutput" or "videoinput".
struct MediaDevice {
    QString deviceId;
    QString label;
    QString kind;

    bool operator==(const MediaDevice&) const = default;
};

}  // namespace kv::room::sfu::media
