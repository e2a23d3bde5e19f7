/*
 * Plays the room's sounds on demand, making each player through the factory at first use and
 * keeping it in a map. A failure that arrives as a std::exception is logged and goes no further,
 * so a sound can't interrupt its caller. Disposal is final: later requests are ignored.
 */
#include "cosmetics/sound/SoundEffects.h"

#include "cosmetics/sound/GstSoundPlayer.h"

#include <QLoggingCategory>

#include <exception>

namespace kv::cosmetics {

namespace {
Q_LOGGING_CATEGORY(lcSound, "kv.sound")
}

SoundEffects::SoundEffects(SoundPlayerFactory players)
    : m_factory(players ? std::move(players) : GstSoundPlayer::factory())
{
}

SoundEffects::~SoundEffects() { dispose(); }

QString SoundEffects::fileOf(AppSound sound)
{
    switch (sound) {
    case AppSound::join: return QStringLiteral("sounds/join.wav");
    case AppSound::leave: return QStringLiteral("sounds/leave.wav");
    case AppSound::speaker: return QStringLiteral("sounds/speaker.wav");
    case AppSound::privateMsg: return QStringLiteral("sounds/private.wav");
    case AppSound::micTake: return QStringLiteral("sounds/mic_take.wav");
    }
    return {};
}

void SoundEffects::playSoundEffect(AppSound sound, bool enabled)
{
    if (!enabled || m_disposed)
        return;
    // Recorded before the attempt, so a sound that then fails to play is listed as well.
    m_played.append(sound);
    try {
        // The lookup inserts an empty entry for a new sound. If the factory throws or returns
        // null, the entry stays empty and the next request tries again.
        auto& player = m_players[sound];
        if (!player)
            player = m_factory(QStringLiteral(":/") + fileOf(sound));
        if (!player)
            throw std::runtime_error("no sound player");
        // A sound still running is cut and restarted, not layered over itself.
        player->stop();
        player->play();
    } catch (const std::exception& e) {
        qCWarning(lcSound).noquote() << "[sound] play failed (non-fatal): " + QString::fromUtf8(e.what());
    }
}

void SoundEffects::dispose()
{
    m_disposed = true;
    for (auto& [sound, player] : m_players) {
        // One player that throws must not keep the others from being disposed, nor let an
        // exception leave the destructor, which also calls this.
        try {
            if (player)
                player->dispose();
        } catch (...) {
        }
    }
    m_players.clear();
}

}  // namespace kv::cosmetics
