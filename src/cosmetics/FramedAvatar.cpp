/*
 * Draws a round picture with layered frame artwork over it. A new design or picture URL ends in
 * relayout(), which recomputes the geometry plan, fixes the widget's size and asks the picture set
 * for the URLs; paintEvent() then only reads that plan. The slug form first turns the slug into a
 * design from its own copy of the catalogue and joins the same path. A picture that changes later
 * just triggers a repaint, since sizes depend on radius and design, not on images.
 */
#include "cosmetics/FramedAvatar.h"

#include "core/feeds/Feed.h"
#include "core/pictures/PictureSet.h"
#include "cosmetics/AvatarCircle.h"

#include <QPainter>

#include <cmath>

namespace kv::cosmetics {

namespace {
// A design without layers counts as no frame, in sizing, loading and painting alike.
bool hasLayers(const core::FrameDesign* design) { return design && !design->layers().isEmpty(); }
}  // namespace

PlacedFrameLayer placeFrameLayer(const core::FrameLayer& layer, double r, double c)
{
    // Sizes count in picture diameters, offsets in radii: with r = 20, c = 50, scale 1, scaleX 1.2
    // and dx 0.5 the width is 48 and the left edge 0.5 * 20 + 50 - 24 = 36.
    const double w = layer.scaleX * layer.scale * 2 * r;
    const double h = layer.scale * layer.scaleY * 2 * r;
    PlacedFrameLayer placed;
    // A negative scale would give a negative size; the picture is then simply not drawn.
    placed.rect = QRectF(layer.dx * r + c - w / 2, c + layer.dy * r - h / 2, w, h);
    placed.rotation = layer.rotation;
    return placed;
}

FramedAvatarGeometry FramedAvatarGeometry::of(double r, const core::FrameDesign* design, bool fitInside,
                                              bool allowOverflow)
{
    FramedAvatarGeometry g;
    const double side = 2 * r;
    if (!hasLayers(design)) {
        g.widgetSize = QSizeF(side, side);
        g.footprint = QRectF(0, 0, side, side);
        return g;
    }
    // For r = 20 an extent of 1.5 gives 1.5 * 1.04 * 40 = 62.4. Fitted inside, the box is then
    // scaled by 40 / 62.4, about 0.64; overflowing, its footprint starts 11.2 in from the corner.
    const double e = design->extent() * 1.04 * side;
    g.boxSide = e;
    // Tested first, so fitInside wins when both flags are set.
    if (fitInside) {
        g.widgetSize = QSizeF(side, side);
        g.footprint = QRectF(0, 0, side, side);
        g.boxScale = side / e;
    } else if (allowOverflow) {
        g.widgetSize = QSizeF(e, e);
        g.footprint = QRectF((e - side) / 2, (e - side) / 2, side, side);
    } else {
        g.widgetSize = QSizeF(e, e);
        g.footprint = QRectF(0, 0, e, e);
    }
    return g;
}

FramedAvatar::FramedAvatar(core::DiskImageCache& cache, const QString& imageUrl, std::optional<QColor> ring,
                           double r, std::optional<core::FrameDesign> design, bool fitInside, bool allowOverflow,
                           QWidget* parent)
    : QWidget(parent), m_pictures(new core::PictureSet(cache, this)), m_url(imageUrl), m_ring(std::move(ring)),
      m_r(std::max(0.0, r)), m_design(std::move(design)), m_fitInside(fitInside), m_allowOverflow(allowOverflow)
{
    setObjectName(QStringLiteral("framedAvatar"));
    // Frames reach over their neighbours: taps go to whatever is beneath (the tile, the bubble).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_pictures, &core::PictureSet::changed, this, [this] {
        update();
        Q_EMIT picturesChanged();
    });
    relayout();
}

FramedAvatar::FramedAvatar(core::DiskImageCache& cache, const QString& imageUrl, std::optional<QColor> ring,
                           double r, core::Feed<core::RoyalFrameMap>& frames, const QString& slug, bool fitInside,
                           bool allowOverflow, QWidget* parent)
    : FramedAvatar(cache, imageUrl, std::move(ring), r, std::nullopt, fitInside, allowOverflow, parent)
{
    m_bySlug = true;
    m_slug = slug;
    frames.onChanged(this, [this](const core::RoyalFrameMap& catalogue) { applyCatalogue(catalogue); });
    // Shows the frame from the feed's present value at once, without waiting for the next change.
    applyCatalogue(frames.value());
}

