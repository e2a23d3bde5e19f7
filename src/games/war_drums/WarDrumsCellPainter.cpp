/*
 * Paints a cell in two steps: a background sprite taken from a cache, then the face drawn live on
 * top. The sprite does not depend on the face, so cells of the same look, size and pixel ratio
 * share one. The blur is costly and runs only when a hidden sprite is built. drawSprite() and
 * paint() must use the same margin(), or the background shifts away from its cell.
 */
#include "games/war_drums/WarDrumsCellPainter.h"

#include "games/war_drums/BoardCellFace.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kv::games {

namespace {
constexpr QRgb kHiddenTop = 0xFF243447;
constexpr QRgb kHiddenBottom = 0xFF141C28;
constexpr QRgb kHiddenBorder = 0xFF64B5F6;
constexpr QRgb kGlow = 0xFF2196F3;
constexpr QRgb kRevealedFill = 0xFF0B0E13;

// A box blur run three times, close to a Gaussian of the radius; on the alpha-premultiplied image.
void blur(QImage& img, int radius)
{
    if (radius <= 0)
        return;
    const int w = img.width();
    const int h = img.height();
    // Holds the untouched values of one row or column, because the results are written back in
    // place; sized for the longer side so it serves both directions.
    std::vector<QRgb> line(size_t(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 1; horizontal >= 0; --horizontal) {
            const int outer = horizontal ? h : w;
            const int inner = horizontal ? w : h;
            for (int o = 0; o < outer; ++o) {
                auto px = [&](int i) -> QRgb& {
                    return horizontal ? reinterpret_cast<QRgb*>(img.scanLine(o))[i]
                                      : reinterpret_cast<QRgb*>(img.scanLine(i))[o];
                };
                for (int i = 0; i < inner; ++i)
                    line[size_t(i)] = px(i);
                // Running sums of the window, so the cost per pixel does not grow with the radius.
                int sa = 0, sr = 0, sg = 0, sb = 0;
                const int span = 2 * radius + 1;
                // Starts before the first pixel to fill the window: with radius 2 the sums hold
                // pixels 0 to 2 when i reaches 0.
                for (int i = -radius - 1; i < inner; ++i) {
                    auto add = [&](int j, int sign) {
                        // Pixels beyond the edge count as transparent, yet the divisor stays at
                        // the full span, so the blur fades out towards the border.
                        if (j < 0 || j >= inner)
                            return;
                        const QRgb c = line[size_t(j)];
                        sa += sign * qAlpha(c);
                        sr += sign * qRed(c);
                        sg += sign * qGreen(c);
                        sb += sign * qBlue(c);
                    };
                    // After both calls the sums cover i - radius to i + radius.
                    add(i + radius, 1);
                    add(i - radius - 1, -1);
                    if (i >= 0)
                        px(i) = qRgba(sr / span, sg / span, sb / span, sa / span);
                }
            }
        }
    }
}
}  // namespace

// A side of 40 gives 14.
int WarDrumsCellPainter::margin(double d) { return int(std::ceil(std::max(10.0, d * 0.1 + 10))); }

