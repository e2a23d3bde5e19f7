/*
 * Paints a round logo in three layers from back to front: a violet glow, a gold disc and the
 * clipped picture, so each layer leaves only its rim visible. The fixed size and the size hint
 * both reserve space for the glow.
 */
#include "core/BrandLogoBadge.h"

#include "core/PieceMetrics.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kv::core {

BrandLogoBadge::BrandLogoBadge(QWidget* parent)
    : QWidget(parent), m_logo(QStringLiteral(":/assets/brand/logo.png"))
{
    setObjectName(QStringLiteral("brandLogoBadge"));
    // The extra 12 is 6 px of glow on each side of the logo.
    setFixedSize(PieceMetrics::kLogoSide + 12, PieceMetrics::kLogoSide + 12);
}

QSize BrandLogoBadge::sizeHint() const { return {PieceMetrics::kLogoSide + 12, PieceMetrics::kLogoSide + 12}; }

void BrandLogoBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF c = QRectF(rect()).center();
    const double r = PieceMetrics::kLogoSide / 2.0;

    QRadialGradient glow(c, r + 6);
    glow.setColorAt(0.75, QColor(142, 92, 255, 120));
    glow.setColorAt(1, QColor(142, 92, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r + 6, r + 6);

    // Starts at the top; the same gold at 0 and 1 closes the sweep without a seam.
    QConicalGradient gold(c, 90);
    gold.setColorAt(0, QColor::fromRgba(PieceMetrics::kGold1));
    gold.setColorAt(0.5, QColor::fromRgba(PieceMetrics::kGold3));
    gold.setColorAt(1, QColor::fromRgba(PieceMetrics::kGold1));
    p.setBrush(gold);
    p.drawEllipse(c, r, r);

    // Leaves a 2 px gold ring around the picture.
    const double inner = r - 2;
    QPainterPath disc;
    disc.addEllipse(c, inner, inner);
    // When the resource did not load, a plain purple disc takes the picture's place.
    if (m_logo.isNull()) {
        p.fillPath(disc, QColor::fromRgba(PieceMetrics::kPurple));
        return;
    }
    p.setClipPath(disc);
    p.drawPixmap(QRectF(c.x() - inner, c.y() - inner, inner * 2, inner * 2), m_logo, QRectF(m_logo.rect()));
}

}  // namespace kv::core
