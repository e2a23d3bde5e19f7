#pragma once

#include "core/records/ChatMessage.h"

#include <QList>

namespace kv::chat {

// The room's public lines, oldest first, never more than 200 after an append. Every writer
// goes through append() or clear(), so a view can follow with the running total and the
// clear count instead of redrawing the whole list.
class PublicChatLog final {
public:
    static constexpr qsizetype kMaxLines = 200;

    struct Effect {
        bool appended = false;
        bool droppedOldest = false;
        bool cleared = false;
    };

    Effect append(core::ChatMessage message);
    // Empties the list; the total keeps counting.
    Effect clear();

    [[nodiscard]] const QList<core::ChatMessage>& lines() const { return m_lines; }
    // Every line ever appended, dropped ones included.
    [[nodiscard]] quint64 total() const { return m_total; }
    [[nodiscard]] quint64 clears() const { return m_clears; }

private:
    QList<core::ChatMessage> m_lines;
    quint64 m_total = 0;
    quint64 m_clears = 0;
};

}  // namespace kv::chat
