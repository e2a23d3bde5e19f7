/*
 * Paints a card's background in layers from bottom to top: a soft outline, the gradient, two glow
 * discs, the pattern, the light band and last the border. Colours come from the style, with
 * fallbacks where its accent or background list is short. It keeps no state, and save/restore
 * hands the painter back as it came.
 */
#include "room/screen/RoyalParticipantCard.h"

#include "core/ui/DecorativePainters.h"
#include "cosmetics/RoyalPatternPainter.h"
#include "cosmetics/RoyalStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace kv::room {

namespace {
QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}
// Fewer than two colours means no disc.
void glow(QPainter& p, const QRectF& disc, const QList<QColor>& pair)
{
    if (pair.size() < 2)
        return;
    QRadialGradient g(disc.center(), disc.width() / 2);
    g.setColorAt(0, alpha(pair.first(), 0.35));
    g.setColorAt(1, alpha(pair.last(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(disc);
}
}  // namespace

void RoyalParticipantCard::paint(QPainter& p, const QRectF& card, const cosmetics::RoyalStyle& style, double pulse,
                                 double phase)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = style.accent.isEmpty() ? QColor(0xFF, 0xD7, 0x00) : style.accent.last();
    // The shadow: a few widening rounded outlines.
    for (int i = 3; i >= 1; --i) {
        // Widest and faintest first: widths 6, 4, 2 with alpha about 0.09, 0.12, 0.18. This runs
        // before the clip is set, so the outer half of each line shows outside the card.
        p.setPen(QPen(alpha(edge, 0.35 / (i + 1)), i * 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card, kRadius, kRadius);
    }
    QPainterPath clip;
    clip.addRoundedRect(card, kRadius, kRadius);
    p.setClipPath(clip);
    QLinearGradient bg(card.topLeft(), card.bottomRight());
    bg.setColorAt(0, style.background.value(0, QColor(0x20, 0x20, 0x20)));
    bg.setColorAt(1, style.background.value(1, QColor(0x10, 0x10, 0x10)));
    p.fillRect(card, bg);
    // This disc reaches 20 px past the right edge and 30 px above the top; the clip cuts off what
    // lies outside.
    glow(p, QRectF(card.right() + 20 - 120, card.top() - 30, 120, 120), style.orbA);
    glow(p, QRectF(card.left() - 24, card.bottom() + 34 - 130, 130, 130), style.orbB);
    cosmetics::RoyalPatternPainter{style.pattern, style.patternColors, kPatternOpacity}.paint(p, card);
    // fmod wraps the sum: 0.8 + 0.5 gives 0.3.
    core::paintShimmer(p, card, std::fmod(pulse + phase, 1.0), style.shimmer);
    // Lifted so that the border's outer half is not cut.
    p.setClipping(false);
    p.setPen(QPen(alpha(edge, 0.65), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, kRadius, kRadius);
    p.restore();
}

}  // namespace kv::room
