#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace kv::games {

// The turn timer around a seat: a 72 x 72 box with its child centred and, while active, a ring
// over the time left of the turn (gold, red in the last quarter) with four sparks at its end.
// The sparks move on a 1 s repeating controller that runs only while active, shown and not
// paused. The clock is injectable for tests.
class TurnTimerRing final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 72;
    static constexpr int kPulseMs = 1000;

    struct Timing {
        bool active = false;
        qint64 endsAt = 0;  // epoch ms
        qint64 durationMs = 0;
        bool paused = false;
        qint64 pausedRemainingMs = 0;
        friend bool operator==(const Timing&, const Timing&) = default;
    };

    explicit TurnTimerRing(QWidget* child = nullptr, QWidget* parent = nullptr);
    ~TurnTimerRing() override;

    void setChild(QWidget* child);
    void setTiming(const Timing& timing);
    void setClock(std::function<qint64()> nowMs);

    [[nodiscard]] const Timing& timing() const { return m_timing; }
    [[nodiscard]] qreal fraction() const;
    [[nodiscard]] qreal pulse() const { return m_pulse; }
    [[nodiscard]] bool drawsArc() const { return m_timing.active && fraction() > 0; }
    [[nodiscard]] bool drawsSparks() const { return m_timing.active && fraction() > 0.02; }
    [[nodiscard]] QVariantAnimation* animation() { return &m_pulseAnimation; }
    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void centreChild();

    QPointer<QWidget> m_child;
    Timing m_timing;
    std::function<qint64()> m_now;
    qreal m_pulse = 0;
    QVariantAnimation m_pulseAnimation;
};

}  // namespace kv::games
