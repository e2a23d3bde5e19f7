#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kv::room::sfu {
class Track;
}

namespace kv::room::sfu::media {

// Shows the latest frame of a video track, fitted inside the widget without cropping
// (bars where the shapes differ).
class VideoView final : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent = nullptr);

    // Shows the frames of a video track until it goes or another one is set; null: none.
    void setTrack(kv::room::sfu::Track* track);
    [[nodiscard]] kv::room::sfu::Track* track() const;
    void setFrame(const QImage& frame);
    void clear();
    [[nodiscard]] QImage frame() const { return m_frame; }
    [[nodiscard]] quint64 framesShown() const { return m_frames; }
    // Where the frame is drawn inside the widget.
    [[nodiscard]] QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<kv::room::sfu::Track> m_track;
    QMetaObject::Connection m_trackFrames;
    QMetaObject::Connection m_trackGone;
    QImage m_frame;
    quint64 m_frames = 0;
};

}  // namespace kv::room::sfu::media
