/*
 * Draws the crown or shield from a shared image, painting it only on a miss. The key joins kind,
 * size and scale, so a change in one of them makes a new image. The cache is a function static
 * without a lock, so calls belong on one thread.
 */
#include "cosmetics/OrnamentCache.h"

#include "core/ui/NameCrownPainter.h"
#include "core/ui/SupportBadgePainter.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kv::cosmetics {

void OrnamentCache::draw(QPainter& p, const QRectF& rect, Kind kind)
{
    if (rect.width() <= 0 || rect.height() <= 0 || rect.width() > 512 || rect.height() > 512)
        return;
    // The root of the determinant is the scale whatever the rotation: doubling both axes gives 4,
    // hence 2.
    const qreal scale = std::clamp(std::sqrt(std::abs(p.transform().determinant())), 0.25, 4.0);
    // A margin for the crown's shadow, which reaches a little below and beside its box.
    const qreal margin = std::ceil(0.2 * rect.width());
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(int(kind)).arg(rect.width()).arg(rect.height()).arg(scale);
    static QCache<QString, QImage> cache(64);
    QImage* image = cache.object(key);
    if (!image) {
        // The extra pixel covers rounding down: 20 x 15.6 at scale 2 has margin 4 and needs 56 x
        // 47.2, so it gets 57 x 48.
        auto made = std::make_unique<QImage>(
            QSizeF((rect.width() + 2 * margin) * scale, (rect.height() + 2 * margin) * scale).toSize() + QSize(1, 1),
            QImage::Format_ARGB32_Premultiplied);
        made->fill(Qt::transparent);
        {
            QPainter q(made.get());
            q.scale(scale, scale);
            const QRectF box(margin, margin, rect.width(), rect.height());
            if (kind == Kind::nameCrown)
                core::NameCrownPainter{}.paint(q, box);
            else
                core::SupportBadgePainter{}.paint(q, box);
        }
        image = made.get();
        // insert() takes ownership and deletes an image it refuses, so the pointer must not be
        // used after a false.
        if (!cache.insert(key, made.release()))
            return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect.topLeft() - QPointF(margin, margin), QSizeF(image->size()) / scale), *image);
    p.restore();
}

}  // namespace kv::cosmetics
