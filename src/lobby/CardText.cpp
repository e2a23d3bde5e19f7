/*
 * Breaks a title into wrapped lines and paints them as a block centred vertically in a box, each
 * over a shadow one pixel lower. paintTitle takes the breaks from lines at the box's width and
 * then draws every string separately, so both must work with the same font.
 */
#include "lobby/CardText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace kv::lobby::CardText {

QStringList lines(const QString& text, const QFont& font, qreal width, int maxLines)
{
    QStringList out;
    if (text.isEmpty() || width <= 0)
        return out;
    QTextLayout layout(text, font);
    QTextOption opt;
    // A word wider than the line is split inside instead of running out of the box.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    int consumed = 0;
    while (out.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line's start and length are read: this is what fits
        // text into it, and the next createLine continues from there.
        line.setLineWidth(width);
        if (out.size() == maxLines - 1) {
            // The last permitted line takes all the remaining text, not just its wrapped part;
            // otherwise elidedText would see nothing to cut and add no ellipsis.
            const QString rest = text.mid(line.textStart());
            out << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            consumed = int(text.size());
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    Q_UNUSED(consumed);
    return out;
}

void paintTitle(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                Qt::LayoutDirection dir, qreal shadowOpacity)
{
    const QStringList ls = lines(text, font, box.width());
    if (ls.isEmpty())
        return;
    const QFontMetricsF fm(font);
    const qreal lineH = fm.height();
    // Two lines of height 20 in a box centred at y = 50 start at 30 and end at 70.
    qreal y = box.center().y() - lineH * ls.size() / 2;
    const Qt::Alignment align = (dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    p.setFont(font);
    for (const QString& l : ls) {
        const QRectF r(box.left(), y, box.width(), lineH);
        QColor shadow(0, 0, 0);
        shadow.setAlphaF(float(shadowOpacity));
        p.setPen(shadow);
        p.drawText(r.translated(0, 1), int(align), l);
        p.setPen(colour);
        p.drawText(r, int(align), l);
        y += lineH;
    }
}

}  // namespace kv::lobby::CardText
