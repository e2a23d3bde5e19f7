/*
 * Turns drag steps into a row offset and fires a reply once per drag. m_d holds the raw distance
 * while dragging; once it is 0, shownOffset() reads the spring that carries the row home.
 */
#include "chat/SwipeToReply.h"

#include "chat/ChatFormat.h"
#include "chat/ChatLook.h"

#include <algorithm>

namespace kv::chat {

SwipeToReply::SwipeToReply(std::function<void()> onReply, QObject* parent)
    : QObject(parent), m_onReply(std::move(onReply))
{
    m_spring.setDuration(ChatLook::kSwipeBackMs);
    m_spring.setEasingCurve(chatEaseOut());
    m_spring.setEndValue(0.0);
    connect(&m_spring, &QVariantAnimation::valueChanged, this, &SwipeToReply::changed);
    connect(&m_spring, &QVariantAnimation::finished, this, &SwipeToReply::changed);
}

void SwipeToReply::dragUpdate(double dx)
{
    // Leftward movement cannot go below 0, nor rightward movement above the cap.
    const double next = std::clamp(m_d + dx, 0.0, ChatLook::kSwipeCap);
    if (next == m_d)
        return;
    const double before = swipeShownOffset(m_d);
    m_d = next;
    m_spring.stop();
    if (m_d == 0 && before > 0) {
        // Back to 0 by hand: the line springs home from where it stood.
        m_spring.setStartValue(before);
        m_spring.start();
    }
    // Stays set until dragEnd(), so crossing the threshold again in the same drag does not fire
    // twice.
    if (!m_triggered && m_d >= ChatLook::kSwipeFire) {
        m_triggered = true;
        // Haptic feedback: a desktop has none.
        ++m_fired;
        if (m_onReply)
            m_onReply();
    }
    Q_EMIT changed();
}

void SwipeToReply::dragEnd()
{
    // A drag pulled back to 0 after firing still has to clear m_triggered.
    if (m_d == 0 && !m_triggered)
        return;
    // Read before m_d is cleared, or the spring would have no starting offset.
    const double from = swipeShownOffset(m_d);
    m_d = 0;
    m_triggered = false;
    m_spring.stop();
    m_spring.setStartValue(from);
    if (from > 0)
        m_spring.start();
    Q_EMIT changed();
}

double SwipeToReply::shownOffset() const
{
    if (m_d != 0)
        return swipeShownOffset(m_d);
    if (m_spring.state() == QAbstractAnimation::Running)
        return m_spring.currentValue().toDouble();
    return 0;
}

double SwipeToReply::iconOpacity() const
{
    return std::clamp(shownOffset() / ChatLook::kSwipeBand, 0.0, 1.0);
}

}  // namespace kv::chat
