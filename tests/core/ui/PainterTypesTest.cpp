/*
 * Checks the painter types against the free paint functions and fixes when each asks for a
 * repaint. A table feeds pairs of painters to one parameterised test, which compares the answers
 * of shouldRepaint() with the expected ones. The drawing tests go through render(), which paints
 * on a transparent image, so that two ways of drawing can be compared pixel by pixel. The last
 * test covers the blurred fill, with its reach beyond the shape and its limit on size.
 */
#include "core/ui/BrandPlatePainter.h"
#include "core/ui/GoldBorderPainter.h"
#include "core/ui/GoldCrownEmblemPainter.h"
#include "core/ui/MutedSlashPainter.h"
#include "core/ui/NameCrownPainter.h"
#include "core/ui/ProfileDecorationPainter.h"
#include "core/ui/RainbowRingPainter.h"
#include "core/ui/RoyalMedallionPainter.h"
#include "core/ui/RoyalMenuIconPainter.h"
#include "core/ui/ShimmerPainter.h"
#include "core/ui/SilverShieldEmblemPainter.h"
#include "core/ui/SmallCrownPainter.h"
#include "core/ui/SoftShadow.h"
#include "core/ui/StarfieldPainter.h"
#include "core/ui/SupportBadgePainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace kv::core;

// One row of the repaint table: whether a new painter repaints over an equal old one, and over
// one whose parameter differs (for painters without parameters both are the same question).
struct RepaintCase {
    const char* name;
    // Both questions are stored as closures without arguments, which lets painters of different
    // types share one table.
    std::function<bool()> same;
    std::function<bool()> changed;
    bool onSame;
    bool onChange;
};

// Adds nothing to the base; it only gives the table and the test a common parameter type.
class RepaintRule : public testing::TestWithParam<RepaintCase> {};

TEST_P(RepaintRule, FollowsTheTable)
{
    EXPECT_EQ(GetParam().same(), GetParam().onSame);
    EXPECT_EQ(GetParam().changed(), GetParam().onChange);
}

// Asks the new painter about the old one: in "changed", b is new and a is old. For shimmerT that
// is 0.3 asked about 0.2, which gives true. The painters are captured by value, because the
// closures run long after this call has returned. Both arguments must have the same type P.
template <class P>
RepaintCase row(const char* name, P a, P b, bool onSame, bool onChange)
{
    return {name, [a] { return P(a).shouldRepaint(a); }, [a, b] { return P(b).shouldRepaint(a); }, onSame, onChange};
}

// The rows show three kinds of rule. Some painters repaint even over an equal one, such as
// goldCrown; some do not repaint even when a value differs, such as starfield with 90 and 70; the
// rest compare values. Shimmer compares only its first value, so a new colour alone, white to red
// at 0.2, gives false. The profile decoration reacts to each of its three values. The row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RepaintRule,
    testing::Values(
        row("shimmerT", ShimmerPainter{0.2, Qt::white}, ShimmerPainter{0.3, Qt::white}, false, true),
        row("shimmerColourOnly", ShimmerPainter{0.2, Qt::white}, ShimmerPainter{0.2, Qt::red}, false, false),
        row("nameCrown", NameCrownPainter{}, NameCrownPainter{}, false, false),
        row("supportBadge", SupportBadgePainter{}, SupportBadgePainter{}, false, false),
        row("brandPlate", BrandPlatePainter{}, BrandPlatePainter{}, false, false),
        row("goldCrown", GoldCrownEmblemPainter{}, GoldCrownEmblemPainter{}, true, true),
        row("silverShield", SilverShieldEmblemPainter{}, SilverShieldEmblemPainter{}, true, true),
        row("smallCrown", SmallCrownPainter{}, SmallCrownPainter{}, true, true),
        row("goldBorder", GoldBorderPainter{12, 2, 1}, GoldBorderPainter{12, 3, 1}, true, true),
        row("starfield", StarfieldPainter{90}, StarfieldPainter{70}, false, false),
        row("mutedSlash", MutedSlashPainter{}, MutedSlashPainter{}, true, true),
        row("rainbowT", RainbowRingPainter{0.1}, RainbowRingPainter{0.6}, false, true),
        row("medallion", RoyalMedallionPainter{}, RoyalMedallionPainter{}, true, true),
        row("royalMenuIcon", RoyalMenuIconPainter{true}, RoyalMenuIconPainter{false}, false, false),
        row("profilePhase", ProfileDecorationPainter{0.1, 1, 0}, ProfileDecorationPainter{0.2, 1, 0}, false, true),
        row("profileGlow", ProfileDecorationPainter{0.1, 1, 0}, ProfileDecorationPainter{0.1, 0.5, 0}, false, true),
        row("profileFade", ProfileDecorationPainter{0.1, 1, 0}, ProfileDecorationPainter{0.1, 1, 0.4}, false, true)),
    [](const auto& info) { return std::string(info.param.name); });

