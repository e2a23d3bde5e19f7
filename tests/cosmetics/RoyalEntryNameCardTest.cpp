/*
 * Tests the entry name card at two levels: the moving overlay in a real window, and the drawn card
 * by itself. The overlay is mostly driven by setting the elapsed time directly, so position and
 * opacity can be read at exact moments without waiting. The drawing tests render a card into a
 * transparent image and inspect its pixels.
 */
#include "cosmetics/RoyalCard.h"
#include "cosmetics/RoyalEntryNameCard.h"
#include "cosmetics/RoyalStyle.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::cosmetics::RoyalCard;
using kv::cosmetics::RoyalEntryNameCard;
using std::chrono::milliseconds;

// An 800 x 600 window with the overlay as its child. The window owns the overlay and deletes it,
// so the raw pointer is valid as long as the Room is.
struct Room {
    QWidget window;
    RoyalEntryNameCard* card = nullptr;
    explicit Room(RoyalEntryNameCard::Params params)
    {
        window.resize(800, 600);
        card = new RoyalEntryNameCard(std::move(params), &window);
        window.show();
    }
    // The visible box, without the margin the card widget keeps on each side for its shadow.
    // Paddings are measured to this box, not to the widget's edge.
    QRect box() const { return card->card()->geometry().adjusted(RoyalCard::kShadowMargin, RoyalCard::kShadowMargin,
                                                                 -RoyalCard::kShadowMargin, -RoyalCard::kShadowMargin); }
};

TEST(RoyalEntryNameCard, ComesInFromTheRightRestsAtTheBottomAndLeavesToTheLeft)
{
    Room room({QStringLiteral("Royal Rana"), 4200, QStringLiteral("royal-empire")});
    EXPECT_EQ(room.card->duration(), milliseconds(4200));
    room.card->setElapsed(milliseconds(0));
    // At rest the box spans the window less both paddings, so a shift by its own width puts its
    // left edge at 800 - kSidePadding. A strip that wide may still lie inside the window; the zero
    // opacity hides it.
    EXPECT_GE(room.box().left(), 800 - RoyalEntryNameCard::kSidePadding);
    EXPECT_EQ(room.card->card()->opacity(), 0.0);

    room.card->setElapsed(milliseconds(2000));
    EXPECT_EQ(room.box().left(), RoyalEntryNameCard::kSidePadding);
    // QRect::right() is left + width - 1, so 1 is added to get the true edge; bottom() works the
    // same way.
    EXPECT_EQ(room.box().right() + 1, 800 - RoyalEntryNameCard::kSidePadding);
    EXPECT_EQ(room.box().bottom() + 1, 600 - RoyalEntryNameCard::kBottomPadding);
    EXPECT_EQ(room.card->card()->opacity(), 1.0);

    room.card->setElapsed(milliseconds(4200));
    EXPECT_LE(room.box().right(), RoyalEntryNameCard::kSidePadding);
    EXPECT_EQ(room.card->card()->opacity(), 0.0);
}

struct DurationCase {
    std::optional<int> entryMs;
    int duration;
    int lastFullMs;  // the last moment still at full opacity
};

class RoyalEntryNameCardDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(RoyalEntryNameCardDuration, LastsTheEntryTimeWithinLimits)
{
    const DurationCase c = GetParam();
    Room room({QStringLiteral("Rana"), c.entryMs, std::nullopt});
    EXPECT_EQ(room.card->duration(), milliseconds(c.duration));
    room.card->setElapsed(milliseconds(c.lastFullMs));
    EXPECT_EQ(room.card->card()->opacity(), 1.0);
    // The fade out starts later than the slide out: for 5000 ms the card moves from 4550 but is
    // still fully opaque at 4703, and is below 1 by 4705.
    room.card->setElapsed(milliseconds(c.lastFullMs + 2));
    EXPECT_LT(room.card->card()->opacity(), 1.0);
    // Resting, not sliding, from 450 ms to D - 450 ms.
    room.card->setElapsed(milliseconds(450));
    EXPECT_EQ(room.box().left(), RoyalEntryNameCard::kSidePadding);
    // The last millisecond before the slide out, 4549 for a 5000 ms card. Time has also just been
    // set backwards to 450, so the position must follow from the elapsed time alone.
    room.card->setElapsed(milliseconds(c.duration - 451));
    EXPECT_EQ(room.box().left(), RoyalEntryNameCard::kSidePadding);
}

