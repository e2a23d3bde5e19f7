#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace kv::chat {

class VectorAnimation;

// Plays one animation file fitted inside its box, once from frame 0. It ticks at the
// animation's frame rate only while it is on screen: a player scrolled out of sight or hidden
// stops its timer at the next tick and paints nothing, and the next paint starts it again.
// A file that cannot be loaded leaves an empty 0 x 0 box.
class VectorAnimationPlayer final : public QWidget {
    Q_OBJECT
public:
    explicit VectorAnimationPlayer(const QString& path, QWidget* parent = nullptr);
    ~VectorAnimationPlayer() override;

    [[nodiscard]] bool loadFailed() const { return !m_animation; }
    [[nodiscard]] int currentFrame() const { return m_frame; }
    [[nodiscard]] int frameCount() const;
    [[nodiscard]] bool isTicking() const { return m_timer.isActive(); }
    // One frame on, as the timer does; false at the last frame.
    bool step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] bool onScreen() const;

    std::shared_ptr<VectorAnimation> m_animation;
    QTimer m_timer;
    int m_frame = 0;
};

}  // namespace kv::chat
