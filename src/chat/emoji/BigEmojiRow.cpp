/*
 * Fills a horizontal layout with one child widget per cluster, all of one size chosen from the
 * number of clusters.
 */
#include "chat/emoji/BigEmojiRow.h"

#include "chat/emoji/AnimatedEmoji.h"

#include <QHBoxLayout>

namespace kv::chat {

BigEmojiRow::BigEmojiRow(const QStringList& clusters, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bigEmojiRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Ties the row's size to the layout's size hint, so a parent cannot stretch it.
    row->setSizeConstraint(QLayout::SetFixedSize);
    const int size = emojiSize(clusters.size());
    for (const QString& c : clusters) {
        auto* e = new AnimatedEmoji(c, size, this);
        m_emojis.append(e);
        row->addWidget(e, 0, Qt::AlignVCenter);
    }
}

}  // namespace kv::chat
