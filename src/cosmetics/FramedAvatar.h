#pragma once

#include "core/feeds/FrameDesign.h"
#include "core/feeds/RoyalFrameMap.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace kv::core {
class DiskImageCache;
class PictureSet;
template <class T>
class Feed;
}  // namespace kv::core

namespace kv::cosmetics {

// One frame layer placed in the frame's box (c is half the box side).
struct PlacedFrameLayer {
    QRectF rect;            // the picture is stretched to fill it exactly
    double rotation = 0;    // degrees about the rect's centre, + clockwise
};
[[nodiscard]] PlacedFrameLayer placeFrameLayer(const core::FrameLayer& layer, double r, double c);

// Where a framed avatar's parts go, in the widget's own coordinates.
struct FramedAvatarGeometry {
    QSizeF widgetSize;   // what the widget takes
    QRectF footprint;    // the 2r x 2r square of the plain picture, or the whole box
    double boxSide = 0;  // E; 0 without a frame (the plain avatar)
    QPointF boxOrigin;   // where the box's top-left corner is drawn
    double boxScale = 1; // below 1 when the box is shrunk into the footprint

    [[nodiscard]] static FramedAvatarGeometry of(double r, const core::FrameDesign* design, bool fitInside,
                                                 bool allowOverflow);
};

// A member picture with its frame: the avatar at the centre of an E x E box (E = 2.08 r x the
// design's reach) and the design's layers over it, in z order, clipped to the box.
// fitInside shrinks the box into the plain picture's 2r x 2r; allowOverflow keeps it full size
// centred on that square. A widget cannot paint outside itself, so an overflowing one is E x E
// and footprint() tells its parent which square it stands for (placeFootprintAt moves it
// there). Unknown or empty designs draw the plain avatar; a layer picture that cannot be had
// is left out. It takes no pointer input: taps reach the views beneath, the overhang included.
class FramedAvatar final : public QWidget {
    Q_OBJECT
public:
    FramedAvatar(core::DiskImageCache& cache, const QString& imageUrl, std::optional<QColor> ring, double r,
                 std::optional<core::FrameDesign> design, bool fitInside, bool allowOverflow,
                 QWidget* parent = nullptr);

    // The slug form: a member's frame by its slug, looked up in the latest catalogue of the feed
    // and again whenever the catalogue changes. An unknown slug, or a design the catalogue no
    // longer has, draws the plain picture. The view keeps its own copy of the catalogue, so the
    // feed may go first.
    FramedAvatar(core::DiskImageCache& cache, const QString& imageUrl, std::optional<QColor> ring, double r,
                 core::Feed<core::RoyalFrameMap>& frames, const QString& slug, bool fitInside, bool allowOverflow,
                 QWidget* parent = nullptr);

    void setDesign(std::optional<core::FrameDesign> design);
    // Only in the slug form: another member's frame.
    void setFrameSlug(const QString& slug);
    [[nodiscard]] const QString& frameSlug() const { return m_slug; }
    [[nodiscard]] const core::FrameDesign* design() const { return m_design ? &*m_design : nullptr; }
    void setImageUrl(const QString& url);
    [[nodiscard]] const FramedAvatarGeometry& geometryPlan() const { return m_plan; }
    [[nodiscard]] QRectF footprint() const { return m_plan.footprint; }
    // Moves the widget so its footprint's top-left corner is at the point (parent coordinates).
    void placeFootprintAt(const QPoint& topLeft);
    [[nodiscard]] bool isSettled() const;
    [[nodiscard]] QSize sizeHint() const override { return size(); }

    // Paints the whole framed avatar by a plan, with whatever pictures are at hand.
    static void paint(QPainter& p, const FramedAvatarGeometry& plan, double r, const core::FrameDesign* design,
                      const QString& imageUrl, const std::optional<QColor>& ring, const core::PictureSet& pictures);

Q_SIGNALS:
    void picturesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    void applyCatalogue(const core::RoyalFrameMap& catalogue);

    core::PictureSet* m_pictures;
    QString m_url;
    std::optional<QColor> m_ring;
    double m_r;
    std::optional<core::FrameDesign> m_design;
    bool m_fitInside;
    bool m_allowOverflow;
    FramedAvatarGeometry m_plan;
    bool m_bySlug = false;
    QString m_slug;
    core::RoyalFrameMap m_catalogue;
};

}  // namespace kv::cosmetics
