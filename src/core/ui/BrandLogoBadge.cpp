/*
 * Paints a round badge in layers from the back: a fading glow, a gold disc, then a slightly
 * smaller picture that leaves the gold visible as a ring. The picture is loaded once at
 * construction, and a null pixmap selects the plain disc.
 */
#include "core/ui/BrandLogoBadge.h"

#include "core/ui/SharedWidgetMetrics.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kv::core {

BrandLogoBadge::BrandLogoBadge(QWidget* parent) : BrandLogoBadge(QString::fromLatin1(kLogoPath), parent) {}

BrandLogoBadge::BrandLogoBadge(const QString& picturePath, QWidget* parent) : QWidget(parent), m_logo(picturePath)
{
    setObjectName(QStringLiteral("brandLogoBadge"));
    // The extra 12 leaves 6 on each side, just the reach of the glow beyond the ring.
    setFixedSize(SharedWidgetMetrics::kLogoSide + 12, SharedWidgetMetrics::kLogoSide + 12);
}

QSize BrandLogoBadge::sizeHint() const { return {SharedWidgetMetrics::kLogoSide + 12, SharedWidgetMetrics::kLogoSide + 12}; }

void BrandLogoBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF c = QRectF(rect()).center();
    const double r = SharedWidgetMetrics::kLogoSide / 2.0;

    QRadialGradient glow(c, r + 6);
    glow.setColorAt(0.75, QColor(142, 92, 255, 120));
    glow.setColorAt(1, QColor(142, 92, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r + 6, r + 6);

    // The same colour at both ends hides the seam where the sweep closes at the top.
    QConicalGradient gold(c, 90);
    gold.setColorAt(0, QColor::fromRgba(SharedWidgetMetrics::kGold1));
    gold.setColorAt(0.5, QColor::fromRgba(SharedWidgetMetrics::kGold3));
    gold.setColorAt(1, QColor::fromRgba(SharedWidgetMetrics::kGold1));
    p.setBrush(gold);
    p.drawEllipse(c, r, r);

    // A radius smaller by 2 decides the width of the gold ring.
    const double inner = r - 2;
    QPainterPath disc;
    disc.addEllipse(c, inner, inner);
    if (m_logo.isNull()) {
        p.fillPath(disc, QColor::fromRgba(SharedWidgetMetrics::kPurple));
        return;
    }
    p.setClipPath(disc);
    // The whole picture is stretched into the square around the disc, so one that is not square
    // gets distorted.
    p.drawPixmap(QRectF(c.x() - inner, c.y() - inner, inner * 2, inner * 2), m_logo, QRectF(m_logo.rect()));
}

}  // namespace kv::core
