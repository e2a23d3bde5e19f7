#pragma once

#include "chat/PublicChatLog.h"

#include <QAbstractListModel>

namespace kv::chat {

// The public list as rows. follow() compares the log's running total and clear count with
// the last ones seen, so an append inserts one row and a dropped line removes one, whatever
// number of notifications came between; only a clear (or more new lines than fit) resets.
class PublicChatModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { senderIdRole = Qt::UserRole + 1, kindRole };

    explicit PublicChatModel(QObject* parent = nullptr);

    void follow(const PublicChatLog& log);
    // One line at the end, the oldest dropped first when asked (a list at its cap).
    void append(core::ChatMessage message, bool dropOldest);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] const core::ChatMessage& at(int row) const { return m_lines.at(row); }
    [[nodiscard]] int resets() const { return m_resets; }

    // The plain line a row shows: "name: text", a system line's text with "␟" as an arrow.
    [[nodiscard]] static QString plainLine(const core::ChatMessage& message);

private:
    QList<core::ChatMessage> m_lines;
    quint64 m_total = 0;
    quint64 m_clears = 0;
    int m_resets = 0;
};

}  // namespace kv::chat
