/*
 * Maps one running value from 0 to 1 to a position, a scale and an opacity. The constructor sets
 * up the controller but does not start it; once running, it emits moved() as the value changes and
 * ended() when it finishes.
 */
#include "chat/reactions/FloatingReaction.h"

#include "music/MusicScenePainter.h"

#include <QEasingCurve>

#include <algorithm>

namespace kv::chat {

FloatingReaction::FloatingReaction(QString label, double x, double y, QObject* parent)
    : QObject(parent), m_label(std::move(label)), m_x(x), m_y(y)
{
    m_controller.setStartValue(0.0);
    m_controller.setEndValue(1.0);
    m_controller.setDuration(kLifeMs);
    connect(&m_controller, &QVariantAnimation::valueChanged, this, &FloatingReaction::moved);
    connect(&m_controller, &QAbstractAnimation::finished, this, &FloatingReaction::ended);
}

double FloatingReaction::value() const { return m_controller.currentValue().toDouble(); }

double FloatingReaction::riseAt(double t) { return music::MusicScenePainter::easeOut(t); }

double FloatingReaction::popScaleAt(double t)
{
    QEasingCurve elastic(QEasingCurve::OutElastic);
    elastic.setPeriod(0.4);
    // The pop uses the first third of the life, as 3 * t reaches 1 after one second; the elastic
    // overshoot is cut at 1.15.
    return std::clamp(elastic.valueForProgress(std::min(3 * t, 1.0)), 0.0, 1.15);
}

double FloatingReaction::opacityAt(double t)
{
    // Opaque for 2.25 s, then a linear fade: t = 0.875 gives 0.5.
    return t < 0.75 ? 1.0 : std::clamp(1 - (t - 0.75) / 0.25, 0.0, 1.0);
}

FloatingReaction::Placement FloatingReaction::placementIn(QSizeF area, double contentHeight) const
{
    const double t = value();
    // As riseAt() goes from 0 to 1, the top moves from 72% to 27% of the height: from 288 to 108
    // in an area 400 high, less m_y.
    const double top = area.height() * (0.72 - 0.45 * riseAt(t)) - m_y;
    // Placed from the right edge, whatever the language's direction.
    const double left = area.width() - m_x - kWidth;
    return {QRectF(left, top, kWidth, contentHeight), popScaleAt(t), opacityAt(t)};
}

}  // namespace kv::chat
