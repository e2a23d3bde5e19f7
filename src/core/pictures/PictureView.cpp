/*
 * Shows one picture by URL. setUrl moves the view through its states, from the cache's memory or
 * through a spawned load, and paintEvent draws whatever state and picture are current. A
 * generation counter ties each load to the setUrl call that started it, so a late result cannot
 * overwrite a newer choice.
 */
#include "core/pictures/PictureView.h"

#include "core/pictures/DiskImage.h"
#include "core/pictures/DiskImageCache.h"
#include "core/async/Spawn.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace kv::core {

PictureView::PictureView(DiskImageCache& cache, QWidget* parent) : QWidget(parent), m_cache(cache)
{
    setObjectName(QStringLiteral("pictureView"));
}

void PictureView::setCircular(bool circular)
{
    m_circular = circular;
    update();
}

void PictureView::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

void PictureView::setUrl(const QString& url)
{
    // Setting the same URL again does nothing, except after a failure, where it starts a new
    // attempt.
    if (url == m_url && m_state != State::failed)
        return;
    m_url = url;
    m_picture = QImage();
    // Raised before the early returns too, so an empty URL or a memory hit also outdates a running
    // load. With A, B, A set in turn, the first load of A carries 1 while the view is at 3, and
    // its result is dropped although the URL matches.
    const quint64 generation = ++m_generation;
    if (url.isEmpty()) {
        setState(State::empty);
        return;
    }
    if (const auto hit = m_cache.cachedImage(url)) {
        m_picture = *hit;
        setState(State::shown);
        return;
    }
    setState(State::loading);
    QPointer<PictureView> self(this);
    QPointer<DiskImageCache> cache(&m_cache);
    const DiskImage key{url};
    // State goes in as parameters, which are copied into the coroutine frame; captures would die
    // with the temporary lambda at the first suspension.
    spawn([](QPointer<PictureView> self, QPointer<DiskImageCache> cache, DiskImage key,
             quint64 generation) -> QCoro::Task<> {
        if (!cache)
            co_return;
        QImage picture;
        bool ok = true;
        try {
            picture = co_await key.load(*cache);
        } catch (...) {
            ok = false;
        }
        // The view may be gone, or showing another URL by now: then this result is dropped.
        if (!self || self->m_generation != generation)
            co_return;
        if (ok) {
            self->m_picture = picture;
            self->setState(State::shown);
        } else {
            self->setState(State::failed);
        }
    }(self, cache, key, generation));
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    QPainterPath shape;
    if (m_circular)
        shape.addEllipse(r);
    else
        shape.addRect(r);
    p.setClipPath(shape);
    if (m_state != State::shown || m_picture.isNull()) {
        p.fillPath(shape, m_state == State::failed ? QColor(0x3A, 0x1F, 0x2E) : QColor(0x24, 0x1C, 0x3A));
        return;
    }
    // Cover: scale to fill and crop the overflow evenly.
    const QSizeF target = QSizeF(m_picture.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
    // A 200x100 picture in a 100x100 view keeps its size and starts at x = -50, losing 50 at each
    // side.
    const QRectF place((r.width() - target.width()) / 2, (r.height() - target.height()) / 2, target.width(),
                       target.height());
    p.drawImage(place, m_picture);
}

}  // namespace kv::core
