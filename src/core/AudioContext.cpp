/*
 * Hands out one default AudioContext, built once and then shared read-only.
 */
#include "core/AudioContext.h"

namespace kv::core {

const AudioContext& soundEffectsAudioContext()
{
    static const AudioContext context;
    return context;
}

}  // namespace kv::core
