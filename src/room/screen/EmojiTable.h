#pragma once

#include <QString>
#include <QStringList>

namespace kv::room {

// The emoji panel's 124 texts, in panel order.
[[nodiscard]] const QStringList& emojiTable();

struct EmojiInsertion {
    QString text;
    int caret = 0;  // in UTF-16 code units, right after the emoji
};

// The emoji replaces the selection; a start or end below 0 (no selection) means the text's end.
[[nodiscard]] EmojiInsertion insertEmoji(const QString& text, int selectionStart, int selectionEnd,
                                         const QString& emoji);

}  // namespace kv::room
