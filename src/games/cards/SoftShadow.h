#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace kv::games {

// Shadows and glows painted from a pre-blurred picture of a rounded rectangle, so moving cards
// need no graphics effect. Pictures are cached by size, radius and blur (whole pixels).
class SoftShadow final {
public:
    // Paints the blurred shape of `shape` (rounded by radius) grown by spread, in colour.
    static void paint(QPainter& p, const QRectF& shape, qreal radius, qreal blur, const QColor& color,
                      qreal spread = 0);
    // The blurred alpha mask, blur px of margin on every side (for tests).
    [[nodiscard]] static QImage mask(QSize shape, int radius, int blur);
};

}  // namespace kv::games
