/*
 * Records and logs each sound that is enabled, until dispose() is called; after that every request
 * is ignored.
 */
#include "room/SoundEffects.h"

#include <QLoggingCategory>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcSound, "kv.room.sound")
}

void SoundEffects::playSoundEffect(cosmetics::AppSound sound, bool enabled)
{
    if (!enabled || m_disposed)
        return;
    m_played.append(sound);
    qCInfo(lcSound).noquote() << "[sound] play" << core::enumText(sound);
}

void SoundEffects::dispose() { m_disposed = true; }

}  // namespace kv::room
