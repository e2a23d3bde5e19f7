#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace kv::chat {

// The chat column's small line icons, drawn in code into a square.
struct ChatGlyphs {
    // A curved arrow pointing back (the swipe's reply); mirrored for right to left.
    static void reply(QPainter& p, const QRectF& box, const QColor& colour, bool mirrored);
    // Two corner arrows (the thumbnail's "opens larger" badge).
    static void expand(QPainter& p, const QRectF& box, const QColor& colour);
    // A picture frame with a struck mountain (the expired picture).
    static void brokenImage(QPainter& p, const QRectF& box, const QColor& colour);
    // An arrow pointing down (the new-message pill).
    static void arrowDown(QPainter& p, const QRectF& box, const QColor& colour);
};

}  // namespace kv::chat
