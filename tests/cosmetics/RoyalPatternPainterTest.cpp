/*
 * Paints the royal background patterns into transparent in-memory images and judges them by their
 * pixels. The tests go through render(), whose image inked() counts and dominant() sums up as one
 * colour; a few call wrapIndex(), colorAt() and shouldRepaint() directly. The EveryPattern tests
 * run over the pattern numbers, so a new pattern is covered once kRoyalPatternCount grows. Bounds
 * such as 20 or 100 pixels are loose, so they don't pin a pattern's exact shape.
 */
#include "cosmetics/RoyalPatternPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace kv::cosmetics;

const QColor kRed(0xFF, 0, 0), kBlue(0, 0, 0xFF), kGreen(0, 0xC0, 0);

QImage render(const RoyalPatternPainter& painter, QSize canvas, const QRectF& area)
{
    QImage img(canvas, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    painter.paint(p, area);
    return img;
}

// QRect::bottom() and right() name the last pixel inside the box, hence the <= in the loops: a box
// of 60 from 0 covers 0 to 59.
int inked(const QImage& img, const QRect& box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

// Which of the test colours is strongest in a box: 'r', 'g', 'b', or '-' for nothing.
char dominant(const QImage& img, const QRect& box)
{
    // Transparent pixels add 0, so the gaps in a pattern don't change the result. Ties go to red,
    // then to green.
    long long r = 0, g = 0, b = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    }
    if (r == 0 && g == 0 && b == 0)
        return '-';
    return r >= g && r >= b ? 'r' : (g >= b ? 'g' : 'b');
}

class EveryPattern : public testing::TestWithParam<int> {};

TEST_P(EveryPattern, DrawsOnlyInsideItsRectangle)
{
    const RoyalPatternPainter painter{RoyalPattern(GetParam()), {kRed, kBlue, kGreen}, 1};
    // The area covers x 30 to 149 and y 20 to 89, which leaves empty margins on all four sides to
    // catch strays.
    const QRect area(30, 20, 120, 70);
    const QImage img = render(painter, {180, 130}, area);
    EXPECT_GT(inked(img, area), 20) << "pattern " << GetParam();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (!area.contains(x, y)) {
                ASSERT_EQ(qAlpha(img.pixel(x, y)), 0) << "pattern " << GetParam() << " at " << x << "," << y;
            }
        }
    }
}

TEST_P(EveryPattern, DrawsNothingWithoutColoursOrArea)
{
    const RoyalPattern pattern = RoyalPattern(GetParam());
    EXPECT_EQ(inked(render({pattern, {}, 1}, {60, 60}, {0, 0, 60, 60}), {0, 0, 60, 60}), 0);
    EXPECT_EQ(inked(render({pattern, {kRed}, 1}, {60, 60}, {10, 10, 0, 40}), {0, 0, 60, 60}), 0);
    EXPECT_EQ(inked(render({pattern, {kRed}, 1}, {60, 60}, {10, 10, 40, 0}), {0, 0, 60, 60}), 0);
    EXPECT_EQ(inked(render({pattern, {kRed}, 1}, {60, 60}, {10, 10, -5, -5}), {0, 0, 60, 60}), 0);
}

TEST_P(EveryPattern, TakesThePaintersOpacity)
{
    auto totalAlpha = [&](double opacity) {
        const QImage img = render({RoyalPattern(GetParam()), {kRed}, opacity}, {80, 80}, {0, 0, 80, 80});
        long long sum = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                sum += qAlpha(img.pixel(x, y));
        return double(sum);
    };
    // Where strokes cross, alpha piles up, so the ratio lies somewhat above the opacity.
    const double ratio = totalAlpha(0.4) / totalAlpha(1);
    // Two strokes of opacity 0.4 give 1 - 0.6 * 0.6 = 0.64 where they cross, still under 0.7; a
    // painter that ignored its opacity would give 1.
    EXPECT_GT(ratio, 0.3) << "pattern " << GetParam();
    EXPECT_LT(ratio, 0.7) << "pattern " << GetParam();
}

// Range() leaves out its end, so the last number is kRoyalPatternCount - 1. RoyalPattern's values
// must follow each other from 0 without a break.
INSTANTIATE_TEST_SUITE_P(Twelve, EveryPattern, testing::Range(0, kRoyalPatternCount));

