#include "cosmetics/AvatarCircle.h"

#include "core/pictures/PictureSet.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kv::cosmetics {

namespace {

// A person in a square of the given side: a head and the round of the shoulders below it.
void paintPerson(QPainter& p, const QRectF& square, const QColor& color)
{
    const double s = square.width();
    const QPointF c = square.center();
    QPainterPath person;
    person.addEllipse(QPointF(c.x(), square.top() + s * 0.30), s * 0.20, s * 0.20);
    QPainterPath body;
    const QRectF shoulders(square.left() + s * 0.14, square.top() + s * 0.56, s * 0.72, s * 0.72);
    body.moveTo(shoulders.left(), square.top() + s * 0.92);
    body.arcTo(shoulders, 180, -180);
    body.lineTo(shoulders.right(), square.top() + s * 0.92);
    body.closeSubpath();
    QPainterPath bottom;
    bottom.addRect(QRectF(square.left(), square.top(), s, s * 0.92));
    person.addPath(body.intersected(bottom));
    p.fillPath(person, color);
}

}  // namespace

AvatarCircle::AvatarCircle(core::DiskImageCache& cache, const QString& imageUrl, double radius,
                           std::optional<QColor> ring, QWidget* parent)
    : QWidget(parent), m_pictures(new core::PictureSet(cache, this)), m_radius(std::max(0.0, radius)),
      m_ring(std::move(ring))
{
    setObjectName(QStringLiteral("avatarCircle"));
    // A ring stands around the picture's circle: the disc of its colour is 2 wider on every side.
    const int side = static_cast<int>(std::ceil(2 * (m_radius + (m_ring ? kRingWidth : 0))));
    setFixedSize(side, side);
    connect(m_pictures, &core::PictureSet::changed, this, [this] {
        update();
        Q_EMIT pictureChanged();
    });
    setImageUrl(imageUrl);
}

void AvatarCircle::setImageUrl(const QString& url)
{
    m_url = url;
    m_pictures->setUrls({url});
    update();
}

QImage AvatarCircle::picture() const { return m_pictures->picture(m_url); }

bool AvatarCircle::isSettled() const { return m_pictures->isSettled(); }

QSize AvatarCircle::sizeHint() const { return size(); }

void AvatarCircle::paint(QPainter& p, const QRectF& square, const QImage& picture, bool hasUrl,
                         const std::optional<QColor>& ring)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF disc = ring ? square.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth) : square;
    if (ring) {
        QPainterPath outer;
        outer.addEllipse(square);
        p.fillPath(outer, *ring);
    }
    QPainterPath circle;
    circle.addEllipse(disc);
    p.fillPath(circle, QColor::fromRgba(kDisc));
    if (!hasUrl) {
        const double icon = disc.width() / 2 * 1.1;
        paintPerson(p, QRectF(disc.center().x() - icon / 2, disc.center().y() - icon / 2, icon, icon),
                    QColor::fromRgba(kPerson));
    } else if (!picture.isNull()) {
        // Cover: fill the disc, cropping the overflow evenly.
        const QSizeF target = QSizeF(picture.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF place(disc.center().x() - target.width() / 2, disc.center().y() - target.height() / 2,
                           target.width(), target.height());
        p.save();
        p.setClipPath(circle, Qt::IntersectClip);
        p.drawImage(place, picture);
        p.restore();
    }
    p.restore();
}

void AvatarCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double side = 2 * (m_radius + (m_ring ? kRingWidth : 0));
    paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), picture(), !m_url.isEmpty(), m_ring);
}

}  // namespace kv::cosmetics
