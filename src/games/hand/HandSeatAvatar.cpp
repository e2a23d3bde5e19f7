/*
 * Paints a seat's round picture and loads the image in the background. The badge is chosen at
 * construction, so there is something to draw at once; a coroutine then passes the loaded image to
 * setPicture, which asks for a repaint. If the load throws, the badge simply remains.
 */
#include "games/hand/HandSeatAvatar.h"

#include "core/async/Spawn.h"
#include "core/pictures/DiskImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace kv::games {

namespace {
// The arguments are taken by value so they live in the coroutine across the await. The cache is a
// bare pointer and must outlive the load.
QCoro::Task<> loadPicture(QPointer<HandSeatAvatar> view, core::DiskImage image, core::DiskImageCache* cache)
{
    try {
        const QImage picture = co_await image.load(*cache);
        // The widget may be destroyed during the load; the QPointer is then null and the picture
        // is dropped.
        if (view)
            view->setPicture(picture);
    } catch (...) {
        // The initial stays.
    }
}
}  // namespace

HandSeatAvatar::HandSeatAvatar(const QString& name, bool isBot, std::optional<QString> pictureUrl, int size,
                               bool inTurn, core::DiskImageCache* images, QWidget* parent)
    : QWidget(parent), m_badge(badgeFor(name, isBot)), m_size(size), m_inTurn(inTurn)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!isBot && pictureUrl && !pictureUrl->isEmpty() && images)
        core::spawn(loadPicture(QPointer<HandSeatAvatar>(this), core::DiskImage{*pictureUrl}, images));
}

QString HandSeatAvatar::badgeFor(const QString& name, bool isBot)
{
    if (isBot)
        return QStringLiteral("🤖");
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("؟");
    // One user-perceived character at most: a surrogate pair stays whole.
    return trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? trimmed.left(2) : trimmed.left(1);
}

void HandSeatAvatar::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void HandSeatAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal ring = m_inTurn ? 2.0 : 1.5;
    // Half of the pen's width falls outside the ellipse, so the inset keeps the ring from being
    // cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(ring, ring, -ring, -ring);
    QPainterPath clip;
    clip.addEllipse(r);
    if (!m_picture.isNull()) {
        p.save();
        p.setClipPath(clip);
        // Fills the circle without distortion: for a 59 x 59 box, a 200 x 100 picture becomes 118
        // x 59, and centring it trims both sides equally.
        const QImage scaled = m_picture.scaled(r.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QPointF(r.center().x() - scaled.width() / 2.0, r.center().y() - scaled.height() / 2.0), scaled);
        // Lifts the clip before the ring is drawn, or the ring's outer half would be lost.
        p.restore();
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF2A2440));
        p.drawEllipse(r);
        QFont f = font();
        f.setPixelSize(std::max(8, int(0.42 * m_size)));
        f.setWeight(QFont::ExtraBold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, m_badge);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_inTurn ? QColor(0xFFFFC83D) : QColor(255, 255, 255, 61), ring));
    p.drawEllipse(r);
}

}  // namespace kv::games
