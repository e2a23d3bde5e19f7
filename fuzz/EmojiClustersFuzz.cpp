/*
 * Feeds arbitrary bytes, decoded as UTF-8, to the emoji-only reader and traps when a text it
 * accepts breaks the promised result, while a refused text ends the run early.
 */
#include "chat/emoji/AnimatedEmojiTable.h"
#include "chat/emoji/EmojiOnlyClusters.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QStringList> clusters = kv::chat::emojiOnlyClusters(text);
    if (!clusters)
        return 0;
    // One to three table emoji, none with U+FE0F, each with an asset.
    if (clusters->isEmpty() || clusters->size() > 3)
        __builtin_trap();
    for (const QString& c : *clusters) {
        // The asset lookup is checked apart from the table, so an entry without an asset traps
        // too.
        if (c.contains(QChar(0xFE0F)) || !kv::chat::AnimatedEmojiTable::instance().contains(c) ||
            !kv::chat::animatedEmojiAsset(c))
            __builtin_trap();
    }
    return 0;
}
