/*
 * Paints one picture centred on black and loads it from the cache in the background, so the view
 * is plain black until the image arrives. It does not close or delete itself: the button and a
 * mouse release both call m_onClose.
 */
#include "profile/PictureViewer.h"

#include "core/async/Spawn.h"
#include "core/pictures/DiskImageCache.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace kv::profile {

PictureViewer::PictureViewer(core::DiskImageCache* pictures, QString url, std::function<void(QWidget*)> onClose,
                             QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("pictureViewer"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setText(QStringLiteral("✕"));
    close->move(12, 12);
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose(this);
    });
    if (!pictures)
        return;
    QPointer<PictureViewer> self(this);
    // The values are passed as arguments, not captured: the lambda object is gone after this
    // statement, while parameters live on in the coroutine.
    core::spawn([](QPointer<PictureViewer> self, core::DiskImageCache* cache, QString url) -> QCoro::Task<> {
        const std::optional<QImage> image = co_await cache->image(url);
        if (self && image) {
            self->m_image = *image;
            self->update();
        }
    }(self, pictures, m_url));
}

void PictureViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_image.isNull())
        return;
    // A 4000 x 3000 picture in a 1920 x 1080 view becomes 1440 x 1080, drawn from x = 240.
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
}

void PictureViewer::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing to the parent widget.
    event->accept();
}

void PictureViewer::mouseReleaseEvent(QMouseEvent*)
{
    if (m_onClose)
        m_onClose(this);
}

}  // namespace kv::profile