QImage render(const std::function<void(QPainter&, const QRectF&)>& paint, QSize size = {96, 96})
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill, two renderings of the same drawing
    // could differ, and the alpha checks would mean nothing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

TEST(PainterTypes, DrawWhatTheirFunctionsDraw)
{
    // Renders both at the default 96 by 96 and compares the images exactly, with no tolerance. The
    // painter's values must therefore be repeated unchanged in the function call beside it.
    const auto same = [](auto painter, auto function) {
        return render([&](QPainter& p, const QRectF& r) { painter.paint(p, r); }) == render(function);
    };
    EXPECT_TRUE(same(ShimmerPainter{0.4, QColor(0xAAFDE68A)},
                     [](QPainter& p, const QRectF& r) { paintShimmer(p, r, 0.4, QColor(0xAAFDE68A)); }));
    EXPECT_TRUE(same(NameCrownPainter{}, paintNameCrown));
    EXPECT_TRUE(same(SupportBadgePainter{}, paintSupportBadge));
    EXPECT_TRUE(same(GoldBorderPainter{10, 3, 0.8},
                     [](QPainter& p, const QRectF& r) { paintGoldBorder(p, r, 10, 3, 0.8); }));
    EXPECT_TRUE(same(StarfieldPainter{40}, [](QPainter& p, const QRectF& r) { paintStarfield(p, r, 40); }));
    EXPECT_TRUE(same(RainbowRingPainter{0.3}, [](QPainter& p, const QRectF& r) { paintRainbowRing(p, r, 0.3); }));
    EXPECT_TRUE(same(RoyalMenuIconPainter{true}, [](QPainter& p, const QRectF& r) { paintRoyalMenuIcon(p, r, true); }));
}

TEST(PainterTypes, ProfileDecorationFollowsItsThreeValues)
{
    // The three values are the ones the table varies as profilePhase, profileGlow and profileFade,
    // in that order.
    auto shot = [](ProfileDecorationPainter d) {
        return render([&](QPainter& p, const QRectF& r) { d.paint(p, r); }, {200, 120});
    };
    const QImage base = shot({0.2, 1, 0});
    EXPECT_FALSE(base == QImage(base.size(), base.format()));
    EXPECT_NE(base, shot({0.7, 1, 0}));  // the sparkle moved
    const QImage faded = shot({0.2, 1, 1});
    QImage empty(faded.size(), faded.format());
    empty.fill(Qt::transparent);
    EXPECT_EQ(faded, empty);  // scrolled away: nothing
    // A glow of 0 leaves nothing either, even though the fade is 0 here.
    EXPECT_EQ(shot({0.2, 0, 0}), empty);
}

TEST(SoftShadow, BlursWithinItsPaddingAndSkipsWhatIsTooBig)
{
    // The square covers 40 to 60 on both axes. The probes below run along row 50 across its left
    // edge: 38 is two pixels outside, 41 just inside, and 20 is 20 pixels away, out of reach of a
    // blur of 3.
    QPainterPath square;
    square.addRect(40, 40, 20, 20);
    const QImage img = render([&](QPainter& p, const QRectF&) { blurredFill(p, square, Qt::black, 3); }, {100, 100});
    EXPECT_GT(qAlpha(img.pixel(50, 50)), 200);      // the middle stays dark
    EXPECT_GT(qAlpha(img.pixel(38, 50)), 0);        // soft beyond the edge
    EXPECT_LT(qAlpha(img.pixel(41, 50)), 250);      // and softened inside it
    EXPECT_EQ(qAlpha(img.pixel(20, 50)), 0);        // never beyond the padding
    QPainterPath huge;
    // Far wider than the 100-pixel image. The probe at (50, 5) lies inside this shape, so an alpha
    // of 0 there means that the whole fill was skipped, not merely cut off at the image border.
    huge.addRect(0, 0, 5000, 10);
    const QImage none = render([&](QPainter& p, const QRectF&) { blurredFill(p, huge, Qt::black, 3); }, {100, 100});
    EXPECT_EQ(qAlpha(none.pixel(50, 5)), 0);
}

}  // namespace
