/*
 * Paints a name card from back to front: two blurred shadows, the background gradient, then
 * pattern, gloss and light line clipped to the rounded shape, then the border and the name. Parts
 * are placed from boxRect(), the widget less its shadow margin, which sizeHint() adds back. The
 * style is looked up from the design's name whenever it is needed, not stored.
 */
#include "cosmetics/RoyalCard.h"

#include "core/ui/SoftShadow.h"
#include "cosmetics/RoyalPatternPainter.h"
#include "cosmetics/RoyalStyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kv::cosmetics {

namespace {
QColor withAlpha(QColor c, qreal a)
{
    c.setAlphaF(float(a));
    return c;
}

QLinearGradient diagonal(const QRectF& r, const QList<QColor>& colours)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    const int n = int(colours.size());
    // Spreads the colours evenly: three go to 0, 0.5 and 1. A single one goes to 0, as n - 1 would
    // divide by zero.
    for (int i = 0; i < n; ++i)
        g.setColorAt(n == 1 ? 0 : qreal(i) / (n - 1), colours.at(i));
    return g;
}
}  // namespace

// The default replaces an empty design before it is stored, so cardDesign() is never empty.
RoyalCard::RoyalCard(QString name, QString cardDesign, QWidget* parent)
    : QWidget(parent),
      m_name(std::move(name)),
      m_cardDesign(cardDesign.isEmpty() ? QStringLiteral("royal-noir") : std::move(cardDesign))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("RoyalCard"));
}

const RoyalStyle& RoyalCard::style() const
{
    return royalStyleFor(m_cardDesign);
}

QFont RoyalCard::nameFont() const
{
    QFont f = font();
    f.setPixelSize(22);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return f;
}

QSize RoyalCard::sizeHint() const
{
    const QFontMetricsF fm(nameFont());
    // A name 120 wide asks for 120 + 2 * (22 + 36) = 236.
    return {int(fm.horizontalAdvance(m_name)) + 2 * (kPadX + kShadowMargin),
            int(fm.height()) + 2 * (kPadY + kShadowMargin)};
}

QRectF RoyalCard::boxRect() const
{
    return QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

QString RoyalCard::shownName() const
{
    const QRectF box = boxRect();
    const QFontMetricsF fm(nameFont());
    // simplified() folds line breaks and runs of blanks into single spaces. The lower bound covers
    // a box narrower than its two paddings of 22.
    return fm.elidedText(m_name.simplified(), Qt::ElideRight, std::max<qreal>(0, box.width() - 2 * kPadX));
}

void RoyalCard::setOpacity(qreal opacity)
{
    // Clamped before the comparison, so repeated values beyond a limit cause no repaint. The same
    // check keeps the card from repainting for opacity while it rests at 1.
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void RoyalCard::paintEvent(QPaintEvent*)
{
    const QRectF box = boxRect();
    if (box.width() < 1 || box.height() < 1 || m_opacity <= 0)
        return;
    const RoyalStyle& s = style();
    const QColor accent = s.accent.value(0, Qt::white);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);

    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    QPainterPath glow;
    glow.addRoundedRect(box.adjusted(-1, -1, 1, 1), kRadius + 1, kRadius + 1);
    // The shadows come first, so that the box's fill goes over their inner part.
    core::blurredFill(p, glow.translated(0, 6), withAlpha(accent, 0.34), core::sigmaOfBlur(26));
    core::blurredFill(p, shape.translated(0, 8), withAlpha(Qt::black, 0.5), core::sigmaOfBlur(18));

    p.fillPath(shape, diagonal(box, s.background));

    p.save();
    p.setClipPath(shape);
    RoyalPatternPainter{s.pattern, s.patternColors, RoyalPatternPainter::kRoyalCard}.paint(p, box);
    QLinearGradient gloss(box.topLeft(), box.bottomLeft());
    gloss.setColorAt(0, withAlpha(Qt::white, 0.2));
    gloss.setColorAt(0.32, withAlpha(Qt::white, 0.06));
    gloss.setColorAt(0.5, Qt::transparent);
    gloss.setColorAt(1, Qt::transparent);
    p.fillRect(box, gloss);
    // Inset by 30, the corner radius, at each end: a box 200 wide gets a line of 140. Below 60 the
    // width stops at 0 instead of turning negative.
    const QRectF line(box.left() + 30, box.top(), std::max<qreal>(0, box.width() - 60), 1.3);
    QLinearGradient light(line.topLeft(), line.topRight());
    light.setColorAt(0, Qt::transparent);
    light.setColorAt(0.5, withAlpha(s.orbA.value(0, Qt::white), 0.7));
    light.setColorAt(1, Qt::transparent);
    p.fillRect(line, light);
    p.restore();

    // Drawn after the clip is lifted: the pen is centred on the edge, so 0.7 of its 1.4 width lies
    // outside the shape and would be cut off.
    p.setPen(QPen(withAlpha(accent, 0.65), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    // The name in white, then the glow gradient laid over its glyphs only.
    const QRectF textBox = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels, so 150 x 30 at ratio 2 becomes 300 x 60 and the text stays
    // sharp; with the ratio set, painting on it still uses logical units.
    QImage text((textBox.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A box no larger than its paddings leaves no text area and gives a null image; the card is
    // then shown without a name.
    if (text.isNull())
        return;
    text.setDevicePixelRatio(dpr);
    text.fill(Qt::transparent);
    {
        QPainter tp(&text);
        tp.setRenderHint(QPainter::TextAntialiasing);
        tp.setFont(nameFont());
        tp.setPen(Qt::white);
        const QRectF local(QPointF(0, 0), textBox.size());
        tp.drawText(local, Qt::AlignCenter | Qt::TextSingleLine, shownName());
        // SourceIn keeps the gradient only in proportion to the alpha already there. That is why
        // the name has its own transparent image: painted straight on the card, the background
        // would count as well and the gradient would fill the whole rectangle.
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(local, diagonal(local, s.textGlow));
    }
    p.drawImage(textBox.topLeft(), text);
}

}  // namespace kv::cosmetics
