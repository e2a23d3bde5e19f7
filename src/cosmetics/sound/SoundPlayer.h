#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kv::cosmetics {

// One short sound, read once and kept ready; the real one is GstSoundPlayer, tests record.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops what plays; the next play starts from the beginning.
    virtual void stop() = 0;
    // Throws std::runtime_error when the sound cannot be read or played.
    virtual void play() = 0;
    virtual void dispose() = 0;
};

// Makes the player of one packaged sound (a resource path such as ":/sounds/join.wav").
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>(const QString& resource)>;

}  // namespace kv::cosmetics
