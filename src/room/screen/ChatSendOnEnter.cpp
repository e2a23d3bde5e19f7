#include "room/screen/ChatSendOnEnter.h"

#include <QKeyEvent>

namespace kv::room {

ChatSendOnEnter::ChatSendOnEnter(QObject* field, std::function<void()> submit)
    : QObject(field), m_submit(std::move(submit))
{
    field->installEventFilter(this);
}

bool ChatSendOnEnter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A held Enter repeats into the field instead of sending again; Shift+Enter is its line break.
        if (enter && !key->isAutoRepeat() && !(key->modifiers() & Qt::ShiftModifier)) {
            if (m_submit)
                m_submit();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kv::room
