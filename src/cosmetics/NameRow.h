#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace kv::cosmetics {

// A styled name's row: an optional ornament (crown or shield), a gap, then the name on one
// line cut with an ellipsis. The row takes its natural width, or the rectangle's when that is
// less (only the name gives way), sits at the rectangle's leading side unless centred, and is
// centred vertically. Ornament first in the reading direction: right to left it is on the right.
struct NameRow {
    QRectF ornament;  // empty without one
    QRectF text;      // the name's box (its shown width)
    QString shown;    // the name as drawn: one line, control characters as spaces, elided
    QRectF row;

    [[nodiscard]] static NameRow of(const QString& name, const QFont& font, QSizeF ornament, double gap,
                                    const QRectF& rect, Qt::LayoutDirection direction, bool centred);
    // The width and height the row takes with room enough.
    [[nodiscard]] static QSizeF naturalSize(const QString& name, const QFont& font, QSizeF ornament, double gap);
    // Names are outside text: one line, no control characters.
    [[nodiscard]] static QString singleLine(const QString& name);
};

}  // namespace kv::cosmetics
