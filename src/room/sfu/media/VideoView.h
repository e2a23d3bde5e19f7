#pragma once

#include <QImage>
#include <QWidget>

namespace kv::room::sfu::media {

// Shows the latest frame of a video track, fitted inside the widget without cropping
// (bars where the shapes differ).
class VideoView final : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    void clear();
    [[nodiscard]] QImage frame() const { return m_frame; }
    [[nodiscard]] quint64 framesShown() const { return m_frames; }
    // Where the frame is drawn inside the widget.
    [[nodiscard]] QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    quint64 m_frames = 0;
};

}  // namespace kv::room::sfu::media
