#pragma once

#include "core/records/ChatMessage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::chat {

// One thread of messages per peer, both directions, oldest first and never more than 200;
// the peers keep the order in which their threads were first created.
class PrivateThreads final {
public:
    static constexpr qsizetype kMaxMessages = 200;

    // Appends, creating the thread when missing; the oldest goes above 200.
    void append(const QString& peer, core::ChatMessage message);
    void remove(const QString& peer);
    void clear();

    [[nodiscard]] bool contains(const QString& peer) const { return m_threads.contains(peer); }
    // Empty when there is no thread.
    [[nodiscard]] QList<core::ChatMessage> thread(const QString& peer) const { return m_threads.value(peer); }
    [[nodiscard]] const QStringList& peers() const { return m_order; }
    [[nodiscard]] qsizetype size() const { return m_order.size(); }
    [[nodiscard]] bool isEmpty() const { return m_order.isEmpty(); }

private:
    QHash<QString, QList<core::ChatMessage>> m_threads;
    QStringList m_order;
};

}  // namespace kv::chat