// Each last full moment is the duration less 297: 5000 - 297 = 4703. 1000 is raised to 1400, and
// 20000 is kept because there is no upper limit.
INSTANTIATE_TEST_SUITE_P(Cases, RoyalEntryNameCardDuration,
                         ::testing::Values(DurationCase{std::nullopt, 5000, 4703}, DurationCase{1000, 1400, 1103},
                                           DurationCase{20000, 20000, 19703}));

TEST(RoyalEntryNameCard, RunsOnItsClockAndTakesNoTaps)
{
    Room room({QStringLiteral("Rana"), 3000, std::nullopt});
    room.card->start();
    EXPECT_EQ(room.card->animation().state(), QAbstractAnimation::Running);
    // Jumps to the middle of the 3000 ms run, inside the rest from 450 to 2550, so nothing has to
    // be waited for.
    room.card->animation().setCurrentTime(1500);
    EXPECT_EQ(room.card->card()->opacity(), 1.0);
    EXPECT_TRUE(room.card->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(room.card->card()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(RoyalCard, DesignsFollowTheRoyalStyleRule)
{
    // No design at all and an unknown design fall back to different styles; only a known key is
    // used as given.
    EXPECT_EQ(RoyalCard(QStringLiteral("a"), QString()).style().key, "royal-noir");
    EXPECT_EQ(RoyalCard(QStringLiteral("a"), QStringLiteral("no-such-design")).style().key, "royal-aurora");
    EXPECT_EQ(RoyalCard(QStringLiteral("a"), QStringLiteral("royal-empire")).style().key, "royal-empire");
}

TEST(RoyalCard, ALongNameIsCutWithAnEllipsisOnOneLine)
{
    RoyalCard card(QString(200, QLatin1Char('W')), QStringLiteral("royal-empire"));
    // The width decides how much of the name fits, so it is set before the shown name is read.
    card.resize(400, card.sizeHint().height());
    // The cut ends in the single ellipsis character, not in three dots.
    EXPECT_TRUE(card.shownName().endsWith(QChar(0x2026)));
    EXPECT_FALSE(card.shownName().contains(QLatin1Char('\n')));
    RoyalCard shortCard(QStringLiteral("Rana"), QStringLiteral("royal-empire"));
    shortCard.resize(400, shortCard.sizeHint().height());
    EXPECT_EQ(shortCard.shownName(), "Rana");
}

TEST(RoyalCard, DrawsTheDesignsBoxAndTheNameInItsGlowColours)
{
    RoyalCard card(QStringLiteral("WWWWWWWW"), QStringLiteral("royal-empire"));
    card.resize(500, card.sizeHint().height());
    QImage shot(card.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    card.render(&shot, {}, {}, QWidget::DrawChildren);
    const QRectF box = card.boxRect();
    // Outside the shadows nothing; in the box's corner region the background gradient.
    EXPECT_EQ(qAlpha(shot.pixel(1, 1)), 0);
    // Low in the box, away from the middle band where the name is drawn, so the pixel shows
    // background and no glyph.
    const QColor inside = shot.pixelColor(int(box.left() + 40), int(box.bottom() - 8));
    EXPECT_EQ(inside.alpha(), 255);
    // The name's glyphs take the glow colours, not plain white.
    const QList<QColor> glow = card.style().textGlow;
    // Only the 12 rows around the middle of the box are scanned. A pixel close to two glow colours
    // is counted twice, so glyphPixels counts matches rather than distinct pixels. The margin of
    // 24 per channel lets slightly blended glyph pixels count too.
    int glyphPixels = 0, white = 0;
    for (int x = int(box.left()); x < int(box.right()); ++x)
        for (int y = int(box.center().y()) - 6; y < int(box.center().y()) + 6; ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 250 && c.green() > 250 && c.blue() > 250)
                ++white;
            for (const QColor& g : glow)
                if (qAbs(c.red() - g.red()) < 24 && qAbs(c.green() - g.green()) < 24 && qAbs(c.blue() - g.blue()) < 24)
                    ++glyphPixels;
        }
    EXPECT_GT(glyphPixels, 20);
    EXPECT_EQ(white, 0);
}

TEST(RoyalCard, AtZeroOpacityDrawsNothing)
{
    RoyalCard card(QStringLiteral("Rana"), QStringLiteral("royal-empire"));
    card.resize(400, card.sizeHint().height());
    card.setOpacity(0);
    QImage shot(card.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    card.render(&shot, {}, {}, QWidget::DrawChildren);
    // The whole widget is scanned, shadow margin included. The fatal assertion stops at the first
    // painted pixel instead of reporting thousands.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(qAlpha(shot.pixel(x, y)), 0);
}

}  // namespace