TEST(RoyalPatternPainter, DiamondsTakeTheirColourFromTheirCellAndStartLeftOfTheArea)
{
    // Cells of 26 from -26: the first row and column have negative colour numbers, which wrap.
    const QImage two = render({RoyalPattern::diamonds, {kRed, kBlue}, 1}, {104, 104}, {0, 0, 104, 104});
    // Cell (0, 0) spans pixels 0 to 25. With three colours cell (1, 2) has 3 % 3 = 0 and is red,
    // so equal colours lie along diagonals.
    auto cell = [](int cx, int cy) { return QRect(cx * 26, cy * 26, 26, 26); };
    for (int cy = 0; cy < 3; ++cy) {
        for (int cx = 0; cx < 3; ++cx)
            EXPECT_EQ(dominant(two, cell(cx, cy)), (cx + cy) % 2 == 0 ? 'r' : 'b') << cx << "," << cy;
    }
    const QImage three = render({RoyalPattern::diamonds, {kRed, kBlue, kGreen}, 1}, {104, 104}, {0, 0, 104, 104});
    const char names[] = {'r', 'b', 'g'};
    for (int cy = 0; cy < 3; ++cy) {
        for (int cx = 0; cx < 3; ++cx)
            EXPECT_EQ(dominant(three, cell(cx, cy)), names[(cx + cy) % 3]) << cx << "," << cy;
    }
}

TEST(RoyalPatternPainter, ColourNumbersWrapForAnySign)
{
    // The plain remainder keeps the sign in C++: -7 % 3 is -1, no valid list index, and must come
    // out as 2. An exact multiple such as -2 of 2 has to give 0, not 2.
    EXPECT_EQ(wrapIndex(-1, 3), 2);
    EXPECT_EQ(wrapIndex(-2, 2), 0);
    EXPECT_EQ(wrapIndex(-7, 3), 2);
    EXPECT_EQ(wrapIndex(5, 3), 2);
    const RoyalPatternPainter painter{RoyalPattern::diamonds, {kRed, kBlue, kGreen}, 0.5};
    EXPECT_EQ(painter.colorAt(-1).rgb(), kGreen.rgb());
    EXPECT_NEAR(painter.colorAt(-1).alphaF(), 0.5, 0.01);
    // A painter without colours answers with a transparent one; there is no list to index.
    EXPECT_EQ(RoyalPatternPainter{}.colorAt(3).alpha(), 0);
}

TEST(RoyalPatternPainter, HatchingWithOneColourDrawsEveryLineInIt)
{
    const QImage img = render({RoyalPattern::hatching, {kGreen}, 1}, {70, 50}, {0, 0, 70, 50});
    // Counts inked pixels, not lines. Smoothed edges mix green with transparency, so even there
    // red and blue stay 0.
    int lines = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 70; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) == 0)
                continue;
            ++lines;
            ASSERT_EQ(qRed(c), 0);
            ASSERT_EQ(qBlue(c), 0);
        }
    }
    EXPECT_GT(lines, 100);
    // Two colours alternate line by line.
    const QImage two = render({RoyalPattern::hatching, {kRed, kBlue}, 1}, {70, 50}, {0, 0, 70, 50});
    EXPECT_GT(inked(two, {0, 0, 70, 50}), 100);
    bool red = false, blue = false;
    for (int x = 0; x < 70; ++x) {
        red = red || qRed(two.pixel(x, 25)) > 0;
        blue = blue || qBlue(two.pixel(x, 25)) > 0;
    }
    EXPECT_TRUE(red && blue);
}

// Each row differs from the painter in the test in at most one field, so a field that
// shouldRepaint() leaves out fails under its own name.
struct RepaintCase {
    const char* name;
    RoyalPatternPainter next;
    bool repaints;
};

class PatternRepaint : public testing::TestWithParam<RepaintCase> {};

TEST_P(PatternRepaint, AnyChangedFieldRepaints)
{
    const RoyalPatternPainter old{RoyalPattern::rosettes, {kRed, kBlue}, 0.42};
    EXPECT_EQ(GetParam().next.shouldRepaint(old), GetParam().repaints);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternRepaint,
    testing::Values(RepaintCase{"same", {RoyalPattern::rosettes, {kRed, kBlue}, 0.42}, false},
                    // oasis to blossom: the same pattern, other colours
                    RepaintCase{"coloursOnly", {RoyalPattern::rosettes, {kGreen, kBlue}, 0.42}, true},
                    RepaintCase{"pattern", {RoyalPattern::scales, {kRed, kBlue}, 0.42}, true},
                    RepaintCase{"opacity", {RoyalPattern::rosettes, {kRed, kBlue}, 0.38}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
