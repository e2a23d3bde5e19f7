// Cards on the hand table. A 60 px card face painted from scratch against the cached picture
// blitted (PlayingCardView::content caches faces per code and size); and one frame of eight
// flying cards with their pre-blurred shadows over a 460 x 650 table against the table alone.
// Release, offscreen, this machine (shared): painted face 13.2 us, cached blit 2.9 us (4.6x);
// table alone 0.15 ms, with eight cards 2.7 ms CPU (about 17x), most of it the turned and
// flipped (projective) picture draws.
#include "BenchApplication.h"

#include "games/animations/FlyingCard.h"
#include "games/cards/PlayingCardView.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using kv::games::FlyingCard;
using kv::games::PlayingCardView;

const QStringList kCodes = {QStringLiteral("S10#1"), QStringLiteral("HA#1"), QStringLiteral("DK#2"), QStringLiteral("C7#1")};

void BM_CardFacePainted(benchmark::State& state)
{
    kv::bench::application();
    QImage target(60, 84, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        QPainter p(&target);
        PlayingCardView::paintContent(p, QRectF(0, 0, 60, 84), kCodes[i++ % kCodes.size()], false, 0.4);
    }
}
BENCHMARK(BM_CardFacePainted);

void BM_CardFaceCachedBlit(benchmark::State& state)
{
    kv::bench::application();
    QImage target(60, 84, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        QPainter p(&target);
        p.drawPixmap(0, 0, PlayingCardView::content(kCodes[i++ % kCodes.size()], 60, false, 0.4));
    }
}
BENCHMARK(BM_CardFaceCachedBlit);

void paintTable(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xFF0B5D3B));
    g.setColorAt(1, QColor(0xFF063A25));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(g);
    p.setPen(QPen(QColor(0xFF3E2A14), 6));
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 40, 40);
}

void BM_TableAlone(benchmark::State& state)
{
    kv::bench::application();
    QImage frame(460, 650, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&frame);
        paintTable(p, frame.rect());
    }
}
BENCHMARK(BM_TableAlone);

void BM_TableWithEightFlyingCards(benchmark::State& state)
{
    kv::bench::application();
    QImage frame(460, 650, QImage::Format_ARGB32_Premultiplied);
    std::vector<std::pair<FlyingCard::Flight, FlyingCard::Pose>> cards;
    std::vector<std::unique_ptr<FlyingCard>> owners;
    for (int k = 0; k < 8; ++k) {
        FlyingCard::Flight f;
        f.from = {230, 320};
        f.to = {40.0 + 50 * k, 560};
        f.width = 44;
        f.endWidth = 60;
        f.spin = 0.35;
        f.code = kCodes[k % kCodes.size()];
        f.flip = k % 2 == 0;
        owners.push_back(std::make_unique<FlyingCard>(f));
        cards.emplace_back(f, owners.back()->poseAt(0.15 + 0.1 * k));
    }
    for (auto _ : state) {
        QPainter p(&frame);
        paintTable(p, frame.rect());
        for (const auto& [flight, pose] : cards)
            FlyingCard::paintPose(p, flight, pose);
    }
}
BENCHMARK(BM_TableWithEightFlyingCards);

}  // namespace
