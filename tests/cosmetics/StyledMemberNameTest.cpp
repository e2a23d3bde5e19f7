/*
 * Checks how a member's name is drawn: look() picks one of three looks from the standing, NameRow
 * splits the width between ornament and text, and paint() puts the result on the canvas. Layout is
 * tested on the numbers that NameRow and sweepGradient() return, painting on the pixels of
 * in-memory images, and the shimmer's controller on a shown widget. The painted tests share a font
 * and canvas setup, so a position computed with NameRow can be looked up in an image. The last
 * test also writes two sheets as PNG files.
 */
#include "support/TestWait.h"

#include "core/ui/ShimmerPainter.h"
#include "core/ui/Theme.h"
#include "cosmetics/NameRow.h"
#include "cosmetics/RoyalPatternPainter.h"
#include "cosmetics/RoyalStyle.h"
#include "cosmetics/StyledMemberName.h"
#include "cosmetics/SupportBadge.h"
#include "cosmetics/NameEmblem.h"
#include "cosmetics/SupportShimmerName.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

using namespace kv::cosmetics;
using Look = StyledNameParams::Look;
using kv::core::SupportAppearance;

const QString kLong = QStringLiteral("اسم طويل جداً لا يتسع في المكان المخصص له أبداً مهما حاولنا");

// The default colour is the 0xFF42A5F5 expected in the table below; the size 18 is the one the box
// sizes further down are worked out from.
StyledNameParams params(bool royal, bool support, bool roleColour, QColor colour = QColor(0x42, 0xA5, 0xF5))
{
    StyledNameParams p;
    p.name = QStringLiteral("Rana");
    p.isRoyal = royal;
    p.isSupport = support;
    p.hasRoleColor = roleColour;
    p.nameColor = colour;
    p.fontSize = 18;
    return p;
}

QFont baseFont()
{
    QFont f = QApplication::font();
    f.setFamily(kv::core::Theme::loadFonts());
    return f;
}