void FramedAvatar::applyCatalogue(const core::RoyalFrameMap& catalogue)
{
    m_catalogue = catalogue;
    // Looked up in the member copy, so after the assignment. The design is then copied out, and
    // m_design stays valid when the catalogue is replaced.
    const core::FrameDesign* found = m_slug.isEmpty() ? nullptr : m_catalogue.find(m_slug);
    std::optional<core::FrameDesign> next = found ? std::optional<core::FrameDesign>(*found) : std::nullopt;
    // A catalogue change that leaves this design as it was causes no relayout.
    if (next == m_design)
        return;
    setDesign(std::move(next));
}

void FramedAvatar::setFrameSlug(const QString& slug)
{
    // Ignored in the design form, which has no catalogue to look in.
    if (!m_bySlug || slug == m_slug)
        return;
    m_slug = slug;
    applyCatalogue(m_catalogue);
}

void FramedAvatar::setDesign(std::optional<core::FrameDesign> design)
{
    m_design = std::move(design);
    relayout();
}

void FramedAvatar::setImageUrl(const QString& url)
{
    m_url = url;
    relayout();
}

void FramedAvatar::relayout()
{
    const core::FrameDesign* design = m_design ? &*m_design : nullptr;
    m_plan = FramedAvatarGeometry::of(m_r, design, m_fitInside, m_allowOverflow);
    // Rounded up so that a fractional box isn't cut: 62.4 takes 63 pixels.
    setFixedSize(static_cast<int>(std::ceil(m_plan.widgetSize.width())),
                 static_cast<int>(std::ceil(m_plan.widgetSize.height())));
    QStringList urls{m_url};
    if (hasLayers(design)) {
        for (const core::FrameLayer& layer : design->layers())
            urls.append(layer.imageUrl);
    }
    m_pictures->setUrls(urls);
    update();
}

void FramedAvatar::placeFootprintAt(const QPoint& topLeft)
{
    // The offset is rounded to whole pixels: 11.2 puts the widget 11 left of and above the target.
    move(topLeft - m_plan.footprint.topLeft().toPoint());
}

bool FramedAvatar::isSettled() const { return m_pictures->isSettled(); }

// The plan must come from FramedAvatarGeometry::of() with the same r and design, because the box
// side from the plan and the layers' places from r are combined here.
void FramedAvatar::paint(QPainter& p, const FramedAvatarGeometry& plan, double r, const core::FrameDesign* design,
                         const QString& imageUrl, const std::optional<QColor>& ring, const core::PictureSet& pictures)
{
    const QImage avatar = pictures.picture(imageUrl);
    if (!hasLayers(design)) {
        AvatarCircle::paint(p, plan.footprint, avatar, !imageUrl.isEmpty(), ring);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(plan.boxOrigin);
    p.scale(plan.boxScale, plan.boxScale);
    const double e = plan.boxSide;
    const double c = e / 2;
    // Intersecting keeps a clip the caller has already set.
    p.setClipRect(QRectF(0, 0, e, e), Qt::IntersectClip);
    AvatarCircle::paint(p, QRectF(c - r, c - r, 2 * r, 2 * r), avatar, !imageUrl.isEmpty(), ring);
    // Every layer paints over the picture, whatever its z.
    for (const core::FrameLayer& layer : design->layers()) {
        const QImage picture = pictures.picture(layer.imageUrl);
        const PlacedFrameLayer placed = placeFrameLayer(layer, r, c);
        if (picture.isNull() || placed.rect.width() <= 0 || placed.rect.height() <= 0)
            continue;
        // Saved per layer, so that one layer's rotation doesn't carry over to the next.
        p.save();
        if (layer.rotation != 0) {
            // Moves the origin to the layer's centre and back around the turn; otherwise it would
            // swing about the box's corner.
            p.translate(placed.rect.center());
            p.rotate(layer.rotation);
            p.translate(-placed.rect.center());
        }
        p.drawImage(placed.rect, picture);
        p.restore();
    }
    p.restore();
}

void FramedAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, m_plan, m_r, m_design ? &*m_design : nullptr, m_url, m_ring, *m_pictures);
}

}  // namespace kv::cosmetics
