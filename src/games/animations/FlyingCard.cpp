/*
 * Moves a card along a quadratic Bezier curve by working out a full pose from the animation's
 * progress. Each tick stores the progress, then fits the widget's geometry around the new pose and
 * asks for a repaint, which draws that same pose. Poses are in the parent's coordinates, so the
 * widget itself travels with the card. The first show starts the flight; its natural end runs the
 * callback.
 */
#include "games/animations/FlyingCard.h"

#include "games/animations/GameCurves.h"
#include "games/cards/PlayingCardView.h"
#include "games/cards/SoftShadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::games {

namespace {
constexpr qreal kPerspective = 0.0015;
constexpr qreal kPipScale = 0.4;

QPointF bezier(QPointF a, QPointF c, QPointF b, qreal e)
{
    const qreal u = 1 - e;
    return u * u * a + 2 * u * e * c + e * e * b;
}
}  // namespace

FlyingCard::FlyingCard(const Flight& flight, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_flight(flight), m_onDone(std::move(onDone))
{
    // The pose divides endWidth by width, so neither may be zero.
    m_flight.width = std::max<qreal>(1, m_flight.width);
    m_flight.endWidth = std::max<qreal>(1, m_flight.endWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation.setDuration(std::max(0, m_flight.durationMs));
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toReal();
        place();
    });
    connect(&m_animation, &QAbstractAnimation::finished, this, [this] {
        if (auto done = std::exchange(m_onDone, nullptr))
            done();
    });
    // Gives the widget its place at the start of the path before the first tick.
    place();
}

FlyingCard::~FlyingCard()
{
    m_onDone = nullptr;
    m_animation.disconnect(this);
    m_animation.stop();
}

void FlyingCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_animation.start();
    }
}

QPointF FlyingCard::controlPoint() const
{
    const QPointF d = m_flight.to - m_flight.from;
    const qreal len = std::hypot(d.x(), d.y());
    QPointF n(0, -1);
    if (len > 0) {
        // The unit normal of the path, turned to the side that points up. A flight of no length
        // keeps the default, straight up. From (0, 0) to (200, 0) the bulge is 36 and the control
        // point (100, -36), so the card peaks at 18 px.
        n = QPointF(d.y(), -d.x()) / len;
        if (n.y() > 0)
            n = -n;
    }
    const qreal bulge = std::clamp<qreal>(0.18 * len, 14, 80);
    return (m_flight.from + m_flight.to) / 2 + n * bulge;
}

FlyingCard::Pose FlyingCard::poseAt(qreal t) const
{
    const qreal pi = std::numbers::pi;
    const qreal e = curves::easeInOutCubic().valueForProgress(std::clamp<qreal>(t, 0, 1));
    const QPointF c = controlPoint();
    Pose pose;
    pose.centre = bezier(m_flight.from, c, m_flight.to, e);
    // Zero at both ends, so the tilt, spin and extra growth are gone when the card lands.
    const qreal s = std::sin(e * pi);
    pose.lift = s;
    // The tangent's angle folded into -pi/2..pi/2, so a card never flies upside down.
    const QPointF tangent = 2 * (1 - e) * (c - m_flight.from) + 2 * e * (m_flight.to - c);
    qreal angle = std::atan2(tangent.y(), tangent.x());
    if (angle > pi / 2)
        angle -= pi;
    else if (angle < -pi / 2)
        angle += pi;
    pose.rotation = angle * 0.4 * s + m_flight.spin * s;
    // From width 60 to 30, halfway gives 0.75 * 1.13, about 0.85.
    pose.scale = (1 + (m_flight.endWidth / m_flight.width - 1) * e) * (1 + 0.13 * s);
    if (m_flight.flip) {
        const qreal turn = e * pi;
        pose.showsBack = turn < pi / 2;
        // Past the quarter turn the face starts at -pi/2 and opens to 0, so it is not mirrored: at
        // e = 0.75 the turn is 135 degrees and the angle -45.
        pose.flipAngle = pose.showsBack ? turn : turn - pi;
    } else {
        pose.showsBack = m_flight.faceDown || !m_flight.code;
    }
    return pose;
}

QTransform FlyingCard::flipTransform(qreal angle)
{
    // Rotation about the y axis, then the projective divide w = 1 - p * z with z = -x sin(a):
    // (x, y) -> (x cos a, y) / (1 + p x sin a).
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    return QTransform(c, 0, kPerspective * s, 0, 1, 0, 0, 0, 1);
}

QRectF FlyingCard::boundsOf(const Flight& flight, const Pose& pose)
{
    // A generous box: the card's diagonal at its scale, its shadow's offset and blur.
    const qreal w = flight.width * pose.scale;
    const qreal h = 1.4 * w;
    // 3 + 8 and 6 + 16 are the shadow's offset and blur at full lift; keep them in step with
    // paintPose, or the shadow is clipped.
    const qreal r = std::hypot(w, h) / 2 + 3 + 8 + 6 + 16 + 2;
    const QPointF cardCentre = pose.centre + QPointF(0, 0.7 * w - 0.725 * w);
    return QRectF(cardCentre.x() - r, cardCentre.y() - r, 2 * r, 2 * r);
}

void FlyingCard::paintPose(QPainter& p, const Flight& flight, const Pose& pose)
{
    const qreal w = flight.width;
    const qreal h = 1.4 * w;
    const qreal s = pose.lift;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centre on the path: the card's top is centre.y - 0.725 width (at the current scale).
    const qreal scaledW = w * pose.scale;
    p.translate(pose.centre.x(), pose.centre.y() - 0.725 * scaledW + 0.7 * scaledW);
    p.rotate(pose.rotation * 180 / std::numbers::pi);
    p.scale(pose.scale, pose.scale);
    if (pose.flipAngle != 0)
        p.setTransform(flipTransform(pose.flipAngle) * p.transform());
    const QRectF card(-w / 2, -h / 2, w, h);
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(float(std::clamp<qreal>(0.3 + 0.18 * s, 0, 1)));
    SoftShadow::paint(p, card.translated(0, 3 + 8 * s), 0.08 * w, 6 + 16 * s, shadow);
    const QString code = flight.code.value_or(QStringLiteral("JO1"));
    // Requested at the flight's starting width whatever the scale; the painter's transform does
    // the resizing.
    const QPixmap face = PlayingCardView::content(code, qRound(w), pose.showsBack, kPipScale, p.device()->devicePixelRatioF());
    p.drawPixmap(card, face, QRectF(QPointF(0, 0), QSizeF(face.size())));
    p.restore();
}

void FlyingCard::place()
{
    const QRect box = boundsOf(m_flight, pose()).toAlignedRect();
    if (box != geometry())
        setGeometry(box);
    // Needed even when the box is unchanged, since the pose inside it may differ.
    update();
}

void FlyingCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Shifts the painter from widget to parent coordinates, in which the pose is given.
    p.translate(-pos());
    paintPose(p, m_flight, pose());
}

}  // namespace kv::games
