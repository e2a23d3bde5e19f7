/*
 * Paints the music scene into images at chosen times and checks it by counting coloured pixels,
 * not by comparing whole pictures. Times are in seconds, and except in the small-box test the
 * images are 700 by 700, so that pixel positions equal the scene's own units. The later tests
 * check the easing curve, the repaint rule and the icon widget whose clock supplies the time.
 */
#include "music/MusicSceneIcon.h"
#include "music/MusicScenePainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv::test {
namespace {

using music::MusicSceneIcon;
using music::MusicScenePainter;

QImage render(double t, int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the alpha checks mean
    // anything.
    img.fill(Qt::transparent);
    QPainter p(&img);
    MusicScenePainter(t).paint(p, QSizeF(side, side));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Opaque pixels of exactly the colour (a small tolerance for anti-aliasing inside the shape).
int pixelsOf(const QImage& img, QRgb colour, const QRect& area, int tolerance = 3)
{
    int n = 0;
    // The area may reach past the image and is cut to it; bottom() and right() are inclusive,
    // hence the <=.
    for (int y = std::max(0, area.top()); y <= std::min(img.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(img.width() - 1, area.right()); ++x) {
            const QRgb px = img.pixel(x, y);
            if (qAlpha(px) == 255 && std::abs(qRed(px) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(px) - qGreen(colour)) <= tolerance && std::abs(qBlue(px) - qBlue(colour)) <= tolerance)
                ++n;
        }
    return n;
}

// Pixels leaning towards the first note's pink, at any opacity.
int pinkish(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            // The note's pink 0xFF38C8 has red 255 and blue 144 above green, well past both
            // limits. Straight alpha keeps those values while the note fades; pixels of alpha 8 or
            // less are too faint to judge.
            if (qAlpha(px) > 8 && qRed(px) > 150 && qBlue(px) > qGreen(px) + 60)
                ++n;
        }
    return n;
}

constexpr QRgb kFirstNote = 0xFF38C8;

TEST(MusicScenePainterTest, AtTheStartNoNoteIsVisible)
{
    const QImage img = render(0.0, 700);
    EXPECT_EQ(pinkish(img), 0);
    // The face is there, unrotated: its centre column is yellow, the cheeks' level symmetric.
    EXPECT_GT(qRed(img.pixel(350, 250)), 200);
    // Columns 220 and 480 both lie 130 from the middle at 350.
    EXPECT_EQ(qAlpha(img.pixel(220, 430)), qAlpha(img.pixel(480, 430)));
}

TEST(MusicScenePainterTest, AtPhaseOneSeventhTheFirstNoteIsFullyOpaque)
{
    // 0.49 s is phase 0.14 of a 3.5 s cycle. The box follows the note from there: with e at 0.25
    // its anchor would be (95 - 7.5, 303 - 39.5) = (87.5, 263.5) and its size 58 * 0.73 = 42.3.
    // The box adds 15 units on each side.
    const double e = MusicScenePainter::easeOut(0.14);
    const QPointF at = QPointF(77, 265) + QPointF(18, 38) + QPointF(-30, -158) * e;
    const double z = 58 * (0.62 + 0.44 * e);
    const QRect box = QRectF(at.x() - 15, at.y() - 1.3 * z - 15, z + 30, 1.3 * z + 30).toRect();
    const QImage img = render(0.49, 700);
    EXPECT_GT(pixelsOf(img, kFirstNote, box), 40);
    // Equal counts show that this opaque pink occurs nowhere outside the box.
    EXPECT_EQ(pixelsOf(img, kFirstNote, QRect(0, 0, 700, 700)), pixelsOf(img, kFirstNote, box));
    // Half way into its fade-in the note is drawn, but nowhere at full strength.
    const QImage half = render(0.245, 700);
    EXPECT_GT(pinkish(half), 0);
    EXPECT_EQ(pixelsOf(half, kFirstNote, QRect(0, 0, 700, 700), 1), 0);
}

TEST(MusicScenePainterTest, DelayedNotesAppearAfterTheirDelay)
{
    // The blue note (0.6 s) and the violet one (1.7 s): neither at 0.5 s; each fully opaque at
    // its own phase 0.14.
    const QRect all(0, 0, 700, 700);
    const QImage early = render(0.5, 700);
    EXPECT_EQ(pixelsOf(early, 0x20A8FF, QRect(500, 40, 200, 260), 1), 0);
    EXPECT_EQ(pixelsOf(early, 0x9D5CFF, all, 1), 0);
    // The blue note's cycle is 4 s, so its phase 0.14 falls at 0.6 + 0.56 = 1.16 s; the violet
    // one's is 3.8 s, which gives 1.7 + 0.532 = 2.232 s.
    EXPECT_GT(pixelsOf(render(0.6 + 0.14 * 4.0, 700), 0x20A8FF, QRect(500, 40, 200, 260)), 20);
    const QImage violet = render(1.7 + 0.14 * 3.8, 700);
    EXPECT_GT(pixelsOf(violet, 0x9D5CFF, all), 20);
}

TEST(MusicScenePainterTest, ASmallBoxDrawsTheWholeSceneScaled)
{
    const QImage img = render(0.0, MusicSceneIcon::kSide);
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            drawn += qAlpha(img.pixel(x, y)) > 0;
    // At least a third of the 6084 pixels, 2028, must be covered. The pixel (39, 28) read below is
    // the point (350, 250) of the large image scaled by 78 / 700.
    EXPECT_GT(drawn, 78 * 78 / 3);
    // The face's middle at 350 units is the box's middle.
    EXPECT_GT(qRed(img.pixel(39, 28)), 200);
}

struct EaseCase {
    double x;
    double lo;
    double hi;
};
class EaseOut : public ::testing::TestWithParam<EaseCase> {};
TEST_P(EaseOut, FollowsTheCurve)
{
    const double y = MusicScenePainter::easeOut(GetParam().x);
    EXPECT_GE(y, GetParam().lo);
    EXPECT_LE(y, GetParam().hi);
}
// Equal bounds demand the exact value: input outside 0 to 1 is held at the ends. The rows between
// allow a small range.
INSTANTIATE_TEST_SUITE_P(Points, EaseOut,
                         ::testing::Values(EaseCase{0, 0, 0}, EaseCase{1, 1, 1}, EaseCase{-0.5, 0, 0},
                                           EaseCase{1.5, 1, 1}, EaseCase{0.14, 0.2, 0.3}, EaseCase{0.5, 0.66, 0.71},
                                           EaseCase{0.9, 0.97, 1.0}));

struct RepaintCase {
    double now;
    double before;
    bool repaint;
};
class Repaint : public ::testing::TestWithParam<RepaintCase> {};
TEST_P(Repaint, OnlyWhenTheTimeMoved)
{
    EXPECT_EQ(MusicScenePainter(GetParam().now).shouldRepaint(MusicScenePainter(GetParam().before)),
              GetParam().repaint);
}
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// NaN is unequal to itself, so even two NaN times ask for a repaint.
INSTANTIATE_TEST_SUITE_P(Times, Repaint,
                         ::testing::Values(RepaintCase{1.0, 1.0, false}, RepaintCase{1.0, 1.5, true},
                                           RepaintCase{kNaN, 1.0, true}, RepaintCase{1.0, kNaN, true},
                                           RepaintCase{kNaN, kNaN, true}));

TEST(MusicSceneIconTest, ItsClockRunsOnlyWhileShownAndStartsAgainAfterAMinute)
{
    MusicSceneIcon icon;
    EXPECT_EQ(icon.size(), QSize(78, 78));
    EXPECT_FALSE(icon.state().isRunning());
    icon.show();
    EXPECT_TRUE(icon.state().isRunning());
    // 61,500 ms on the clock reads as 1.5 s, as the time starts over at 60 s.
    icon.state().clock().setCurrentTime(61'500);
    EXPECT_NEAR(icon.state().t(), 1.5, 1e-9);
    icon.hide();
    EXPECT_FALSE(icon.state().isRunning());
    icon.show();
    EXPECT_TRUE(icon.state().isRunning());
    const QImage shot = icon.grab().toImage();
    // grab() works in device pixels: at a ratio of 2 the image is 156 by 156.
    EXPECT_EQ(shot.size(), QSize(78, 78) * shot.devicePixelRatio());
}

}  // namespace
}  // namespace kv::test
