/*
 * Checks the small animated widgets of the game table: labels, bursts, flying cards, the turn ring
 * and the glow. Most tests set an animation's time by hand instead of waiting, then read the
 * computed values or grab the widget and count painted pixels. Ending callbacks are counted, to
 * show that they come once at the end and not after an early removal. Pixel checks use loose
 * thresholds, as fonts and smoothing differ between machines.
 */
#include "games/animations/FadingHintLabel.h"
#include "games/animations/FlyingCard.h"
#include "games/animations/FloatingScoreLabel.h"
#include "games/animations/GameCurves.h"
#include "games/animations/GlowPulse.h"
#include "games/animations/ParticleBurst.h"
#include "games/animations/TurnTimerRing.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace kv::games;

// Counts the pixels that are not fully transparent, however faint; each comparison adds 0 or 1.
int inked(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

TEST(GameCurves, BackOutOvershoots)
{
    qreal top = 0;
    // Samples 101 points for the highest value. The curve has to pass 1 on the way and still
    // finish on 1.
    for (int i = 0; i <= 100; ++i)
        top = std::max(top, curves::backOut().valueForProgress(i / 100.0));
    EXPECT_GT(top, 1.05);
    EXPECT_NEAR(curves::backOut().valueForProgress(1), 1, 1e-6);
    EXPECT_NEAR(curves::easeInOutCubic().valueForProgress(0), 0, 1e-6);
}

TEST(FloatingScoreLabel, ZeroReadsPlusZeroInRed)
{
    FloatingScoreLabel zero(0);
    EXPECT_EQ(zero.text(), QStringLiteral("+0"));
    // Zero is grouped with the gains: plus sign and red. Negative scores are the green ones.
    EXPECT_EQ(zero.color(), QColor(0xFF, 0x52, 0x52));
    FloatingScoreLabel minus(-30);
    EXPECT_EQ(minus.text(), QStringLiteral("-30"));
    EXPECT_EQ(minus.color(), QColor(0x35, 0xC7, 0x59));
    FloatingScoreLabel plus(12);
    EXPECT_EQ(plus.text(), QStringLiteral("+12"));

    zero.show();
    zero.animation()->setCurrentTime(300);
    const QImage shot = zero.grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The label's red has a green part of 82, under the limit of 120. The alpha limit
            // leaves out the soft edges of the glyphs.
            red += c.alpha() > 150 && c.red() > 200 && c.green() < 120;
        }
    EXPECT_GT(red, 20);
}

