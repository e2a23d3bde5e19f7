/*
 * Turns encoded picture bytes into a pannable, zoomable scene under a bar with a back button.
 * open() builds the overlay, and the constructor decodes the picture and makes the widgets; the
 * result is dropped if decoding failed, otherwise sized to the window and shown. Wheel and key
 * input reach eventFilter(), go through setZoom() and end in fit(), which derives the view's scale
 * from the viewport size and m_zoom. Resizes also end in fit(), so the zoom stays relative to the
 * fitted size and not to the picture's pixels.
 */
#include "chat/ImageViewer.h"

#include "chat/ChatLook.h"
#include "chat/ChatPictureReader.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kv::chat {

namespace {
constexpr int kBarHeight = 56;

// Drawn on 48 device pixels at ratio 2, so the coordinates below run from 0 to 24. Mirroring moves
// the origin to the right edge and flips x: the tip at x = 5 lands at 19.
QPixmap backArrow(bool mirrored)
{
    QPixmap pm(24 * 2, 24 * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (mirrored) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPen pen(Qt::white, 2.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
    p.drawLine(QPointF(5, 12), QPointF(11, 6));
    p.drawLine(QPointF(5, 12), QPointF(11, 18));
    return pm;
}
}  // namespace

QImage ImageViewer::decodeForViewer(const QByteArray& bytes)
{
    const int cap = ChatLook::kViewerMaxSide;
    // The lambda maps the full size to one within the cap and keeps the proportions: with a cap of
    // 4096, 8192x2048 becomes 4096x1024.
    QImage img = readChatPicture(bytes, [cap](QSize full) {
        return full.width() > cap || full.height() > cap ? full.scaled(cap, cap, Qt::KeepAspectRatio) : full;
    });
    // Holds the cap even when the reader returns a larger image than the size asked for. A null
    // image passes through for the caller to test.
    if (!img.isNull() && (img.width() > cap || img.height() > cap))
        img = img.scaled(cap, cap, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

ImageViewer* ImageViewer::open(QWidget& window, const QByteArray& bytes)
{
    auto* v = new ImageViewer(window, bytes);
    // The constructor cannot return a failure, so the decoded picture is tested here. The overlay
    // has not been shown yet and is deleted directly, not through close().
    if (v->m_picture.isNull()) {
        delete v;
        return nullptr;
    }
    v->setGeometry(window.rect());
    v->show();
    v->raise();
    v->fit();
    return v;
}

ImageViewer::ImageViewer(QWidget& window, const QByteArray& bytes) : core::ModalOverlay(&window)
{
    setObjectName(QStringLiteral("imageViewer"));
    setModalKey(QStringLiteral("imageViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Resizes of the window reach eventFilter() this way, which keeps the overlay covering it.
    window.installEventFilter(this);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("imageViewerBar"));
    bar->setFixedHeight(kBarHeight);
    bar->setAutoFillBackground(true);
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("imageViewerBack"));
    m_back->setAutoRaise(true);
    m_back->setIcon(QIcon(backArrow(layoutDirection() == Qt::RightToLeft)));
    m_back->setIconSize(QSize(24, 24));
    m_back->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    connect(m_back, &QToolButton::clicked, this, &QWidget::close);
    markCancel(m_back);
    row->addWidget(m_back);
    row->addStretch(1);
    col->addWidget(bar);

    m_view = new QGraphicsView(this);
    m_view->setObjectName(QStringLiteral("imageViewerView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(Qt::black);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Zooming keeps the point under the cursor in place where there is room to scroll.
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setRenderHint(QPainter::SmoothPixmapTransform);
    // Wheel events arrive at the viewport, not at the view, so the filter has to sit there.
    m_view->viewport()->installEventFilter(this);
    auto* scene = new QGraphicsScene(m_view);
    m_picture = decodeForViewer(bytes);
    m_item = scene->addPixmap(QPixmap::fromImage(m_picture));
    m_item->setTransformationMode(Qt::SmoothTransformation);
    // The scene ends at the picture's edges, so dragging cannot pan past them.
    scene->setSceneRect(m_item->boundingRect());
    m_view->setScene(scene);
    col->addWidget(m_view, 1);
}

// The scale is the smaller of the two side ratios times the zoom: a 4000x2000 picture in a
// 1000x800 viewport gives min(0.25, 0.4) = 0.25, and 0.5 at zoom 2. Small pictures are enlarged by
// the same rule.
void ImageViewer::fit()
{
    if (!m_view || m_picture.isNull())
        return;
    const QSizeF area = m_view->viewport()->size();
    if (area.isEmpty())
        return;
    const double base = std::min(area.width() / m_picture.width(), area.height() / m_picture.height());
    // scale() multiplies the current transform, so without the reset repeated calls would
    // compound.
    m_view->resetTransform();
    m_view->scale(base * m_zoom, base * m_zoom);
    // Centring only at the fitted size leaves the user's pan alone while zoomed in. The exact
    // comparison works because setZoom() clamps to exactly 1.0.
    if (m_zoom == 1)
        m_view->centerOn(m_item);
}

void ImageViewer::setZoom(double zoom)
{
    const double z = std::clamp(zoom, 1.0, ChatLook::kViewerMaxZoom);
    if (z == m_zoom)
        return;
    m_zoom = z;
    fit();
}

void ImageViewer::resizeEvent(QResizeEvent* event)
{
    core::ModalOverlay::resizeEvent(event);
    fit();
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(event);
        // One usual wheel notch of 120 gives a factor of about 1.2, and the opposite notch undoes
        // it. A purely horizontal turn has y = 0 and changes nothing.
        setZoom(m_zoom * std::pow(1.0015, w->angleDelta().y()));
        // Consumed, or the view would scroll as well.
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == this || watched == m_view)) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Equal) {
            setZoom(m_zoom * 1.25);
            return true;
        }
        if (k->key() == Qt::Key_Minus) {
            setZoom(m_zoom / 1.25);
            return true;
        }
    }
    return core::ModalOverlay::eventFilter(watched, event);
}

}  // namespace kv::chat
