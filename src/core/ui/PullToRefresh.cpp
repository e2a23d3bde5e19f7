/*
 * Filters the events of both the scroll area and its viewport, and turns F5 or enough upward wheel
 * travel at the top into refreshRequested.
 */
#include "core/ui/PullToRefresh.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace kv::core {

PullToRefresh::PullToRefresh(QAbstractScrollArea& area) : QObject(&area), m_area(area)
{
    area.installEventFilter(this);
    area.viewport()->installEventFilter(this);
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_active)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        Q_EMIT refreshRequested();
        return true;
    }
    if (event->type() == QEvent::Wheel && watched == m_area.viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int dy = wheel->angleDelta().y();
        QScrollBar* bar = m_area.verticalScrollBar();
        // A common wheel notch gives 120, so the third one reaches 360. Scrolling down or away
        // from the top sets the sum back to zero.
        if (dy > 0 && bar->value() == bar->minimum()) {
            m_pull += dy;
            if (m_pull >= kThreshold) {
                m_pull = 0;
                Q_EMIT refreshRequested();
            }
            return true;
        }
        m_pull = 0;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kv::core