TEST(FloatingScoreLabel, RisesFadesAndEndsOnce)
{
    EXPECT_DOUBLE_EQ(FloatingScoreLabel::riseAt(0), 0);
    EXPECT_NEAR(FloatingScoreLabel::riseAt(1), 34, 1e-6);
    EXPECT_DOUBLE_EQ(FloatingScoreLabel::opacityAt(0.7), 1);
    // Full until 0.7, then a straight fade over the last 0.3: at 0.85 half of it is left.
    EXPECT_NEAR(FloatingScoreLabel::opacityAt(0.85), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(FloatingScoreLabel::opacityAt(1), 0);
    EXPECT_NEAR(FloatingScoreLabel::scaleAt(0), 0.7, 1e-9);
    EXPECT_NEAR(FloatingScoreLabel::scaleAt(0.4), 1.1, 1e-6);
    // The growth from 0.7 to 1.1 is over by 0.4 of the time; after that the size holds.
    EXPECT_NEAR(FloatingScoreLabel::scaleAt(1), 1.1, 1e-6);

    int done = 0;
    FloatingScoreLabel label(5, [&] { ++done; });
    label.show();
    EXPECT_EQ(label.animation()->state(), QAbstractAnimation::Running);
    // Reaching the duration finishes the animation inside this call, so the callback has already
    // run on the next line.
    label.animation()->setCurrentTime(FloatingScoreLabel::kDurationMs);
    EXPECT_EQ(done, 1);
    label.hide();
    // Showing a finished label again must not report a second end, since the owner may already
    // have acted on the first.
    label.show();
    EXPECT_EQ(done, 1);
}

TEST(GameAnimations, RemovedMidwayCallNothing)
{
    int done = 0;
    QWidget host;
    host.resize(400, 400);
    host.show();
    auto* score = new FloatingScoreLabel(3, [&] { ++done; }, &host);
    auto* burst = new ParticleBurst(26, [&] { ++done; }, &host);
    auto* card = new FlyingCard(FlyingCard::Flight{{10, 10}, {200, 200}}, [&] { ++done; }, &host);
    // The casts give the list one element type; three different pointer types would not let it be
    // deduced.
    for (QWidget* w : {static_cast<QWidget*>(score), static_cast<QWidget*>(burst), static_cast<QWidget*>(card)})
        w->show();
    score->animation()->setCurrentTime(600);
    burst->animation()->setCurrentTime(600);
    card->animation()->setCurrentTime(100);
    delete score;
    delete burst;
    delete card;
    // Gives a call queued before the deletion the chance to run, so a late callback would be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 0);
}

TEST(ParticleBurst, EmptyBurstDrawsNothingAndStillEnds)
{
    int done = 0;
    ParticleBurst burst(0, [&] { ++done; });
    burst.show();
    EXPECT_EQ(burst.size(), QSize(160, 160));
    EXPECT_TRUE(burst.testAttribute(Qt::WA_TransparentForMouseEvents));
    burst.animation()->setCurrentTime(1000);
    EXPECT_EQ(inked(burst.grab().toImage()), 0);
    // With no particles the burst still lasts its whole time, so an owner waiting for the end is
    // called as usual.
    EXPECT_EQ(done, 0);
    burst.animation()->setCurrentTime(ParticleBurst::kDurationMs);
    EXPECT_EQ(done, 1);
}

TEST(ParticleBurst, ParticlesFanOutAndFade)
{
    const BurstParticle first = BurstParticle::of(0, 26);
    // Index 0 is one end of a fan 1.4 pi wide, centred on straight up, which is -pi/2 because y
    // grows downwards. That makes -0.7 pi - 0.5 pi = -1.2 pi.
    EXPECT_NEAR(first.angle, -0.5 * 1.4 * M_PI - M_PI / 2, 1e-9);
    EXPECT_EQ(first.distance, 60);
    EXPECT_EQ(BurstParticle::of(4, 26).distance, 124);
    EXPECT_EQ(BurstParticle::of(2, 26).size, 9);
    EXPECT_EQ(BurstParticle::of(7, 26).color, BurstParticle::of(1, 26).color);
    EXPECT_EQ(BurstParticle::of(0, 26).offsetAt(0), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(ParticleBurst::alphaAt(0.6), 1);
    // Full until 0.6, then fading over the remaining 0.4: (1 - 0.8) / 0.4 is one half.
    EXPECT_DOUBLE_EQ(ParticleBurst::alphaAt(0.8), 0.5);

    ParticleBurst burst(26);
    burst.show();
    burst.animation()->setCurrentTime(400);
    EXPECT_GT(inked(burst.grab().toImage()), 100);
}

TEST(FlyingCard, SamePointLiftsSevenPixelsAndSettles)
{
    int done = 0;
    QWidget table;
    table.resize(460, 650);
    table.show();
    FlyingCard::Flight flight;
    flight.from = {200, 300};
    flight.to = {200, 300};
    flight.code = QStringLiteral("HA#1");
    flight.durationMs = 300;
    auto* card = new FlyingCard(flight, [&] { ++done; }, &table);
    // With start and end equal, the control point still sits 14 px above them. A quadratic curve
    // reaches half of that at its middle, hence the 7 px: 300 - 7 = 293.
    EXPECT_EQ(card->controlPoint(), QPointF(200, 286));
    qreal highest = 300;
    for (int i = 0; i <= 200; ++i)
        highest = std::min(highest, card->poseAt(i / 200.0).centre.y());
    // The tolerance allows for the sampled steps missing the exact top of the curve.
    EXPECT_NEAR(highest, 293, 0.05);
    EXPECT_EQ(card->poseAt(1).centre, QPointF(200, 300));
    EXPECT_NEAR(card->poseAt(1).rotation, 0, 1e-9);
    EXPECT_TRUE(card->testAttribute(Qt::WA_TransparentForMouseEvents));
    card->show();
    card->animation()->setCurrentTime(150);
    EXPECT_GT(inked(card->grab().toImage()), 500);
    card->animation()->setCurrentTime(300);
    EXPECT_EQ(done, 1);
}

TEST(FlyingCard, BulgesUpwardsGrowsAndFlips)
{
    FlyingCard::Flight down;
    down.from = {0, 0};
    down.to = {0, 300};
    FlyingCard straightDown(down);
    // The normal of a vertical flight is horizontal: no upward part to flip.
    EXPECT_NEAR(straightDown.controlPoint().y(), 150, 1e-9);

    FlyingCard::Flight across;
    across.from = {0, 100};
    across.to = {1000, 100};
    across.width = 60;
    across.endWidth = 30;
    across.flip = true;
    FlyingCard wide(across);
    // The middle of the flight is (500, 100), and 80 px up from there gives y = 20.
    EXPECT_EQ(wide.controlPoint(), QPointF(500, 20)) << "bulge held to 80 px, upwards";
    // Scale is relative to the starting width: 30 / 60.
    EXPECT_NEAR(wide.poseAt(1).scale, 0.5, 1e-9);
    EXPECT_TRUE(wide.poseAt(0.1).showsBack);
    EXPECT_FALSE(wide.poseAt(0.9).showsBack);
    EXPECT_NEAR(wide.poseAt(1).flipAngle, 0, 1e-6);

    // The hand-built perspective: the edge nearer the eye grows, the farther one shrinks.
    const QTransform t = FlyingCard::flipTransform(0.5);
    EXPECT_GT(std::abs(t.map(QPointF(-30, 40)).y()), std::abs(t.map(QPointF(30, 40)).y()));
    // Points on the turning axis, x = 0, keep their height, so the middle of the card does not
    // change size as it turns.
    EXPECT_NEAR(t.map(QPointF(0, 40)).y(), 40, 1e-9);
}

TEST(TurnTimerRing, ZeroDurationDrawsNothing)
{
    TurnTimerRing ring;
    ring.setClock([] { return qint64(1000); });
    // 4000 ms remain by the clock, but of a duration of 0. The fraction has to come out as 0
    // instead of a division by zero.
    ring.setTiming({true, 5000, 0, false, 0});
    ring.show();
    EXPECT_EQ(ring.fraction(), 0);
    EXPECT_FALSE(ring.drawsArc());
    EXPECT_FALSE(ring.drawsSparks());
    EXPECT_EQ(inked(ring.grab().toImage()), 0);
}

TEST(TurnTimerRing, RunsWhileActiveAndFreezesWhenPaused)
{
    qint64 now = 10'000;
    TurnTimerRing ring(new QLabel(QStringLiteral("A")));
    // The clock reads the local variable by reference, so changing now moves the ring's time
    // without any waiting.
    ring.setClock([&] { return now; });
    ring.show();
    EXPECT_EQ(ring.animation()->state(), QAbstractAnimation::Stopped) << "inactive";

    ring.setTiming({true, 40'000, 40'000, false, 0});
    EXPECT_EQ(ring.animation()->state(), QAbstractAnimation::Running);
    // 30'000 ms are left until 40'000, out of a duration of 40'000.
    EXPECT_NEAR(ring.fraction(), 0.75, 1e-9);
    const QImage gold = ring.grab().toImage();
    const QColor top = gold.pixelColor(36, 1);
    EXPECT_GT(top.red(), 200);
    EXPECT_GT(top.green(), 180) << "pale gold above a quarter";

    // 5'000 of 40'000 ms are left, a fraction of 0.125 and so below the quarter where the colour
    // changes.
    now = 35'000;
    const QImage red = ring.grab().toImage();
    const QColor topRed = red.pixelColor(36, 1);
    EXPECT_GT(topRed.red(), 200);
    EXPECT_LT(topRed.green(), 120) << "red in the last quarter";

    ring.animation()->setCurrentTime(250);
    ring.setTiming({true, 40'000, 40'000, true, 20'000});
    EXPECT_EQ(ring.animation()->state(), QAbstractAnimation::Stopped);
    // While paused, the last value is the time left: 20'000 / 40'000. The clock, at 35'000, would
    // give 0.125.
    EXPECT_NEAR(ring.fraction(), 0.5, 1e-9);
    const qreal pulse = ring.pulse();
    now = 39'000;
    // Real time is needed here: the pulse belongs to the animation, and one still running would
    // move it during the wait.
    QTest::qWait(30);
    EXPECT_EQ(ring.pulse(), pulse) << "sparks stand still";
    EXPECT_NEAR(ring.fraction(), 0.5, 1e-9) << "a paused ring keeps its fraction";
    EXPECT_TRUE(ring.drawsSparks());

    ring.setTiming({false, 0, 0, false, 0});
    EXPECT_EQ(ring.animation()->state(), QAbstractAnimation::Stopped);
}

TEST(GlowPulse, BreathesOnlyWhileActive)
{
    GlowPulse glow(new QLabel(QStringLiteral("OK")));
    glow.show();
    EXPECT_EQ(glow.animation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(inked(glow.grab().toImage()) > 0, true) << "the child shows";
    // The child's own pixels are the baseline, so any more than these must come from the glow.
    const int childOnly = inked(glow.grab().toImage());
    glow.setActive(true);
    EXPECT_EQ(glow.animation()->state(), QAbstractAnimation::Running);
    glow.animation()->setCurrentTime(GlowPulse::kHalfCycleMs);
    EXPECT_NEAR(glow.strength(), 1, 1e-6);
    EXPECT_GT(inked(glow.grab().toImage()), childOnly);
    // One cycle rises for the first half and falls for the second. Stopping 1 ms short of its end
    // reads the low point while still inside the cycle.
    glow.animation()->setCurrentTime(2 * GlowPulse::kHalfCycleMs - 1);
    EXPECT_LT(glow.strength(), 0.01) << "and back";
    glow.setActive(false);
    EXPECT_EQ(glow.animation()->state(), QAbstractAnimation::Stopped);
    // Switching off drops the strength to 0 at once, wherever the cycle stood.
    EXPECT_EQ(glow.strength(), 0);
}

TEST(FadingHintLabel, NothingWithoutTextAndTwoLinesAtMost)
{
    FadingHintLabel none;
    none.show();
    // An empty size means that a hint without text takes no room in a layout.
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
    EXPECT_TRUE(none.shownLines().isEmpty());

    FadingHintLabel hint(QStringLiteral("<b>drag</b> a card onto a meld on the table to add it there, or onto the fire "
                                        "pile to throw it away, and more words that cannot fit"));
    EXPECT_TRUE(hint.testAttribute(Qt::WA_TransparentForMouseEvents));
    // No layout manages this widget, so the test gives it the height its text asks for at 160 px,
    // narrow enough that the text needs more than two lines.
    hint.resize(160, hint.heightForWidth(160));
    hint.show();
    EXPECT_EQ(hint.animation()->state(), QAbstractAnimation::Running);
    hint.animation()->setCurrentTime(FadingHintLabel::kFadeMs);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    const QStringList lines = hint.shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<b>drag</b>"))) << "plain text, tags shown as they are";
    // U+2026 is the ellipsis, the sign that the second line was cut and the rest of the text left
    // out.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_GT(inked(hint.grab().toImage()), 100);
}

}  // namespace
