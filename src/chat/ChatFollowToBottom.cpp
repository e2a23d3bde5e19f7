/*
 * Holds a scroll bar at its maximum for a short window after follow. A rangeChanged handler and a
 * single-shot timer that restarts itself share one deadline, and both lead to jump. If the bar is
 * destroyed, the QPointer turns null and the jumps stop.
 */
#include "chat/ChatFollowToBottom.h"

#include "chat/ChatLook.h"

#include <QScrollBar>

namespace kv::chat {

ChatFollowToBottom::ChatFollowToBottom(QScrollBar& bar, std::function<qint64()> nowMs, QObject* parent)
    : QObject(parent), m_bar(&bar), m_now(std::move(nowMs))
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(16);
    connect(&m_frame, &QTimer::timeout, this, &ChatFollowToBottom::onFrame);
}

bool ChatFollowToBottom::isNearEnd() const
{
    // No position yet means no range yet: that counts as the end.
    if (!m_bar)
        return true;
    return m_bar->value() >= m_bar->maximum() - ChatLook::kNearEndPx;
}

bool ChatFollowToBottom::following() const { return m_bar && m_now() < m_deadline; }

void ChatFollowToBottom::jump()
{
    if (m_bar)
        m_bar->setValue(m_bar->maximum());
}

void ChatFollowToBottom::follow()
{
    if (!m_bar)
        return;
    // Calling again during a run moves the deadline on, and the stored connection keeps a second
    // handler from being added. A follow at 1000 ends at 1320.
    m_deadline = m_now() + ChatLook::kFollowMs;
    if (!m_range)
        m_range = connect(m_bar, &QScrollBar::rangeChanged, this, [this] {
            if (following())
                jump();
            else {
                disconnect(m_range);
                m_range = {};
            }
        });
    m_frame.start();
}

void ChatFollowToBottom::followIfNearEnd()
{
    if (isNearEnd())
        follow();
}

void ChatFollowToBottom::onFrame()
{
    if (!m_bar)
        return;
    // Jumping comes before the deadline check, so the last frame still reaches the end.
    jump();
    if (following())
        m_frame.start();
}

}  // namespace kv::chat
