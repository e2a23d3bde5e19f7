/*
 * Computes where a name and its optional ornament go, without painting anything. of() and
 * naturalSize() both clean the name through singleLine() and use the same lead and height rules,
 * so a change to one must be made in the other.
 */
#include "cosmetics/NameRow.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

QString NameRow::singleLine(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        // Replaces one character by one space, so the length stays the same; tabs and line feeds
        // are control characters too.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return out;
}

QSizeF NameRow::naturalSize(const QString& name, const QFont& font, QSizeF ornament, double gap)
{
    const QFontMetricsF fm(font);
    const double textWidth = std::ceil(fm.horizontalAdvance(singleLine(name)));
    const double lead = ornament.isEmpty() ? 0 : ornament.width() + gap;
    return {lead + textWidth, std::max(fm.height(), ornament.height())};
}

NameRow NameRow::of(const QString& name, const QFont& font, QSizeF ornament, double gap, const QRectF& rect,
                    Qt::LayoutDirection direction, bool centred)
{
    NameRow out;
    const QFontMetricsF fm(font);
    const QString line = singleLine(name);
    const double lead = ornament.isEmpty() ? 0 : ornament.width() + gap;
    // A rectangle 100 wide with an ornament of 16 and a gap of 4 leaves 80 for the name. The
    // ornament never shrinks, so in a rectangle narrower than the lead the row is wider than the
    // rectangle.
    const double room = std::max(0.0, rect.width() - lead);
    const double full = std::ceil(fm.horizontalAdvance(line));
    if (full <= room) {
        out.shown = line;
    } else {
        out.shown = fm.elidedText(line, Qt::ElideRight, room);
    }
    // Rounding the elided width up could exceed the room, hence the cap.
    const double textWidth = std::min(room, std::ceil(fm.horizontalAdvance(out.shown)));
    const double width = lead + textWidth;
    const double height = std::max(fm.height(), ornament.height());
    double left;
    if (centred)
        left = rect.left() + (rect.width() - width) / 2;
    else
        left = direction == Qt::RightToLeft ? rect.right() - width : rect.left();
    const double top = rect.top() + (rect.height() - height) / 2;
    out.row = QRectF(left, top, width, height);
    const double midY = top + height / 2;
    const bool rtl = direction == Qt::RightToLeft;
    if (!ornament.isEmpty()) {
        // The direction swaps the two parts within the row, even when the row itself is centred.
        const double ox = rtl ? out.row.right() - ornament.width() : left;
        out.ornament = QRectF(ox, midY - ornament.height() / 2, ornament.width(), ornament.height());
    }
    const double tx = rtl ? left : left + lead;
    out.text = QRectF(tx, midY - fm.height() / 2, textWidth, fm.height());
    return out;
}

}  // namespace kv::cosmetics