QImage WarDrumsCellPainter::drawSprite(Look look, double d, qreal dpr)
{
    const int m = margin(d);
    // In device pixels: a side of 40 with margin 14 at ratio 1.5 gives 68 * 1.5 = 102.
    const int side = int(std::ceil((d + 2 * m) * dpr));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Set before any painter opens, so the drawing below uses logical coordinates at every pixel
    // ratio.
    img.setDevicePixelRatio(dpr);
    const QRectF cell(m, m, d, d);
    const double radius = 0.22 * d;
    QPainterPath shape;
    shape.addRoundedRect(cell, radius, radius);
    if (look == Look::hidden) {
        // Shadow and glow, blurred once here and never per frame.
        QImage halo(img.size(), QImage::Format_ARGB32_Premultiplied);
        halo.fill(Qt::transparent);
        halo.setDevicePixelRatio(dpr);
        {
            // The inner scope ends this painter before blur() writes to the pixels directly.
            QPainter h(&halo);
            h.setRenderHint(QPainter::Antialiasing);
            h.setPen(Qt::NoPen);
            h.setBrush(QColor(0, 0, 0, 128));
            h.drawPath(shape.translated(0, 3));
        }
        // blur() counts device pixels, so the radius scales with the ratio: 3 at ratio 1, 5 at
        // ratio 2. Three passes spread it up to three times as far, which the margin has to hold.
        blur(halo, int(std::round(5 * dpr / 2)));
        QImage glow(img.size(), QImage::Format_ARGB32_Premultiplied);
        glow.fill(Qt::transparent);
        glow.setDevicePixelRatio(dpr);
        {
            QPainter g(&glow);
            g.setRenderHint(QPainter::Antialiasing);
            QColor c = QColor::fromRgba(kGlow);
            c.setAlphaF(0.38);
            g.setPen(QPen(c, 1.0));
            g.setBrush(c);
            QPainterPath spread;
            spread.addRoundedRect(cell.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5, radius + 0.5);
            g.drawPath(spread);
        }
        blur(glow, int(std::round(8 * dpr / 2)));
        QPainter p(&img);
        // Shadow first, then glow, then the cell, which covers the middle of both.
        p.drawImage(QPointF(0, 0), halo);
        p.drawImage(QPointF(0, 0), glow);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(cell.topLeft(), cell.bottomLeft());
        fill.setColorAt(0, QColor::fromRgba(kHiddenTop));
        fill.setColorAt(1, QColor::fromRgba(kHiddenBottom));
        QColor border = QColor::fromRgba(kHiddenBorder);
        border.setAlphaF(0.55);
        p.setPen(QPen(border, 1.3));
        p.setBrush(fill);
        p.drawPath(shape);
    } else {
        // A revealed cell has no shadow or glow, only a flat fill and a faint border, but keeps
        // the same margin so paint() can place either look alike.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 13), 1.0));
        p.setBrush(QColor::fromRgba(kRevealedFill));
        p.drawPath(shape);
    }
    return img;
}

void WarDrumsCellPainter::paint(QPainter& p, const QRectF& cell, Look look, const BoardCellFace& face, qreal dpr)
{
    const double d = cell.width();
    // Written as a negation so that NaN is refused too; an empty rectangle also stops here.
    if (!(d > 0) || !std::isfinite(d))
        return;
    // Size and ratio are kept to hundredths, with the look in the lowest bit: side 40 at ratio 2
    // is 4000 << 16 with 400 below it, plus 1 when revealed. Sides closer than that can share a
    // sprite.
    const quint64 key = (quint64(std::lround(d * 100)) << 16) ^ (quint64(std::lround(dpr * 100)) << 1) ^
                        quint64(look == Look::revealed);
    auto it = m_sprites.find(key);
    if (it == m_sprites.end()) {
        // Sizes change with the window; keep only the current ones.
        if (m_sprites.size() > 8)
            m_sprites.clear();
        it = m_sprites.insert(key, drawSprite(look, d, dpr));
    }
    const int m = margin(d);
    // Moved back by the margin so that the cell inside the sprite falls on the given rectangle.
    p.drawImage(QPointF(cell.left() - m, cell.top() - m), *it);
    p.save();
    // Multiplied rather than set, so an opacity chosen by the caller still counts; restore()
    // brings it back.
    if (look == Look::revealed)
        p.setOpacity(p.opacity() * 0.3);
    QFont font = p.font();
    if (face.isNumber()) {
        font.setWeight(QFont::Black);
        // A pixel size must be above zero, hence the floor of 1 for tiny cells. For a side of 40 a
        // number gets 17 px and an emoji 21.
        font.setPixelSize(std::max(1, int(std::lround(0.42 * d))));
    } else {
        font.setPixelSize(std::max(1, int(std::lround(0.52 * d))));
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(cell, Qt::AlignCenter, face.text());
    p.restore();
}

}  // namespace kv::games
