#pragma once

#include "cosmetics/CosmeticsEnums.h"

#include <QList>

namespace kv::room {

// The room's short sounds. Until the sound players exist this only logs what would play; the
// list of played sounds is kept for the room's tests.
class SoundEffects final {
public:
    // Plays the sound only when enabled (the caller has combined its switches already).
    void playSoundEffect(cosmetics::AppSound sound, bool enabled);
    void dispose();

    [[nodiscard]] const QList<cosmetics::AppSound>& played() const { return m_played; }
    [[nodiscard]] bool disposed() const { return m_disposed; }

private:
    QList<cosmetics::AppSound> m_played;
    bool m_disposed = false;
};

}  // namespace kv::room
