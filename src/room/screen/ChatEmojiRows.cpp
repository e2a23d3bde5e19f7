/*
 * Gives rows of emoji-only text their own widget as they enter the model, by insertion or by
 * reset. The list's index widget is the only record of which rows are special: paint and sizeHint
 * look it up and fall back to the plain delegate where there is none.
 */
#include "room/screen/ChatEmojiRows.h"

#include "chat/PublicChatModel.h"
#include "chat/emoji/BigEmojiRow.h"
#include "chat/emoji/EmojiOnlyClusters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>

namespace kv::room {

ChatEmojiRows::ChatEmojiRows(QListView& list, chat::PublicChatModel& model)
    : QStyledItemDelegate(&list), m_list(list), m_model(model)
{
    connect(&m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { addRows(first, last); });
    // A reset makes the view drop its index widgets, so all the rows are gone through again.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model.rowCount() > 0)
            addRows(0, m_model.rowCount() - 1);
    });
}

void ChatEmojiRows::addRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const core::ChatMessage& m = m_model.at(row);
        // System lines and replies keep their text row even when the text is only emoji.
        if (m.type == QLatin1String("system") || m.replyToName)
            continue;
        const std::optional<QStringList> clusters = chat::emojiOnlyClusters(m.text);
        if (!clusters)
            continue;
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("chatEmojiLine"));
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(10, 3, 10, 3);
        auto* name = new QLabel(m.senderName + QStringLiteral(":"), line);
        name->setTextFormat(Qt::PlainText);
        layout->addWidget(name, 0, Qt::AlignVCenter);
        layout->addWidget(new chat::BigEmojiRow(*clusters, line), 0, Qt::AlignVCenter);
        layout->addStretch(1);
        // The list takes ownership of the line and deletes it with the row.
        m_list.setIndexWidget(m_model.index(row), line);
    }
}

void ChatEmojiRows::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The line has no filled background, so text painted here would show through it.
    if (m_list.indexWidget(index))
        return;
    QStyledItemDelegate::paint(painter, option, index);
}

QSize ChatEmojiRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row must be as tall as the widget's layout asks, not as one line of text.
    if (const QWidget* w = m_list.indexWidget(index))
        return w->sizeHint();
    return QStyledItemDelegate::sizeHint(option, index);
}

}  // namespace kv::room
