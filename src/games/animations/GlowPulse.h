#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace kv::games {

// A gold glow that breathes around its child while active (850 ms out, 850 ms back); inactive,
// the child alone and the glow reset to nothing. The child sits inside a margin that holds the
// glow.
class GlowPulse final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 22;
    static constexpr int kHalfCycleMs = 850;

    explicit GlowPulse(QWidget* child = nullptr, QWidget* parent = nullptr);
    ~GlowPulse() override;

    void setChild(QWidget* child);
    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }
    // The eased strength of the glow, 0..1.
    [[nodiscard]] qreal strength() const;
    [[nodiscard]] QVariantAnimation* animation() { return &m_animation; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();

    QPointer<QWidget> m_child;
    bool m_active = false;
    qreal m_value = 0;
    QVariantAnimation m_animation;
};

}  // namespace kv::games
