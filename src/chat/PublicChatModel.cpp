/*
 * Mirrors a chat log as list rows and turns messages into display text and colours. follow()
 * compares the counters it last saw with the log's and applies the difference as removals at the
 * front and insertions at the end, or as a reset when the rows cannot be matched.
 */
#include "chat/PublicChatModel.h"

#include "core/feeds/ColorText.h"

#include <QColor>

namespace kv::chat {

PublicChatModel::PublicChatModel(QObject* parent) : QAbstractListModel(parent) {}

void PublicChatModel::follow(const PublicChatLog& log)
{
    const QList<core::ChatMessage>& now = log.lines();
    const quint64 added = log.total() - m_total;
    // More new lines than the log holds means some came and went unseen. Past this check, dropped
    // cannot exceed the rows held here.
    if (log.clears() != m_clears || added > quint64(now.size())) {
        beginResetModel();
        m_lines = now;
        m_total = log.total();
        m_clears = log.clears();
        ++m_resets;
        endResetModel();
        return;
    }
    // Lines that left at the front: what we had plus what came, less what is there.
    const qsizetype dropped = m_lines.size() + qsizetype(added) - now.size();
    // With 200 rows held, 3 lines added and 200 in the log, dropped is 200 + 3 - 200 = 3.
    if (dropped > 0) {
        beginRemoveRows({}, 0, int(dropped) - 1);
        m_lines.remove(0, dropped);
        endRemoveRows();
    }
    if (added > 0) {
        const int first = int(m_lines.size());
        beginInsertRows({}, first, first + int(added) - 1);
        // The new lines are the last ones in the log.
        for (qsizetype i = now.size() - qsizetype(added); i < now.size(); ++i)
            m_lines.append(now.at(i));
        endInsertRows();
    }
    m_total = log.total();
}

// Leaves m_total and m_clears alone, so follow() does not count lines added here.
void PublicChatModel::append(core::ChatMessage message, bool dropOldest)
{
    if (dropOldest && !m_lines.isEmpty()) {
        beginRemoveRows({}, 0, 0);
        m_lines.removeFirst();
        endRemoveRows();
    }
    const int at = int(m_lines.size());
    beginInsertRows({}, at, at);
    m_lines.append(std::move(message));
    endInsertRows();
}

// A flat list: a valid parent is a row, and rows have no children.
int PublicChatModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

QVariant PublicChatModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const core::ChatMessage& m = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return plainLine(m);
    case Qt::ForegroundRole:
        if (auto c = core::parseHexColor(m.textColor))
            return *c;
        // An unreadable colour gives an empty value, which leaves the choice to the view.
        return {};
    case senderIdRole: return m.senderId;
    case kindRole: return m.type == QLatin1String("system") ? m.senderName : m.type;
    default: return {};
    }
}

QString PublicChatModel::plainLine(const core::ChatMessage& m)
{
    if (m.type == QLatin1String("system")) {
        QString text = m.text;
        return text.replace(QChar(0x241F), QStringLiteral(" → "));
    }
    QString line = m.senderName + QStringLiteral(": ");
    // A reply reads "Ann: ↩ Bob «hi» yes"; a missing quote leaves the « » empty.
    if (m.replyToName)
        line += QStringLiteral("↩ ") + *m.replyToName + QStringLiteral(" «") + m.replyToText.value_or(QString()) +
                QStringLiteral("» ");
    return line + m.text;
}

}  // namespace kv::chat
