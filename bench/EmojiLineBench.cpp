// What each peer line costs the emoji-only test (a plain sentence, a long text, two thumbs,
// a joined emoji), one music scene frame at the reaction's 78 px, and one animated emoji frame
// from the shared cache against one rendered afresh.
#include "BenchApplication.h"

#include "chat/emoji/EmojiOnlyClusters.h"
#include "chat/emoji/VectorAnimation.h"
#include "music/MusicScenePainter.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void emojiOnlyLine(benchmark::State& state, const char* utf8)
{
    const QString text = QString::fromUtf8(utf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::chat::emojiOnlyClusters(text));
}
BENCHMARK_CAPTURE(emojiOnlyLine, sentence, "مرحبا بالجميع في الغرفة، كيف حالكم اليوم؟");
BENCHMARK_CAPTURE(emojiOnlyLine, long_text,
                  "a long line of chat that goes on and on with many words in it, as people do write sometimes");
BENCHMARK_CAPTURE(emojiOnlyLine, two_thumbs, "👍 👍");
BENCHMARK_CAPTURE(emojiOnlyLine, joined, "🤦‍♀️");

void musicSceneFrame(benchmark::State& state)
{
    kv::bench::application();
    QImage img(78, 78, QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        img.fill(Qt::transparent);
        QPainter p(&img);
        kv::music::MusicScenePainter(t).paint(p, QSizeF(78, 78));
        t += 1.0 / 60;
    }
}
BENCHMARK(musicSceneFrame);

void emojiFrame(benchmark::State& state)
{
    kv::bench::application();
    const auto animation = kv::chat::VectorAnimation::load(QStringLiteral(":/assets/emoji/U+1F44D.tgs"));
    if (!animation) {
        state.SkipWithError("no animation");
        return;
    }
    // Cached: the same few frames over and over. Fresh: a new size each time, never cached.
    const bool cached = state.range(0) == 1;
    int i = 0;
    for (auto _ : state) {
        const int side = cached ? 80 : 81 + (i % 400);
        benchmark::DoNotOptimize(animation->frame(i % animation->frameCount(), QSize(side, side)));
        ++i;
        if (cached)
            i %= 4;
    }
}
BENCHMARK(emojiFrame)->Arg(1)->Arg(0);

}  // namespace
