/*
 * Turns a rounded rectangle into a blurred, coloured picture and draws it around the given shape.
 * paint() rounds the measures to whole pixels, looks in a shared cache, and on a miss colours the
 * alpha mask that mask() builds with repeated box blurs.
 */
#include "games/cards/SoftShadow.h"

#include <QCache>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv::games {

namespace {
constexpr int kCacheImages = 96;

// One box-blur pass over the alpha channel, along rows or columns.
void boxBlur(QImage& img, int radius, bool horizontal)
{
    const int w = img.width();
    const int h = img.height();
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    // The line is copied first, so that pixels already blurred do not feed into their neighbours.
    std::vector<int> line(static_cast<std::size_t>(len));
    const int span = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uchar* {
            return horizontal ? img.scanLine(l) + i : img.scanLine(i) + l;
        };
        for (int i = 0; i < len; ++i)
            line[std::size_t(i)] = *at(i);
        int sum = 0;
        // Positions beyond the ends repeat the edge pixel, so the sum always holds span values.
        for (int i = -radius; i <= radius; ++i)
            sum += line[std::size_t(std::clamp(i, 0, len - 1))];
        for (int i = 0; i < len; ++i) {
            *at(i) = uchar(sum / span);
            // Slides the window instead of summing it anew, which makes the cost independent of
            // the radius. With radius 1, going from pixel 0 to 1 adds pixel 2 and drops position
            // -1.
            sum += line[std::size_t(std::clamp(i + radius + 1, 0, len - 1))];
            sum -= line[std::size_t(std::clamp(i - radius, 0, len - 1))];
        }
    }
}
}  // namespace

QImage SoftShadow::mask(QSize shape, int radius, int blur)
{
    blur = std::max(0, blur);
    // Room for the blur on all sides: a 60 x 84 shape with blur 4 gives a 68 x 92 mask.
    QImage img(shape + QSize(2 * blur, 2 * blur), QImage::Format_Alpha8);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(blur, blur, shape.width(), shape.height()), radius, radius);
    }
    // Three box passes come close to a Gaussian of the blur's size.
    const int box = std::max(1, blur / 3);
    // Three passes spread the shape by 3 * box pixels, which stays within the margin from blur 3
    // upwards: blur 8 gives box 2 and a reach of 6.
    if (blur > 0) {
        for (int i = 0; i < 3; ++i) {
            boxBlur(img, box, true);
            boxBlur(img, box, false);
        }
    }
    return img;
}

void SoftShadow::paint(QPainter& p, const QRectF& shape, qreal radius, qreal blur, const QColor& color, qreal spread)
{
    const QRectF grown = shape.adjusted(-spread, -spread, spread, spread);
    const QSize size(std::max(1, qRound(grown.width())), std::max(1, qRound(grown.height())));
    const int b = std::max(0, qRound(blur));
    const int r = std::max(0, qRound(radius + spread));
    static QCache<QString, QImage> cache(kCacheImages);
    // The colour is keyed with its alpha, so each step of a fading shadow is a picture of its own.
    const QString key = QStringLiteral("%1x%2r%3b%4#%5").arg(size.width()).arg(size.height()).arg(r).arg(b).arg(color.rgba(), 8, 16);
    QImage picture;
    if (const QImage* cached = cache.object(key)) {
        picture = *cached;
    } else {
        const QImage alpha = mask(size, r, b);
        picture = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter cp(&picture);
        cp.fillRect(picture.rect(), color);
        // Keeps the flat colour only in proportion to the mask's alpha.
        cp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        cp.drawImage(0, 0, alpha);
        cp.end();
        // The cache owns the new image and may delete it later, so drawing uses the local copy.
        cache.insert(key, new QImage(picture));
    }
    // The target keeps its fractional position and size, so a moving shadow does not snap to whole
    // pixels.
    p.drawImage(QRectF(grown.left() - b, grown.top() - b, grown.width() + 2 * b, grown.height() + 2 * b), picture);
}

}  // namespace kv::games
