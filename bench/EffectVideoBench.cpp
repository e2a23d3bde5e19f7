// One entry-video frame as the room paints it: a 720x1280 frame taken from the player's
// appsink, drawn "cover" into a 1280x800 room by the entry overlay, against a bare drawImage
// of a picture of the same size in the same run. The frame arrives in the painter's own
// format, so the cover paint should cost about a scaled blit; over ~4 ms a frame, the
// conversion would have to move off the UI thread.
#include "BenchApplication.h"
#include "TestClips.h"
#include "core/async/QtScheduler.h"
#include "cosmetics/effects/EffectVideoPlayer.h"
#include "cosmetics/effects/EntryEffectOverlay.h"
#include "support/TestWait.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kv::cosmetics::EffectVideoPlayer;
using kv::cosmetics::EntryEffectOverlay;

struct PlayingOverlay {
    QTemporaryDir dir;
    kv::core::QtScheduler scheduler;
    std::unique_ptr<EntryEffectOverlay> overlay;
    bool ok = false;

    PlayingOverlay()
    {
        kv::bench::application();
        const QString clip = dir.filePath(QStringLiteral("entry.mp4"));
        if (!kv::standin::TestClips::make(clip, {.width = 720, .height = 1280, .frames = 90, .fps = 30, .audio = false}))
            return;
        EntryEffectOverlay::FileSource files = [clip](QString) -> QCoro::Task<std::optional<QString>> {
            co_return clip;
        };
        overlay = std::make_unique<EntryEffectOverlay>(
            scheduler, files, EffectVideoPlayer::factory({QStringLiteral("fakesink")}),
            EntryEffectOverlay::Params{QStringLiteral("https://cdn.example.com/e.mp4"), 60000, true, [] {}});
        overlay->resize(1280, 800);
        overlay->start();
        ok = kv::test::waitUntil(
            [this] { return overlay->showsVideo() && !overlay->player()->currentFrame().isNull(); },
            std::chrono::seconds(20));
    }
};

PlayingOverlay& playing()
{
    static PlayingOverlay p;
    return p;
}

void BM_EntryFrameCoverPaint(benchmark::State& state)
{
    PlayingOverlay& p = playing();
    if (!p.ok) {
        state.SkipWithError("no frame from the player");
        return;
    }
    QImage room(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        p.overlay->render(&room);
        benchmark::DoNotOptimize(room.constBits());
    }
    state.counters["frame_w"] = p.overlay->player()->currentFrame().width();
    state.counters["frame_h"] = p.overlay->player()->currentFrame().height();
}
BENCHMARK(BM_EntryFrameCoverPaint)->Unit(benchmark::kMillisecond);

void BM_SameSizePictureBareDraw(benchmark::State& state)
{
    PlayingOverlay& p = playing();
    const QImage frame = p.ok ? p.overlay->player()->currentFrame()
                              : QImage(720, 1280, QImage::Format_RGB32);
    QImage picture(frame.size(), frame.format());
    picture.fill(Qt::darkCyan);
    QImage room(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&room);
        painter.drawImage(QPoint(0, 0), picture);
        painter.end();
        benchmark::DoNotOptimize(room.constBits());
    }
}
BENCHMARK(BM_SameSizePictureBareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
