/*
 * Draws a menu row entirely by hand on top of QAbstractButton, which supplies the click handling.
 * The constructor turns the palette index into a colour once, and paintEvent derives the shadow,
 * gradient and edge from that stored colour. The widget is taller than the visible tile by a
 * margin above and below; paintEvent trims these margins first and measures everything else from
 * the trimmed rectangle. Each horizontal position has a right-to-left twin, so a change to one
 * side needs the same change in the other.
 */
#include "core/ui/GradientMenuTile.h"

#include "core/ui/SharedWidgetMetrics.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace kv::core {

namespace {
// Blends channel by channel: amount 0 gives base, 1 gives c, and 0.18 moves each channel 18
// percent of the way. The result is opaque, whatever alpha the inputs carry.
QColor mix(const QColor& base, const QColor& c, double amount)
{
    return QColor::fromRgbF(base.redF() + (c.redF() - base.redF()) * amount,
                            base.greenF() + (c.greenF() - base.greenF()) * amount,
                            base.blueF() + (c.blueF() - base.blueF()) * amount);
}
}  // namespace

GradientMenuTile::GradientMenuTile(int paletteIndex, QIcon icon, QString title, QString subtitle,
                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      m_color(paletteColor(paletteIndex)),
      m_icon(std::move(icon)),
      m_title(std::move(title)),
      m_subtitle(std::move(subtitle))
{
    setObjectName(QStringLiteral("gradientMenuTile"));
    setFixedHeight(SharedWidgetMetrics::kTileHeight + 2 * SharedWidgetMetrics::kTileMarginY);
    setCursor(Qt::PointingHandCursor);
    // The title is painted and never set as the button's text, so a screen reader gets it from
    // here.
    setAccessibleName(m_title);
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
}

// Any index is valid, because it wraps round the six colours. Index 7 gives entry 1; index -1
// gives entry 5, since the C++ remainder of -1 is -1 and the added n brings it back into range
// before the second remainder.
QColor GradientMenuTile::paletteColor(int index)
{
    static const std::array<QRgb, 6> palette{0xFF8E5CFF, 0xFF3FA9F5, 0xFF2EC4B6, 0xFFF5B942, 0xFFFF6B8B, 0xFF7ED957};
    const auto n = static_cast<int>(palette.size());
    return QColor::fromRgba(palette[static_cast<std::size_t>(((index % n) + n) % n)]);
}

QSize GradientMenuTile::sizeHint() const
{
    return {360, SharedWidgetMetrics::kTileHeight + 2 * SharedWidgetMetrics::kTileMarginY};
}

void GradientMenuTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(SharedWidgetMetrics::kTileMarginX, SharedWidgetMetrics::kTileMarginY,
                                                -SharedWidgetMetrics::kTileMarginX, -SharedWidgetMetrics::kTileMarginY);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor base = QColor::fromRgba(SharedWidgetMetrics::kTileBase);

    // Soft shadow in the tile's colour.
    QColor shadow = m_color;
    shadow.setAlphaF(0.28 * 0.35);
    // Three faint rounded rectangles, the largest first and all shifted 2 down. Where they overlap
    // their alpha adds up, so the shadow is strongest next to the tile and fades outwards.
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(tile.adjusted(-i, -i + 2, i, i + 2), 18 + i, 18 + i);
    }

    // The start and end points swap in right-to-left text, so the darker end of the blend stays
    // under the icon.
    QLinearGradient g(rtl ? tile.topRight() : tile.topLeft(), rtl ? tile.topLeft() : tile.topRight());
    g.setColorAt(0, mix(base, m_color, 0.18));
    g.setColorAt(0.55, mix(base, m_color, 0.62));
    g.setColorAt(1, mix(base, m_color, 0.80));
    QColor edge = m_color;
    edge.setAlphaF(0.55);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(tile, 18, 18);

    const int iconSide = SharedWidgetMetrics::kTileIcon;
    const double iconX = rtl ? tile.right() - SharedWidgetMetrics::kTileStartInset - iconSide
                             : tile.left() + SharedWidgetMetrics::kTileStartInset;
    const QRect iconRect(int(iconX), int(tile.center().y() - iconSide / 2.0), iconSide, iconSide);
    if (!m_icon.isNull())
        m_icon.paint(&p, iconRect);

    // Chevron at the end edge, pointing where reading goes.
    const double cx = rtl ? tile.left() + SharedWidgetMetrics::kTileEndInset + 4 : tile.right() - SharedWidgetMetrics::kTileEndInset - 4;
    const double cy = tile.center().y();
    // d flips the horizontal offsets: the tip lies 3 beyond cx in the reading direction and the
    // two arms begin 4 behind it.
    const double d = rtl ? -1.0 : 1.0;
    QPainterPath chevron;
    chevron.moveTo(cx - d * 4, cy - 7);
    chevron.lineTo(cx + d * 3, cy);
    chevron.lineTo(cx - d * 4, cy + 7);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);

    // Title and subtitle between the icon and the chevron (painted as plain text).
    const double textStart = SharedWidgetMetrics::kTileStartInset + iconSide + 14;
    const double textEnd = SharedWidgetMetrics::kTileEndInset + 20;
    // The wider inset belongs to the icon side and the narrower one to the chevron side, so the
    // two change places in right-to-left text.
    QRectF textArea = tile.adjusted(rtl ? textEnd : textStart, 0, rtl ? -textStart : -textEnd, 0);
    QFont titleFont = font();
    titleFont.setPixelSize(SharedWidgetMetrics::kTileTitle);
    titleFont.setBold(true);
    QFont subFont = font();
    // This size is in points, unlike the title's pixels, so it follows the screen's logical
    // resolution; at 96 dpi the factor 0.75 makes one unit equal one pixel.
    subFont.setPointSizeF(SharedWidgetMetrics::kTileSubtitle * 0.75);
    const QFontMetricsF tm(titleFont);
    const QFontMetricsF sm(subFont);
    // Title and subtitle are centred as one block. The 2 here is the gap added again before the
    // subtitle is drawn, so both places must change together; without a subtitle the title alone
    // is centred.
    const double blockH = tm.height() + (m_subtitle.isEmpty() ? 0 : sm.height() + 2);
    double y = tile.center().y() - blockH / 2;
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(textArea.left(), y, textArea.width(), tm.height()), align,
               tm.elidedText(m_title, Qt::ElideRight, textArea.width()));
    if (!m_subtitle.isEmpty()) {
        y += tm.height() + 2;
        p.setFont(subFont);
        p.setPen(QColor(255, 255, 255, 153));
        p.drawText(QRectF(textArea.left(), y, textArea.width(), sm.height()), align,
                   sm.elidedText(m_subtitle, Qt::ElideRight, textArea.width()));
    }
}

}  // namespace kv::core
