#pragma once

#include "cosmetics/CosmeticsEnums.h"
#include "cosmetics/sound/SoundPlayer.h"

#include <QList>

#include <map>
#include <memory>

namespace kv::cosmetics {

// The room's short sounds: one player per sound, made on first use and kept for the room's
// stay. The list of played sounds is kept for the room's tests.
class SoundEffects final {
public:
    // No factory: the GStreamer players.
    explicit SoundEffects(SoundPlayerFactory players = {});
    ~SoundEffects();

    // Plays the sound only when enabled (the caller has combined its switches already): stop, then play.
    void playSoundEffect(AppSound sound, bool enabled);
    void dispose();

    // The packaged file of a sound, e.g. "sounds/join.wav".
    static QString fileOf(AppSound sound);
    // The packaged rocket sound, played by the rocket overlay with the same players.
    static constexpr const char* rocketFile = "royal/rocket.wav";

    [[nodiscard]] const QList<AppSound>& played() const { return m_played; }
    [[nodiscard]] bool disposed() const { return m_disposed; }

private:
    SoundPlayerFactory m_factory;
    std::map<AppSound, std::unique_ptr<SoundPlayer>> m_players;
    QList<AppSound> m_played;
    bool m_disposed = false;
};

}  // namespace kv::cosmetics
