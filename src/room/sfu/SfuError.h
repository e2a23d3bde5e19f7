#pragma once

#include <QString>

#include <stdexcept>

namespace kv::room::sfu {

// Every failure of the SFU client: a refused or lost connection, a call in the wrong
// state, a packet or stream over its limit, media that is not there.
class SfuError final : public std::runtime_error {
public:
    explicit SfuError(const QString& message);

    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace kv::room::sfu

namespace kv::room::sfu {

// The error of a media operation (microphone, camera, volume, devices) on an
// implementation that has no media.
[[nodiscard]] SfuError mediaNotAvailable(const QString& operation);

}  // namespace kv::room::sfu
