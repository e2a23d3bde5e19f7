#pragma once

#include <QPointF>
#include <QString>
#include <QTransform>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

namespace kv::games {

// A card flying between two points of its parent (hand, piles, seats) on a curve that bulges
// upwards, tilting with its path, growing a little mid-flight and changing width from width to
// endWidth; with flip it turns about its vertical axis from back to face. It keeps its own
// geometry to the card and its shadow, ignores pointer input and calls onDone once at the end.
// Removed early, it calls nothing.
class FlyingCard final : public QWidget {
    Q_OBJECT
public:
    struct Flight {
        QPointF from;
        QPointF to;
        qreal width = 60;
        qreal endWidth = 60;
        qreal spin = 0;  // rad
        std::optional<QString> code;
        bool faceDown = false;
        bool flip = false;
        int durationMs = 300;
    };

    // Where the card is at one moment, in the parent's coordinates.
    struct Pose {
        QPointF centre;
        qreal rotation = 0;  // rad
        qreal scale = 1;
        qreal lift = 0;      // s: 0 at the ends, 1 mid-flight
        bool showsBack = false;
        qreal flipAngle = 0;  // rad about the vertical axis, 0 when not flipping
    };

    explicit FlyingCard(const Flight& flight, std::function<void()> onDone = {}, QWidget* parent = nullptr);
    ~FlyingCard() override;

    [[nodiscard]] QVariantAnimation* animation() { return &m_animation; }
    [[nodiscard]] const Flight& flight() const { return m_flight; }
    [[nodiscard]] QPointF controlPoint() const;
    [[nodiscard]] Pose poseAt(qreal t) const;
    [[nodiscard]] Pose pose() const { return poseAt(m_t); }
    // The turn about the vertical axis seen with perspective 0.0015, about the origin.
    [[nodiscard]] static QTransform flipTransform(qreal angle);

    // Paints the card at a pose (parent coordinates) with its shadow, for the view and the benchmark.
    static void paintPose(QPainter& p, const Flight& flight, const Pose& pose);
    [[nodiscard]] static QRectF boundsOf(const Flight& flight, const Pose& pose);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();

    Flight m_flight;
    std::function<void()> m_onDone;
    qreal m_t = 0;
    bool m_started = false;
    QVariantAnimation m_animation;
};

}  // namespace kv::games
