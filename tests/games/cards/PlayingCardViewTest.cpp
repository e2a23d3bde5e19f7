/*
 * Renders playing cards and checks the look by their pixels, without stored reference pictures.
 * face() draws one card code to an image, inkIn() reduces an area of that image to an Ink with
 * pixel counts and bounding boxes, and the tests hold those numbers against loose limits. The
 * later tests grab a live view after jumping its animation to the end, click it, and paint the
 * drop marker on a bare image.
 */
#include "games/cards/PlayingCardPainters.h"
#include "games/cards/PlayingCardView.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace kv::games;

// kCorner, kPip and the pixel positions in the tests are measured for this width, so they have to
// change with it. At the proportion of 60 to 84 that the view test checks, a card 100 wide is 140
// high.
constexpr int kWidth = 100;

QImage face(const QString& code, bool faceDown = false, qreal pipScale = 0.4)
{
    return PlayingCardView::content(code, kWidth, faceDown, pipScale).toImage();
}

// The alpha limit leaves out the half-transparent pixels that antialiasing makes along an edge.
// The gap between the two colour ranges keeps blended tones from counting as either.
bool isRed(QColor c) { return c.alpha() > 200 && c.red() > 150 && c.green() < 90 && c.blue() < 90; }
bool isDark(QColor c) { return c.alpha() > 200 && c.red() < 80 && c.green() < 80 && c.blue() < 90; }

struct Ink {
    int red = 0;
    int dark = 0;
    QRect darkBox;
    QRect redBox;
};

// Both far edges belong to the area, since QRect::bottom() and right() name the last row and
// column. The boxes start as null rectangles, which a union ignores, so the first hit sets a box
// and later hits widen it. The area must lie inside the image, as pixelColor has no valid colour
// to give beyond it.
Ink inkIn(const QImage& img, QRect area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (isRed(c)) {
                ++ink.red;
                ink.redBox |= QRect(x, y, 1, 1);
            } else if (isDark(c)) {
                ++ink.dark;
                ink.darkBox |= QRect(x, y, 1, 1);
            }
        }
    return ink;
}

const QRect kCorner(0, 0, 50, 40);  // the rank
const QRect kPip(50, 80, 50, 60);   // the large sign

TEST(PlayingCard, SpadeTenIsDarkWithASmallerRank)
{
    const QImage ten = face(QStringLiteral("S10#1"));
    EXPECT_EQ(cardFaceParts(QStringLiteral("S10#1")).rank, QStringLiteral("10"));
    EXPECT_EQ(cardFaceParts(QStringLiteral("S10#1")).suitSign, QStringLiteral("♠"));
    const Ink rank = inkIn(ten, kCorner);
    EXPECT_GT(rank.dark, 40);
    EXPECT_EQ(rank.red, 0);
    EXPECT_GT(inkIn(ten, kPip).dark, 100) << "the large spade, dark";
    EXPECT_EQ(inkIn(ten, ten.rect()).red, 0);

    const Ink ace = inkIn(face(QStringLiteral("HA#1")), kCorner);
    ASSERT_GT(ace.red, 40);
    // "A" at 0.36 w stands taller than "10" at 0.30 w (above the small sign, which starts
    // 0.98 rank size below the rank's top).
    const Ink tenRank = inkIn(ten, QRect(0, 0, 50, 34));
    EXPECT_GT(ace.redBox.height(), tenRank.darkBox.height());
    EXPECT_GT(tenRank.darkBox.width(), ace.redBox.width()) << "two digits";
}

TEST(PlayingCard, HeartAceIsRed)
{
    const QImage ace = face(QStringLiteral("HA#2"));
    EXPECT_EQ(inkIn(ace, ace.rect()).dark, 0);
    EXPECT_GT(inkIn(ace, kPip).red, 100);
    EXPECT_TRUE(cardFaceParts(QStringLiteral("HA#2")).red);
    EXPECT_TRUE(cardFaceParts(QStringLiteral("D3#1")).red);
}

TEST(PlayingCard, UnknownSuitDrawsADarkSpade)
{
    // Whole images are compared, so an unknown suit has to match the spade in each pixel and not
    // just in its sign.
    EXPECT_EQ(face(QStringLiteral("X7#1")), face(QStringLiteral("S7#1")));
    EXPECT_EQ(cardFaceParts(QStringLiteral("X7#1")).suitSign, QStringLiteral("♠"));
    // Odd codes draw without trouble: no rank, no suit.
    for (const char* odd : {"", "H", "JO", "#", "S#1"})
        EXPECT_FALSE(face(QString::fromUtf8(odd)).isNull()) << odd;
}

TEST(PlayingCard, JokerFaceUpAndBackDown)
{
    const QImage jo1 = face(QStringLiteral("JO1"));
    const QRect word(0, 100, kWidth, 40);
    EXPECT_GT(inkIn(jo1, word).red, 30) << "the red JOKER of JO1";
    const QImage jo2 = face(QStringLiteral("JO2"));
    EXPECT_EQ(inkIn(jo2, word).red, 0);
    EXPECT_GT(inkIn(jo2, word).dark, 30);

    const QImage back = face(QStringLiteral("JO1"), true);
    EXPECT_EQ(back, face(QStringLiteral("HA#1"), true)) << "a face-down card ignores its code";
    const QColor centre = back.pixelColor(5, 70);
    EXPECT_GT(centre.blue(), centre.red()) << "the navy back";
    EXPECT_EQ(back.pixelColor(0, 0).alpha(), 0) << "rounded corners";
}

TEST(PlayingCard, ViewSelectsMarksAndTaps)
{
    PlayingCardView view(QStringLiteral("C9#1"), 60);
    int taps = 0;
    view.setOnTap([&] { ++taps; });
    view.show();
    EXPECT_EQ(view.cardRect().size(), QSize(60, 84));
    const QPoint edge = view.cardRect().topLeft() + QPoint(30, 0);

    view.setSelected(true);
    // Jumping to the end of the animation gives the border its final colour without waiting in
    // real time.
    view.decorationAnimation()->setCurrentTime(PlayingCardView::kDecorationMs);
    QImage shot = view.grab().toImage();
    const QColor border = shot.pixelColor(edge);
    EXPECT_GT(border.red(), 180);
    EXPECT_GT(border.green(), 110);
    EXPECT_LT(border.blue(), 90) << "gold border";

    view.setSelected(false);
    view.decorationAnimation()->setCurrentTime(PlayingCardView::kDecorationMs);
    view.setMarked(true);
    shot = view.grab().toImage();
    const QColor badge = shot.pixelColor(view.cardRect().topRight() + QPoint(-3, 6));
    EXPECT_GT(badge.green(), 150);
    EXPECT_LT(badge.red(), 120) << "green corner badge";

    QTest::mouseClick(&view, Qt::LeftButton, {}, view.cardRect().center());
    EXPECT_EQ(taps, 1);
}

TEST(PlayingCard, DropMarkerIsCyan)
{
    QImage img(22, 22, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, the alpha check on the tick could
    // pass with nothing drawn there.
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintDropMarker(p, QRectF(0, 0, 22, 22));
    p.end();
    const QColor dot = img.pixelColor(11, 11);
    EXPECT_GT(dot.green(), 180);
    EXPECT_GT(dot.blue(), 180);
    EXPECT_LT(dot.red(), 80);
    EXPECT_GT(img.pixelColor(20, 11).alpha(), 100) << "the tick to the right";
}

}  // namespace
