/*
 * Draws soft shadows by painting a shape into a transparent scratch image, blurring that with
 * boxBlur and drawing it back at the painter's scale. blurredFill does this anew on each call,
 * while blurredText keeps its finished images in a cache. The cache is a static without a lock, so
 * blurredText must stay on one thread.
 */
#include "core/ui/SoftShadow.h"

#include <QCache>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

namespace kv::core {

// Blurs in place and needs a 32-bit premultiplied image, as both callers make. Premultiplied
// colour lets clear pixels enter the average without darkening the edges.
void boxBlur(QImage& img, int radius)
{
    if (radius < 1 || img.isNull())
        return;
    const int w = img.width();
    const int h = img.height();
    std::vector<QRgb> line(std::size_t(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(img.scanLine(l))[i]
                                  : reinterpret_cast<QRgb*>(img.scanLine(i))[l];
            };
            // The pass overwrites the image as it goes, so the sums read from this copy of the
            // line.
            for (int i = 0; i < n; ++i)
                line[std::size_t(i)] = at(i);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](QRgb c, int s) {
                sum[0] += s * qAlpha(c);
                sum[1] += s * qRed(c);
                sum[2] += s * qGreen(c);
                sum[3] += s * qBlue(c);
            };
            // Positions beyond an end repeat the end pixel: with radius 2, the first window counts
            // pixel 0 three times, then pixels 1 and 2.
            for (int i = -radius; i <= radius; ++i)
                add(line[std::size_t(std::clamp(i, 0, n - 1))], 1);
            const int span = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                at(i) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
                // Sliding the window by one drops its first pixel and takes in the next, so the
                // cost per pixel does not grow with the radius.
                add(line[std::size_t(std::clamp(i - radius, 0, n - 1))], -1);
                add(line[std::size_t(std::clamp(i + radius + 1, 0, n - 1))], 1);
            }
        }
    };
    // Three box blurs come close to a Gaussian. Their joint variance is r * (r + 1), so radius 4
    // spreads by about 4.5, near the sigma the callers pass as radius.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

void blurredFill(QPainter& p, const QPainterPath& path, const QColor& colour, qreal sigma)
{
    // Three passes carry colour up to three radii outward. At scale 1, sigma 4 reaches 12 pixels
    // and the pad is 14, so the blur is not cut off.
    const qreal pad = 3 * sigma + 2;
    const QRectF box = path.boundingRect().adjusted(-pad, -pad, pad, pad);
    if (box.width() < 1 || box.height() < 1 || box.width() > 4096 || box.height() > 4096)
        return;
    // The scratch image follows the painter's scale, so a shadow on a high-density screen or
    // in a scaled box stays as sharp as the shape it belongs to.
    const qreal scale = std::clamp(std::sqrt(std::abs(p.transform().determinant())), 0.25, 4.0);
    QImage img((box.size() * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter q(&img);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(scale, scale);
        q.translate(-box.topLeft());
        q.setPen(Qt::NoPen);
        q.setBrush(colour);
        q.drawPath(path);
    }
    boxBlur(img, int(std::lround(sigma * scale)));
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target size comes from the image's rounded pixel size, not from box, so the picture is
    // not stretched.
    p.drawImage(QRectF(box.topLeft(), QSizeF(img.size()) / scale), img);
    p.restore();
}

void blurredText(QPainter& p, QPointF origin, const QFont& font, const QString& text, const QColor& colour,
                 qreal sigma)
{
    if (text.isEmpty())
        return;
    struct Shadow {
        QImage image;
        QPointF offset;  // of the image's top-left from the origin, in logical units
        qreal scale = 1;
    };
    // Each entry has the default cost of 1, so the limit is 256 images whatever their size.
    static QCache<QString, Shadow> cache(256);
    // The root of the determinant is the mean scale: doubling both axes gives 4 and so 2, and a
    // pure rotation gives 1.
    const qreal scale = std::clamp(std::sqrt(std::abs(p.transform().determinant())), 0.25, 4.0);
    // The key holds what shapes the image but not the origin, so the same text drawn elsewhere
    // reuses it.
    const QString key = font.key() + QLatin1Char('|') + QString::number(colour.rgba(), 16) + QLatin1Char('|') +
                        QString::number(sigma) + QLatin1Char('|') + QString::number(scale) + QLatin1Char('|') + text;
    Shadow* shadow = cache.object(key);
    if (!shadow) {
        QPainterPath path;
        path.addText(QPointF(0, 0), font, text);
        auto made = std::make_unique<Shadow>();
        const qreal pad = 3 * sigma + 2;
        const QRectF box = path.boundingRect().adjusted(-pad, -pad, pad, pad);
        if (box.width() < 1 || box.height() < 1 || box.width() > 4096 || box.height() > 4096)
            return;
        made->image = QImage((box.size() * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        made->image.fill(Qt::transparent);
        {
            QPainter q(&made->image);
            q.setRenderHint(QPainter::Antialiasing);
            q.scale(scale, scale);
            q.translate(-box.topLeft());
            q.setPen(Qt::NoPen);
            q.setBrush(colour);
            q.drawPath(path);
        }
        boxBlur(made->image, int(std::lround(sigma * scale)));
        made->offset = box.topLeft();
        made->scale = scale;
        shadow = made.get();
        // insert takes ownership and deletes the object when it refuses it, so shadow must not be
        // used after a false result.
        if (!cache.insert(key, made.release()))
            return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(origin + shadow->offset, QSizeF(shadow->image.size()) / shadow->scale), shadow->image);
    p.restore();
}

}  // namespace kv::core