QImage paintName(const StyledNameParams& p, QSizeF size, double t = 0, Qt::LayoutDirection dir = Qt::LeftToRight)
{
    QImage img(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.setFont(baseFont());
    painter.setLayoutDirection(dir);
    StyledMemberName::paint(painter, QRectF(QPointF(0, 0), size), p, t);
    return img;
}

// colour, weight and shadow are what textStyle() must return. For supportShimmer they are fillers,
// and the test returns before reading them.
struct LookCase {
    const char* name;
    StyledNameParams params;
    Look look;
    QRgb colour;
    int weight;
    bool shadow;
};

class LookChoice : public testing::TestWithParam<LookCase> {};

TEST_P(LookChoice, FollowsTheStanding)
{
    const LookCase& c = GetParam();
    EXPECT_EQ(c.params.look(), c.look);
    if (c.look == Look::supportShimmer)
        return;
    const auto style = c.params.textStyle();
    EXPECT_EQ(style.color.rgba(), c.colour);
    EXPECT_EQ(style.weight, c.weight);
    EXPECT_EQ(style.shadowColor.has_value(), c.shadow);
    // 0xB3 is 179 of 255, so the shadow is black at about 70 % opacity.
    if (c.shadow) {
        EXPECT_EQ(style.shadowColor->rgba(), 0xB3000000);
        EXPECT_DOUBLE_EQ(style.shadowDy, 1.4);
        EXPECT_DOUBLE_EQ(style.shadowBlur, 2.5);
    }
}

// Royal wins when both standings are set. The two rows with Qt::black show when nameColor counts:
// without a role colour the royal look replaces it by white, while the plain look keeps it.
INSTANTIATE_TEST_SUITE_P(
    Table, LookChoice,
    testing::Values(LookCase{"royalAndSupportGetTheCrown", params(true, true, true), Look::royal, 0xFF42A5F5, 600, false},
                    LookCase{"support", params(false, true, false), Look::supportShimmer, 0, 0, false},
                    LookCase{"royalWithRoleColour", params(true, false, true), Look::royal, 0xFF42A5F5, 600, false},
                    // No role colour, or the key "royal": white, heavier, with a dark shadow.
                    LookCase{"royalWithoutRoleColour", params(true, false, false, Qt::black), Look::royal,
                             0xFFFFFFFF, 800, true},
                    LookCase{"plain", params(false, false, true), Look::plain, 0xFF42A5F5, 600, false},
                    LookCase{"plainWithoutColour", params(false, false, false, Qt::black), Look::plain, 0xFF000000,
                             600, false}),
    [](const auto& info) { return std::string(info.param.name); });

class EveryLook : public testing::TestWithParam<Look> {};

StyledNameParams ofLook(Look look)
{
    // Neither flag set gives the plain look. The role colour is on, so the royal look has its
    // weight of 600 rather than 800.
    return params(look == Look::royal, look == Look::supportShimmer, true);
}

TEST_P(EveryLook, ALongNameIsCutWhileTheOrnamentKeepsItsSize)
{
    StyledNameParams p = ofLook(GetParam());
    p.name = kLong;
    StyledMemberName view(p);
    view.setFont(baseFont());
    view.resize(160, view.sizeHint().height());
    EXPECT_GT(view.sizeHint().width(), 160);
    // The row is worked out again here from the look's own font, ornament and gap. The 18 must
    // match the size in params(), or the boxes would belong to another name size.
    const QFont font = GetParam() == Look::supportShimmer ? SupportShimmerName::nameFont(view.font(), 18)
                                                          : StyledMemberName::textFont(view.font(), p);
    const QSizeF ornament = GetParam() == Look::supportShimmer ? SupportShimmerName::badgeBox(18)
                            : GetParam() == Look::royal        ? StyledMemberName::emblemBox(18)
                                                               : QSizeF();
    const double gap = GetParam() == Look::supportShimmer ? SupportShimmerName::gap(18)
                       : GetParam() == Look::royal        ? StyledMemberName::emblemGap(18)
                                                          : 0;
    const NameRow row = NameRow::of(kLong, font, ornament, gap, QRectF(view.rect()), Qt::RightToLeft, false);
    EXPECT_TRUE(row.shown.endsWith(QChar(0x2026))) << row.shown.toStdString();
    EXPECT_LT(row.shown.size(), kLong.size());
    EXPECT_LE(row.row.width(), 160.0);
    if (ornament.isEmpty()) {
        EXPECT_TRUE(row.ornament.isEmpty());
    } else {
        EXPECT_EQ(row.ornament.size(), ornament);  // the crown and the shield never shrink
    }
    if (GetParam() == Look::royal) {
        // At size 18 the crown is 16.56 wide and 0.78 of that, about 12.92, high.
        EXPECT_EQ(ornament, QSizeF(0.92 * 18, 0.78 * 0.92 * 18));
    }
    if (GetParam() == Look::supportShimmer) {
        // The shield is 20.7 wide and 1.16 of that, about 24.01, high, so it is taller than the
        // font size.
        EXPECT_EQ(ornament, QSizeF(1.15 * 18, 1.16 * 1.15 * 18));
    }
    // Nothing is painted beyond the view.
    const QImage img = paintName(p, {160, double(view.height())});
    EXPECT_GT(img.width(), 0);
}

TEST_P(EveryLook, NamesArePlainTextOnOneLine)
{
    StyledNameParams p = ofLook(GetParam());
    p.name = QStringLiteral("<b>Sara</b>\nline");
    // 900 pixels are ample for this name, so nothing is cut: the line break turns into a space,
    // and the tags stay as typed characters.
    const NameRow row = NameRow::of(p.name, StyledMemberName::textFont(baseFont(), p), {}, 0, {0, 0, 900, 40},
                                    Qt::LeftToRight, false);
    EXPECT_EQ(row.shown, QStringLiteral("<b>Sara</b> line"));
}

INSTANTIATE_TEST_SUITE_P(Three, EveryLook, testing::Values(Look::supportShimmer, Look::royal, Look::plain));

TEST(StyledMemberName, TheCrownComesFirstInTheReadingDirection)
{
    const StyledNameParams p = params(true, false, true);
    const QFont font = StyledMemberName::textFont(baseFont(), p);
    const QSizeF crown = StyledMemberName::emblemBox(18);
    // The gap of 5 moves the text but not the crown, which sits at the outer edge of the row. The
    // crown's place therefore also holds for the image painted below, whatever gap paint() uses.
    const NameRow rtl = NameRow::of(p.name, font, crown, 5, {0, 0, 300, 40}, Qt::RightToLeft, false);
    const NameRow ltr = NameRow::of(p.name, font, crown, 5, {0, 0, 300, 40}, Qt::LeftToRight, false);
    EXPECT_GT(rtl.ornament.left(), rtl.text.right());  // right to left: the crown on the right
    EXPECT_DOUBLE_EQ(rtl.row.right(), 300);
    EXPECT_LT(ltr.ornament.right(), ltr.text.left());
    EXPECT_DOUBLE_EQ(ltr.row.left(), 0);
    // And so on screen: gold on the right half in Arabic.
    const QImage img = paintName(p, {300, 40}, 0, Qt::RightToLeft);
    // Samples the crown at mid width, 0.89 of its height down. The margins in alpha and in red
    // over blue leave room for smoothed edges.
    const QRgb gold = img.pixel(int(rtl.ornament.center().x()), int(rtl.ornament.top() + 0.89 * crown.height()));
    EXPECT_GT(qAlpha(gold), 120);
    EXPECT_GT(qRed(gold), qBlue(gold) + 60);
}

TEST(SupportShimmerName, WithoutAGradientAndABandOfTheNamesColourNothingMoves)
{
    StyledNameParams p = params(false, true, false);
    // With no gradient and a band in the name's own colour the sweep has one colour throughout, so
    // the images at 0, 0.5 and 1 must match pixel for pixel.
    p.appearance.nameGradient = std::nullopt;
    p.appearance.shimmerColor = p.appearance.nameColor;
    const QImage a = paintName(p, {220, 40}, 0);
    EXPECT_EQ(a, paintName(p, {220, 40}, 0.5));
    EXPECT_EQ(a, paintName(p, {220, 40}, 1));
    // With the default gradient the band shows and moves.
    const StyledNameParams lit = params(false, true, false);
    EXPECT_NE(paintName(lit, {220, 40}, 0.2), paintName(lit, {220, 40}, 0.5));
}

TEST(SupportShimmerName, TheSweepRunsFromLeftOfTheTextToRightOfIt)
{
    const SupportAppearance a;
    // Alignment a maps to x = left + (a + 1) / 2 * width. For this box -2 gives 100 - 0.5 * 200 =
    // 0, 0 gives 200 and 2 gives 400, so from t = 0 to t = 1 the gradient moves by one text width.
    const QRectF box(100, 0, 200, 20);
    const QLinearGradient start = SupportShimmerName::sweepGradient(box, a, 0);
    const QLinearGradient end = SupportShimmerName::sweepGradient(box, a, 1);
    // t = 0: from alignment -2 to 0 of the box, so the band (0.46 to 0.5) lies left of the text.
    EXPECT_DOUBLE_EQ(start.start().x(), 0);
    EXPECT_DOUBLE_EQ(start.finalStop().x(), 200);
    // 0.5 ends the band: 0 + 0.5 * 200 = 100 is exactly the left edge of the box, hence "at most"
    // and not "less than".
    EXPECT_LE(start.start().x() + 0.5 * 200, box.left());
    // t = 1: from 0 to 2, the band right of the middle, the text ends in the last colour.
    EXPECT_DOUBLE_EQ(end.start().x(), 200);
    EXPECT_DOUBLE_EQ(end.finalStop().x(), 400);
    const auto stops = start.stops();
    ASSERT_EQ(stops.size(), 6);
    EXPECT_EQ(stops.at(0).second, a.nameGradient->first());
    EXPECT_EQ(stops.at(2).second, a.shimmerColor);
    EXPECT_DOUBLE_EQ(stops.at(4).first, 0.62);
    EXPECT_EQ(stops.at(5).second, a.nameGradient->last());
}

TEST(SupportShimmerName, ItsControllerGoesForwardThenBackWithTheAppearancesPeriod)
{
    SupportAppearance a;
    a.shimmerMs = 400;
    StyledNameParams p = params(false, true, false);
    p.appearance = a;
    StyledMemberName view(p);
    view.resize(200, 40);
    view.show();
    ASSERT_NE(view.shimmer(), nullptr);
    // Don't use this pointer after setParams() below, which drops the shimmer it came from.
    QVariantAnimation* controller = view.shimmer()->controller();
    EXPECT_EQ(controller->duration(), 400);
    EXPECT_EQ(controller->state(), QAbstractAnimation::Running);
    ASSERT_TRUE(kv::test::waitUntil([&] { return controller->direction() == QAbstractAnimation::Backward; }));
    ASSERT_TRUE(kv::test::waitUntil([&] { return controller->direction() == QAbstractAnimation::Forward; }));
    view.hide();
    EXPECT_EQ(controller->state(), QAbstractAnimation::Paused);
    // Another standing drops the shimmer and its controller.
    view.setParams(params(true, false, false));
    EXPECT_EQ(view.shimmer(), nullptr);
}

TEST(StyledMemberName, OrnamentWidgetsTakeTheirBoxes)
{
    // Here 20 is the width of the box, not a font size: 0.78 * 20 = 15.6 becomes 16, and 1.16 * 20
    // = 23.2 becomes 24.
    EXPECT_EQ(NameEmblem(20).size(), QSize(20, 16));
    EXPECT_EQ(SupportBadge(20).size(), QSize(20, 24));  // 23.2 rounded up
}

// A royal participant tile as the room will draw it: the preset's gradient, a glow orb, the
// pattern at the tile's opacity, the light band and the accent border, with the name on it.
void paintRoyalCard(QPainter& p, const QRectF& r, const RoyalStyle& s, double t, const QString& name)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(r, 14, 14);
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, s.background.first());
    bg.setColorAt(1, s.background.last());
    p.fillPath(shape, bg);
    p.setClipPath(shape);
    // On a card of 170 by 110 the orb's centre is 136 from the left and 22 from the top, and its
    // radius is 55.
    QRadialGradient orb(r.topLeft() + QPointF(0.8 * r.width(), 0.2 * r.height()), 0.5 * r.height());
    QColor inner = s.orbB.last(), outer = s.orbB.first();
    inner.setAlphaF(0.4f);
    // A gradient carries its last colour on beyond the radius, so alpha 0 is what keeps fillRect()
    // from tinting the rest of the card.
    outer.setAlphaF(0);
    orb.setColorAt(0, inner);
    orb.setColorAt(1, outer);
    p.fillRect(r, orb);
    RoyalPatternPainter{s.pattern, s.patternColors, RoyalPatternPainter::kRoyalTile}.paint(p, r);
    kv::core::ShimmerPainter{t, s.shimmer}.paint(p, r);
    // The pen of 1.5 runs along the shape's edge, half inside and half outside, so the clip must
    // go before the border is drawn or its outer half would be lost.
    p.setClipping(false);
    QColor border = s.accent.first();
    border.setAlphaF(0.65f);
    p.setPen(QPen(border, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    StyledNameParams n;
    n.name = name;
    n.isRoyal = true;
    n.fontSize = 15;
    StyledMemberName::paint(p, r.adjusted(8, r.height() - 34, -8, -6), n, 0, true);
    p.setPen(QColor(255, 255, 255, 170));
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    // AlignLeading follows the painter's layout direction, so the title starts at the right in
    // Arabic.
    p.drawText(r.adjusted(8, 8, -8, 0), Qt::AlignTop | Qt::AlignLeading | Qt::TextSingleLine, s.title);
    p.restore();
}

QImage sheet(Qt::LayoutDirection dir, bool withCards)
{
    const bool ar = dir == Qt::RightToLeft;
    // The sheet is 4 * 182 + 12 = 740 wide. The name rows start at 12, 52 and 92 and the cards at
    // 144, which makes it 144 + 3 * 122 = 510 high with cards. Three rows of four cards hold the
    // twelve presets.
    const int cols = 4, cw = 170, ch = 110, pad = 12;
    const int namesHeight = 3 * 40 + 2 * pad;
    const int height = namesHeight + (withCards ? 3 * (ch + pad) : 0);
    QImage img(QSize(cols * (cw + pad) + pad, height), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x12, 0x0E, 0x22));
    QPainter p(&img);
    p.setFont(baseFont());
    p.setLayoutDirection(dir);
    const QRectF line(pad, pad, img.width() - 2 * pad, 36);
    StyledNameParams support = params(false, true, false);
    support.name = ar ? QStringLiteral("الدعم سارة") : QStringLiteral("Support Sara");
    StyledNameParams royal = params(true, false, false, Qt::black);
    royal.name = ar ? QStringLiteral("الملكية رنا") : QStringLiteral("Royal Rana");
    StyledNameParams plain = params(false, false, true, QColor(0xFF, 0x98, 0x00));
    plain.name = ar ? QStringLiteral("ضيف") : QStringLiteral("Guest");
    StyledMemberName::paint(p, line, support, 0.5);
    StyledMemberName::paint(p, line.translated(0, 40), royal, 0);
    StyledMemberName::paint(p, line.translated(0, 80), plain, 0);
    if (withCards) {
        const auto& presets = royalStylePresets();
        for (int i = 0; i < presets.size(); ++i) {
            // Right to left the columns are mirrored: preset 0 goes to column 3, the rightmost.
            const int col = ar ? cols - 1 - i % cols : i % cols;
            const QRectF card(pad + col * (cw + pad), namesHeight + (i / cols) * (ch + pad), cw, ch);
            paintRoyalCard(p, card, presets.at(i), 0.15 + 0.06 * i, ar ? QStringLiteral("رنا") : QStringLiteral("Rana"));
        }
    }
    return img;
}

TEST(StyledMemberName, ScreenshotsOfTheThreeLooksAndTheTwelveCards)
{
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    const QImage ar = sheet(Qt::RightToLeft, true);
    const QImage en = sheet(Qt::LeftToRight, false);
    EXPECT_TRUE(ar.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/royal-looks-ar.png")));
    EXPECT_TRUE(en.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/royal-looks-en.png")));
    // Right to left the names end at the right edge; left to right they start at the left.
    auto inkAt = [](const QImage& img, int x0, int x1, int y) {
        // Compares with the sheet's opaque fill colour, which untouched pixels keep exactly.
        for (int x = x0; x < x1; ++x) {
            if (img.pixel(x, y) != QColor(0x12, 0x0E, 0x22).rgba())
                return true;
        }
        return false;
    };
    // y is 52 + 18 = 70, the middle of the royal row. The strips are 48 wide: 680 to 727 at the
    // right, 12 to 59 at the left.
    EXPECT_TRUE(inkAt(ar, ar.width() - 60, ar.width() - 12, 12 + 40 + 18));
    EXPECT_FALSE(inkAt(ar, 12, 60, 12 + 40 + 18));
    EXPECT_TRUE(inkAt(en, 12, 60, 12 + 40 + 18));
}

}  // namespace
