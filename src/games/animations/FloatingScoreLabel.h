#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace kv::games {

// A score pop-up: "+value" (or the negative value) in a dark chip that grows with an overshoot,
// rises 34 px and fades out over 1.8 s, then calls onDone once. Its chip rests at the widget's
// bottom centre; the widget leaves room above for the rise. Removed early, it calls nothing.
class FloatingScoreLabel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 1800;
    static constexpr int kRise = 34;

    explicit FloatingScoreLabel(int value, std::function<void()> onDone = {}, QWidget* parent = nullptr);
    ~FloatingScoreLabel() override;

    [[nodiscard]] QString text() const;
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QVariantAnimation* animation() { return &m_animation; }
    // At progress t: how far up (px), opacity and scale.
    [[nodiscard]] static qreal riseAt(qreal t);
    [[nodiscard]] static qreal opacityAt(qreal t);
    [[nodiscard]] static qreal scaleAt(qreal t);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QSize chipSize() const;

    int m_value;
    std::function<void()> m_onDone;
    qreal m_t = 0;
    bool m_started = false;
    QVariantAnimation m_animation;
};

}  // namespace kv::games
