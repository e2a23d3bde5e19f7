/*
 * Runs the decorative paint functions on off-screen images and judges the pixels by rules, with no
 * stored reference pictures. render gives a paint function a transparent image and its full
 * rectangle, and inkedPixels counts what was touched. A parameterised test applies the common
 * rules to each listed painter, and separate tests cover colours, the shimmer band and the star
 * field. The last test writes a sheet of pictures to disk for a person to look at.
 */
#include "core/ui/DecorativePainters.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace kv::core;
using Paint = std::function<void(QPainter&, const QRectF&)>;

// The transparent start matters: any alpha above zero afterwards is known to come from the
// painter.
QImage render(const Paint& paint, QSize size = {96, 96})
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

int inkedPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

struct PainterCase {
    const char* name;
    Paint paint;
};
void PrintTo(const PainterCase& c, std::ostream* os) { *os << c.name; }

class EveryPainter : public ::testing::TestWithParam<PainterCase> {};

TEST_P(EveryPainter, DrawsInsideItsRectangleAndIsRepeatable)
{
    const QImage a = render(GetParam().paint);
    // 20 is a low bar out of 96 x 96 = 9216 pixels, so that thin shapes such as a border or a
    // slash also pass.
    EXPECT_GT(inkedPixels(a), 20) << "draws something";
    // QImage compares pixel by pixel, so a painter that used the clock or an unseeded random
    // source would fail here.
    EXPECT_EQ(a, render(GetParam().paint)) << "the same input gives the same picture";
    // Drawn into a rectangle in the middle of a larger canvas, nothing lands far outside it.
    const QImage big = render([&](QPainter& p, const QRectF&) { GetParam().paint(p, QRectF(64, 64, 96, 96)); },
                              {224, 224});
    // Samples row 2 at every fourth column. The rectangle starts at y = 64, so ink found here has
    // strayed about 62 pixels above it.
    for (int x = 0; x < 224; x += 4)
        EXPECT_EQ(qAlpha(big.pixel(x, 2)), 0) << GetParam().name << " at x " << x;
}

// Painters that take just a painter and a rectangle go in directly; those with more parameters are
// wrapped in a lambda with fixed values. A new painter is only checked once it has a row here.
INSTANTIATE_TEST_SUITE_P(
    Painters, EveryPainter,
    ::testing::Values(PainterCase{"nameCrown", paintNameCrown}, PainterCase{"supportBadge", paintSupportBadge},
                      PainterCase{"brandPlate", paintBrandPlate}, PainterCase{"goldCrown", paintGoldCrownEmblem},
                      PainterCase{"silverShield", paintSilverShieldEmblem}, PainterCase{"smallCrown", paintSmallCrown},
                      PainterCase{"mutedSlash", paintMutedSlash}, PainterCase{"medallion", paintRoyalMedallion},
                      PainterCase{"royalMenu", [](QPainter& p, const QRectF& r) { paintRoyalMenuIcon(p, r); }},
                      PainterCase{"goldBorder", [](QPainter& p, const QRectF& r) { paintGoldBorder(p, r, 12, 3, 1); }},
                      PainterCase{"rainbow", [](QPainter& p, const QRectF& r) { paintRainbowRing(p, r, 0.25); }},
                      PainterCase{"stars", [](QPainter& p, const QRectF& r) { paintStarfield(p, r, 90); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Painters, CrownIsGoldAndShieldIsSilver)
{
    // The sample points here and below are tied to the shapes at 96 x 96. Redrawing an emblem can
    // move a point onto a gap or an outline.
    const QColor crown = render(paintGoldCrownEmblem).pixelColor(48, 44);
    EXPECT_GT(crown.red(), crown.blue() + 60) << "gold: red well above blue";
    const QColor shield = render(paintSilverShieldEmblem).pixelColor(60, 48);
    EXPECT_LT(std::abs(shield.red() - shield.blue()), 40) << "silver: no strong tint";
    // Needed beside the tint check: a fully transparent pixel has red and blue both 0 and would
    // pass as "no strong tint".
    EXPECT_GT(shield.alpha(), 200);
}

TEST(Painters, ShimmerMovesWithTAndNeedsWidth)
{
    const QColor white(255, 255, 255, 200);
    EXPECT_EQ(inkedPixels(render([&](QPainter& p, const QRectF& r) { paintShimmer(p, QRectF(r.topLeft(), QSizeF(0, 96)), 0.5, white); })), 0);
    // Finds the column with the highest alpha in the top row. On a tie the leftmost wins, and an
    // empty picture gives 0, since the search starts below any real alpha.
    auto bandCentre = [&](qreal t) {
        const QImage img = render([&](QPainter& p, const QRectF& r) { paintShimmer(p, r, t, white); });
        int best = -1, bestAlpha = -1;
        for (int x = 0; x < 96; ++x) {
            if (qAlpha(img.pixel(x, 0)) > bestAlpha) {
                bestAlpha = qAlpha(img.pixel(x, 0));
                best = x;
            }
        }
        return best;
    };
    // Half of 96 is 48, so columns 45 to 51 pass. The edge matters because only row 0 is read.
    EXPECT_NEAR(bandCentre(0.5), 48, 3) << "t = 0.5 puts the band in the middle at the top edge";
    EXPECT_LT(bandCentre(0.35), bandCentre(0.6));
}

TEST(Painters, StarfieldDependsOnlyOnCountAndSize)
{
    const auto sky = [](int n) { return render([n](QPainter& p, const QRectF& r) { paintStarfield(p, r, n); }); };
    // Two separate renders must match, so the star positions have to be reproducible from one call
    // to the next.
    EXPECT_EQ(sky(70), sky(70));
    EXPECT_NE(sky(70), sky(90));
}

TEST(Painters, ContactSheetForAPerson)
{
    const std::vector<Paint> all = {paintNameCrown, paintSupportBadge, paintGoldCrownEmblem, paintSilverShieldEmblem,
                                    paintSmallCrown, paintRoyalMedallion,
                                    [](QPainter& p, const QRectF& r) { paintRoyalMenuIcon(p, r); },
                                    [](QPainter& p, const QRectF& r) { paintRainbowRing(p, r, 0); }};
    // Eight painters make the sheet 768 wide, and its two rows make it 192 high. Each small
    // picture gets an 80 x 80 box with a margin of 8 in its cell; the star field below starts at
    // 320 and is 448 wide, which ends exactly at 768.
    QImage sheet(96 * int(all.size()), 96 * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x14, 0x0C, 0x29));
    QPainter p(&sheet);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i](p, QRectF(96.0 * qreal(i) + 8, 8, 80, 80));
    paintBrandPlate(p, QRectF(8, 104, 300, 84));
    paintStarfield(p, QRectF(320, 96, 448, 96), 90);
    p.end();
    // QImage::save does not create folders, so the target must exist first.
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    // Only the writing of the file is checked; how the pictures look is left to the viewer.
    EXPECT_TRUE(sheet.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/painters.png")));
}

}  // namespace
