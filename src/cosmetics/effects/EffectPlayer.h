#pragma once

#include "cosmetics/effects/EffectVideoSource.h"

#include <QImage>
#include <QSizeF>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace kv::cosmetics {

// A clip player as the effects see it; the real one is EffectVideoPlayer, tests hand in a fake.
class EffectPlayer {
public:
    using ListenerId = int;

    virtual ~EffectPlayer() = default;

    // Throws std::runtime_error when the source cannot be opened or holds no H.264 video.
    virtual QCoro::Task<> open(EffectVideoSource source) = 0;
    virtual void play() = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void setLooping() = 0;
    [[nodiscard]] virtual std::chrono::milliseconds duration() const = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual bool opened() const = 0;
    [[nodiscard]] virtual bool completed() const = 0;
    // (0, 0) until a picture of both sides above 0 is known.
    [[nodiscard]] virtual QSizeF videoSize() const = 0;
    [[nodiscard]] virtual QImage currentFrame() const = 0;

    // Listeners run in the order added, over a copy of the list taken when a change is told.
    virtual ListenerId addListener(std::function<void()> listener) = 0;
    virtual void removeListener(ListenerId id) = 0;
    // Called on every new picture (the views repaint); none clears it.
    virtual void setFrameCallback(std::function<void()> callback) = 0;
    // Stops playback and releases the media; no listener runs afterwards.
    virtual void dispose() = 0;
};

using EffectPlayerFactory = std::function<std::unique_ptr<EffectPlayer>()>;

}  // namespace kv::cosmetics
