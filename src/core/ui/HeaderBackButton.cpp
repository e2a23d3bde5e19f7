/*
 * Paints a square button whose colours follow the page behind it and whose arrow follows the
 * layout direction. One ink colour, chosen on each paint, serves both edge and fill; the button's
 * state changes their alpha and the edge width. Clicks come from QAbstractButton and go to the
 * callback given at construction, if there is one.
 */
#include "core/ui/HeaderBackButton.h"

#include "core/ui/SharedWidgetMetrics.h"

#include <QPainter>
#include <QPainterPath>

namespace kv::core {

HeaderBackButton::HeaderBackButton(std::function<void()> onBack, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("headerBackButton"));
    setFixedSize(SharedWidgetMetrics::kBackButton, SharedWidgetMetrics::kBackButton);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint when the pointer enters or leaves; paintEvent reads underMouse and would
    // otherwise show an old hover state.
    setAttribute(Qt::WA_Hover);
    if (onBack)
        connect(this, &QAbstractButton::clicked, this, [onBack] { onBack(); });
}

// Reads a dynamic property of this button itself, not of its parent. While the property is unset
// the result is false, and the palette alone decides.
bool HeaderBackButton::parentPaintsDark() const { return property("darkBackdrop").toBool(); }

QSize HeaderBackButton::sizeHint() const { return {SharedWidgetMetrics::kBackButton, SharedWidgetMetrics::kBackButton}; }

void HeaderBackButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // On a light page the faint white square and the pale arrow would vanish: ink instead.
    const bool darkPage = palette().color(QPalette::Window).lightness() < 128 || parentPaintsDark();
    const QColor ink = darkPage ? QColor(255, 255, 255) : QColor::fromRgba(SharedWidgetMetrics::kPurple);
    QColor edge = ink;
    // Pressed wins over hover and focus. Focus alone strengthens the edge but not the fill.
    edge.setAlpha(isDown() ? 90 : underMouse() || hasFocus() ? 70 : 31);
    QColor fill = ink;
    fill.setAlpha(isDown() ? 40 : underMouse() ? 26 : 13);
    p.setPen(QPen(edge, hasFocus() ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 12, 12);

    // Back points to the start edge: left in left-to-right text, right in right-to-left text.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double s = SharedWidgetMetrics::kBackIcon;
    const QPointF c = r.center();
    // dir is the sign of the arrow's direction on the x axis. All offsets are fractions of the
    // icon size, so the arrow scales with it: the shaft runs from -0.32 to +0.32 of s along dir.
    const double dir = rtl ? 1.0 : -1.0;
    QPainterPath arrow;
    arrow.moveTo(c.x() - dir * s * 0.32, c.y());
    arrow.lineTo(c.x() + dir * s * 0.32, c.y());
    arrow.moveTo(c.x() + dir * s * 0.05, c.y() - s * 0.27);
    arrow.lineTo(c.x() + dir * s * 0.32, c.y());
    arrow.lineTo(c.x() + dir * s * 0.05, c.y() + s * 0.27);
    p.setPen(QPen(darkPage ? QColor::fromRgba(SharedWidgetMetrics::kLavender) : ink, 2.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
}

}  // namespace kv::core
