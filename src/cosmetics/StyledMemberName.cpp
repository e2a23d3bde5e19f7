/*
 * Draws a member's name in the look its params choose, and keeps a widget around that drawing. The
 * static functions measure and paint from params alone, so list delegates can use them without a
 * widget. For the support look the widget hands its whole area to an animated SupportShimmerName
 * child and paints nothing itself; for the other looks it has no child. setParams and resizeEvent
 * keep that child in step with the params and the size.
 */
#include "cosmetics/StyledMemberName.h"

#include "core/ui/NameCrownPainter.h"
#include "core/ui/SoftShadow.h"
#include "cosmetics/NameEmblem.h"
#include "cosmetics/NameRow.h"
#include "cosmetics/OrnamentCache.h"
#include "cosmetics/SupportShimmerName.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

namespace {
using Look = StyledNameParams::Look;

// textStyle gives 600 or 800; anything below 800 comes out as semi-bold, 700 included.
QFont::Weight weightOf(int css) { return css >= 800 ? QFont::ExtraBold : QFont::DemiBold; }
}  // namespace

StyledMemberName::StyledMemberName(StyledNameParams params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("styledMemberName"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rebuild();
}

void StyledMemberName::setParams(const StyledNameParams& params)
{
    // Equal params change nothing, so a running sweep is not restarted.
    if (params == m_params)
        return;
    // Compared before m_params is overwritten. Any difference in appearance or font size counts,
    // not just the period, since the child takes both in its constructor and rebuild hands an
    // existing child nothing but the name.
    const bool periodChanged = params.appearance.shimmerMs != m_params.appearance.shimmerMs ||
                               params.fontSize != m_params.fontSize || !(params.appearance == m_params.appearance);
    m_params = params;
    // A shimmer keeps its controller while only its name changes.
    if (m_shimmer && (m_params.look() != Look::supportShimmer || periodChanged)) {
        delete m_shimmer;
        m_shimmer = nullptr;
    }
    rebuild();
    updateGeometry();
    update();
}

// Creates the support look's child or renames it. It doesn't remove one, so setParams must delete
// a child that no longer fits before calling this.
void StyledMemberName::rebuild()
{
    if (m_params.look() != Look::supportShimmer)
        return;
    if (!m_shimmer) {
        m_shimmer = new SupportShimmerName(m_params.name, m_params.fontSize, m_params.appearance, this);
        m_shimmer->setGeometry(rect());
        // A child created after its parent became visible stays hidden until it is shown.
        m_shimmer->show();
    } else {
        m_shimmer->setName(m_params.name);
    }
}

QFont StyledMemberName::textFont(const QFont& base, const StyledNameParams& params)
{
    QFont f = base;
    // Rounded to whole pixels and kept at 1 or more, since Qt rejects a pixel size of 0: 0.4
    // rounds to 0 and becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(params.fontSize))));
    f.setWeight(weightOf(params.textStyle().weight));
    return f;
}

QSizeF StyledMemberName::emblemBox(double fontSize) { return NameEmblem::boxOf(0.92 * fontSize); }

// Each look is measured with the same font, ornament box and gap that paint uses; a change to one
// has to be made in the other. At font size 15 the royal gap is 0.28 * 15 = 4.2.
QSizeF StyledMemberName::naturalSize(const QFont& base, const StyledNameParams& params)
{
    switch (params.look()) {
    case Look::supportShimmer:
        return NameRow::naturalSize(params.name, SupportShimmerName::nameFont(base, params.fontSize),
                                    SupportShimmerName::badgeBox(params.fontSize),
                                    SupportShimmerName::gap(params.fontSize));
    case Look::royal:
        return NameRow::naturalSize(params.name, textFont(base, params), emblemBox(params.fontSize),
                                    emblemGap(params.fontSize));
    case Look::plain:
        break;
    }
    return NameRow::naturalSize(params.name, textFont(base, params), {}, 0);
}

QSize StyledMemberName::sizeHint() const
{
    const QSizeF s = naturalSize(font(), m_params);
    // Rounded up, as cutting off the fraction would leave the row less than it needs.
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

QSize StyledMemberName::minimumSizeHint() const
{
    StyledNameParams shortest = m_params;
    // Only the name is swapped, so the ornament and gap of the current look still count towards
    // the minimum.
    shortest.name = QStringLiteral("…");
    const QSizeF s = naturalSize(font(), shortest);
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

void StyledMemberName::paint(QPainter& p, const QRectF& rect, const StyledNameParams& params, double t, bool centred)
{
    if (params.look() == Look::supportShimmer) {
        SupportShimmerName::paint(p, rect, params.name, params.fontSize, params.appearance, t, centred);
        return;
    }
    const bool royal = params.look() == Look::royal;
    const QFont font = textFont(p.font(), params);
    const QSizeF ornament = royal ? emblemBox(params.fontSize) : QSizeF();
    const NameRow row = NameRow::of(params.name, font, ornament, royal ? emblemGap(params.fontSize) : 0, rect,
                                    p.layoutDirection(), centred);
    const StyledNameParams::TextStyle style = params.textStyle();
    // Delegates share their painter, so the hint, font and pen set below must not leak into what
    // they draw next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (royal)
        OrnamentCache::draw(p, row.ornament, OrnamentCache::Kind::nameCrown);
    // With no name or no room for it the ornament is still drawn, alone.
    if (!row.shown.isEmpty() && row.text.width() > 0) {
        p.setFont(font);
        if (style.shadowColor) {
            const QFontMetricsF fm(font);
            core::blurredText(p, QPointF(row.text.left(), row.text.top() + fm.ascent() + style.shadowDy), font,
                              row.shown, *style.shadowColor, core::sigmaOfBlur(style.shadowBlur));
        }
        p.setPen(style.color);
        p.drawText(row.text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, row.shown);
    }
    p.restore();
}

void StyledMemberName::paintEvent(QPaintEvent*)
{
    if (m_shimmer)
        return;  // the shimmering child draws it all
    QPainter p(this);
    p.setFont(font());
    paint(p, QRectF(rect()), m_params, 0);
}

void StyledMemberName::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_shimmer)
        m_shimmer->setGeometry(rect());
}

}  // namespace kv::cosmetics
