/*
 * Paints card faces, jokers, backs and the drop marker with plain QPainter calls. Nearly all
 * measures are fractions of the rectangle's width, so a card keeps its look at any size. A face
 * takes its rank, sign and colour from cardFaceParts(), and its sign fonts from fontHolding().
 * Each painter saves and restores the painter's state, so callers find their pen, brush and font
 * as they left them.
 */
#include "games/cards/PlayingCardPainters.h"

#include "games/GamePalette.h"
#include "games/cards/SignFonts.h"
#include "games/hand/HandRules.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace kv::games {

namespace {
constexpr char32_t kHeart = 0x2665;
constexpr char32_t kDiamond = 0x2666;
constexpr char32_t kSpade = 0x2660;
constexpr char32_t kClub = 0x2663;
constexpr char32_t kJokerSign = 0x1F0CF;

char32_t suitSign(std::optional<QChar> suit)
{
    // A missing suit becomes 0 and, like every letter other than H, D and C, ends as a spade.
    switch (suit ? suit->unicode() : 0) {
    case u'H': return kHeart;
    case u'D': return kDiamond;
    case u'C': return kClub;
    default: return kSpade;
    }
}

// Goes through UCS-4 because the joker sign lies above 0xFFFF and needs two QChars.
QString textOf(char32_t c) { return QString::fromUcs4(&c, 1); }

// Draws one line of text with its box's top-left (line height 1: the font's ascent on top).
void drawTopLeft(QPainter& p, const QString& text, const QFont& font, QPointF topLeft)
{
    p.setFont(font);
    const QFontMetricsF m(font);
    // drawText() places the baseline, so the ascent is scaled from the font's full height to a
    // line as high as its pixel size. With pixel size 20, ascent 18 and height 24 the baseline
    // lies 15 below the top.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + m.ascent() * font.pixelSize() / m.height()), text);
}
}  // namespace

CardFaceParts cardFaceParts(const QString& code)
{
    const auto suit = cardSuit(code);
    const bool red = suit && (*suit == u'H' || *suit == u'D');
    // A code without a rank gives an empty rank text, and one without a suit is never red.
    return {cardRank(code).value_or(QString()), textOf(suitSign(suit)), red};
}

void paintCardFace(QPainter& p, const QRectF& r, const QString& code, qreal pipScale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(r, Qt::white);
    const qreal w = r.width();
    const qreal h = r.height();
    const CardFaceParts parts = cardFaceParts(code);
    const auto suit = cardSuit(code);
    const char32_t sign = suitSign(suit);
    p.setPen(QColor::fromRgba(parts.red ? palette::cardRed : palette::cardDark));

    const qreal pad = 0.09 * w;
    // A two-character rank such as "10" is set smaller to fit the corner: on a card 100 wide it
    // gets 30 px where a single character gets 36.
    const qreal rankSize = (parts.rank.size() <= 1 ? 0.36 : 0.30) * w;
    QFont rankFont;
    // QFont accepts only pixel sizes above zero, so very narrow cards are held at 1.
    rankFont.setPixelSize(std::max(1, qRound(rankSize)));
    rankFont.setWeight(QFont::Black);
    drawTopLeft(p, parts.rank, rankFont, r.topLeft() + QPointF(pad, 0.7 * pad));
    drawTopLeft(p, parts.suitSign, fontHolding(sign, 0.26 * w, QFont::Black),
                r.topLeft() + QPointF(pad, 0.7 * pad + 0.98 * rankSize));

    const QFont pip = fontHolding(sign, pipScale * w, QFont::Black);
    const QFontMetricsF pm(pip);
    // The tight box is relative to the baseline origin and leaves out the font's side bearings.
    // Subtracting its right and bottom edges places the visible sign exactly: on a 100 x 140 card
    // the ink ends at x = 91 and y = 132.8.
    const QRectF ink = pm.tightBoundingRect(parts.suitSign);
    p.setFont(pip);
    // Right edge at w - pad, bottom edge at h - 0.8 pad, by the sign's ink.
    const QPointF base(r.left() + w - pad - ink.right(), r.top() + h - 0.8 * pad - ink.bottom());
    p.drawText(base, parts.suitSign);
    p.restore();
}

void paintJokerFace(QPainter& p, const QRectF& r, const QString& code)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(r, Qt::white);
    const qreal w = r.width();
    const QFont signFont = fontHolding(kJokerSign, 0.62 * w, QFont::Black, SignKind::emoji);
    QFont wordFont;
    wordFont.setPixelSize(std::max(1, qRound(0.15 * w)));
    wordFont.setWeight(QFont::Black);
    const qreal signH = 0.62 * w;
    const qreal wordH = 0.15 * w;
    const qreal gap = 0.04 * w;
    // Centres sign, gap and word as one block 0.81 w high; on a 100 x 140 card at the origin it
    // starts at y = 29.5.
    const qreal top = r.center().y() - (signH + gap + wordH) / 2;
    p.setPen(QColor::fromRgba(code == QLatin1String("JO1") ? palette::cardRed : palette::cardDark));
    p.setFont(signFont);
    p.drawText(QRectF(r.left(), top, w, signH), Qt::AlignCenter, textOf(kJokerSign));
    p.setFont(wordFont);
    p.drawText(QRectF(r.left(), top + signH + gap, w, wordH), Qt::AlignCenter, QStringLiteral("JOKER"));
    p.restore();
}

void paintCardBack(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = r.width();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor::fromRgba(palette::backTop));
    g.setColorAt(1, QColor::fromRgba(palette::backBottom));
    // The fill has square corners; the rounding comes from the clip that PlayingCardView::content
    // sets.
    p.fillRect(r, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgba(palette::backFrame), 0.03 * w));
    const qreal inset = 0.08 * w;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), 0.06 * w, 0.06 * w);
    const QPointF c = r.center();
    QPainterPath diamond;
    diamond.moveTo(c.x(), c.y() - 0.2 * w);
    diamond.lineTo(c.x() + 0.14 * w, c.y());
    diamond.lineTo(c.x(), c.y() + 0.2 * w);
    diamond.lineTo(c.x() - 0.14 * w, c.y());
    diamond.closeSubpath();
    p.setPen(QPen(QColor::fromRgba(palette::backDiamond), 0.025 * w));
    p.drawPath(diamond);
    p.restore();
}

void paintDropMarker(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = r.width();
    const QPointF c = r.center();
    const qreal radius = 0.39 * w;
    p.setBrush(Qt::NoBrush);
    // The wide halo has to be drawn first: the 2.2 px ring on top of it leaves about 1.15 px
    // showing on either side. These pen widths stay fixed while the radius follows the card.
    p.setPen(QPen(QColor::fromRgba(palette::cyanHalo), 4.5));
    p.drawEllipse(c, radius, radius);
    const QColor cyan = QColor::fromRgba(palette::cyan);
    p.setPen(QPen(cyan, 2.2));
    p.drawEllipse(c, radius, radius);
    // Four ticks from 0.25 w to 0.5 w off the centre; they cross the ring at 0.39 w and end level
    // with the card's sides.
    for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
        p.drawLine(c + d * 0.25 * w, c + d * 0.5 * w);
    p.setPen(Qt::NoPen);
    p.setBrush(cyan);
    p.drawEllipse(c, 1.8, 1.8);
    p.restore();
}

}  // namespace kv::games
