#pragma once

#include "core/async/Scheduler.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace kv::games {

// The ludo dice: a white rounded square with the value's pips. A change of the roll counter
// (with a value known) spins it through six random faces, one per 60 ms tick, before the
// value shows. Enabled, it pulses gently and a tap calls the tap callback.
class LudoDice final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 40;
    static constexpr int kTickMs = 60;
    static constexpr int kRollingTicks = 6;
    static constexpr int kPulseMs = 650;

    // The scheduler drives the roll ticks; the Qt timers' one when none is given.
    explicit LudoDice(QWidget* parent = nullptr, core::Scheduler* scheduler = nullptr);
    ~LudoDice() override;

    void setInputs(std::optional<int> value, int rollCounter, bool enabled);
    void setOnTap(std::function<void()> onTap);

    [[nodiscard]] std::optional<int> value() const { return m_value; }
    [[nodiscard]] bool isRolling() const { return m_rollingFace.has_value(); }
    // The face drawn now: the rolling face, else the value; none shows the plain dice.
    [[nodiscard]] std::optional<int> shownFace() const;
    [[nodiscard]] int ticks() const { return m_ticks; }
    // The tilt of the rolling face in radians (0 at rest).
    [[nodiscard]] double tilt() const;
    [[nodiscard]] bool isDiceEnabled() const { return m_enabled; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onInputsChanged(int previousCounter);
    void armTick();
    void tick();
    void updatePulse();

    core::Scheduler& m_scheduler;
    std::optional<int> m_value;
    int m_rollCounter = 0;
    bool m_enabled = false;
    std::function<void()> m_onTap;
    std::optional<int> m_rollingFace;
    int m_ticks = 0;
    std::unique_ptr<core::Scheduler::Pending> m_tickTimer;
    QVariantAnimation* m_pulseAnimation = nullptr;
    double m_pulse = 0.0;
};

}  // namespace kv::games
