/*
 * Paints the latest frame, from a track or handed straight to setFrame, centred on black. setTrack
 * drops the old connections, clears the picture and connects the new track. New frames only store
 * state and ask for a repaint, which paintEvent does later.
 */
#include "room/sfu/media/VideoView.h"

#include "room/sfu/Track.h"

#include <QPainter>

namespace kv::room::sfu::media {

VideoView::VideoView(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Track* VideoView::track() const
{
    return m_track;
}

void VideoView::setTrack(Track* track)
{
    if (track == m_track)
        return;
    QObject::disconnect(m_trackFrames);
    QObject::disconnect(m_trackGone);
    m_track = track;
    clear();
    if (!track)
        return;
    m_trackFrames = connect(track, &Track::videoFrame, this, &VideoView::setFrame);
    // A track that goes leaves an empty view, not its last frame.
    m_trackGone = connect(track, &QObject::destroyed, this, &VideoView::clear);
}

void VideoView::setFrame(const QImage& frame)
{
    if (frame.isNull())
        return;
    m_frame = frame;
    ++m_frames;
    update();
}

void VideoView::clear()
{
    m_frame = QImage();
    update();
}

QRect VideoView::frameRect() const
{
    if (m_frame.isNull() || width() <= 0 || height() <= 0)
        return {};
    // A 640x480 frame in a 1000x480 widget keeps its size and starts at x = (1000 - 640) / 2 =
    // 180.
    const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void VideoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(frameRect(), m_frame);
    }
}

}  // namespace kv::room::sfu::media
