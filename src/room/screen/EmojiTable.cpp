/*
 * Holds the fixed emoji list and the text edit that puts one emoji into a field. insertEmoji
 * changes nothing itself: it returns the new text and the caret, and the caller has to apply both.
 * Positions count UTF-16 code units, as QString does.
 */
#include "room/screen/EmojiTable.h"

#include <algorithm>

namespace kv::room {

namespace {

// The joined ones carry U+200D between their parts and no variation selectors.
constexpr const char16_t* kEmoji[] = {
    u"\U0001F389", u"1\u20E3", u"\U0001F386", u"\U0001F388", u"\u2764", u"\U0001F4A9", u"\U0001F44D", u"\U0001F90E",
    u"\U0001F90D", u"\U0001F4B8", u"\U0001F44E", u"\U0001F602", u"\U0001F92E", u"\U0001F47B", u"\U0001F525", u"\U0001F631",
    u"\U0001F929", u"\U0001F62D", u"\U0001F622", u"\U0001F601", u"\u2744", u"\U0001F92F", u"\U0001F44F", u"\U0001F970",
    u"\U0001F92C", u"\U0001F914", u"\U0001F921", u"\U0001F54A", u"\U0001F433", u"\U0001F44C", u"\U0001F971", u"\U0001F974",
    u"\U0001F60D", u"\u2764\u200D\U0001F525", u"\U0001F31A", u"\U0001F32D", u"\U0001F4AF", u"\U0001F64F", u"\U0001F923", u"\u26A1",
    u"\U0001F34C", u"\U0001F3C6", u"\U0001F494", u"\U0001F928", u"\U0001F610", u"\U0001F353", u"\U0001F37E", u"\U0001F48B",
    u"\U0001F595", u"\U0001F608", u"\U0001F634", u"\U0001F913", u"\U0001F468\u200D\U0001F4BB", u"\U0001F440", u"\U0001F383", u"\u270D",
    u"\U0001F917", u"\U0001F91D", u"\U0001FAE1", u"\U0001F607", u"\U0001F628", u"\U0001F648", u"\u2603", u"\U0001F384",
    u"\U0001F385", u"\U0001F485", u"\U0001F5FF", u"\U0001F92A", u"\U0001F192", u"\U0001F64A", u"\U0001F649", u"\U0001F618",
    u"\U0001F984", u"\U0001F498", u"\U0001F48A", u"\U0001F47E", u"\U0001F60E", u"\U0001F937", u"\U0001F621", u"\U0001F937\u200D\u2640",
    u"\U0001F937\u200D\u2642", u"\u2705", u"\u2728", u"\U0001F3F4\u200D\u2620", u"\U0001F451", u"\U0001F51D", u"\U0001F51E", u"\U0001F915",
    u"\U0001F925", u"\U0001F973", u"\U0001FAE8", u"\U0001F382", u"\U0001FAA9", u"\U0001FAF5", u"\U0001F976", u"\U0001F911",
    u"\U0001F490", u"\U0001F46E\u200D\u2642", u"\U0001F483", u"\U0001F57A", u"\u261D", u"\u270C", u"\U0001F445", u"\U0001F912",
    u"\U0001F918", u"\U0001FAE0", u"\U0001F4A5", u"\U0001F92D", u"\U0001F975", u"\U0001F48E", u"\U0001FAF6", u"\U0001F60A",
    u"\U0001F43E", u"\U0001F44B", u"\U0001F596", u"\U0001F926\u200D\u2642", u"\U0001F926", u"\U0001F926\u200D\u2640", u"\U0001F62B", u"\U0001F635\u200D\U0001F4AB",
    u"\U0001FAE6", u"\U0001F90C", u"\U0001F38A", u"\U0001F346",
};

}  // namespace

// The list is built on the first call and kept until the program ends, so the returned reference
// can be held.
const QStringList& emojiTable()
{
    static const QStringList table = [] {
        QStringList list;
        // Without a length, fromUtf16 reads up to the literal's closing zero. The loop takes its
        // count from the array, so a new entry needs no other change here.
        for (const char16_t* e : kEmoji)
            list << QString::fromUtf16(e);
        return list;
    }();
    return table;
}

// For "abcd" with selection 1 to 3 and an emoji of two units, the result is "a", the emoji and
// "d", with the caret at 3.
EmojiInsertion insertEmoji(const QString& text, int selectionStart, int selectionEnd, const QString& emoji)
{
    const int len = int(text.size());
    // Each end is settled on its own. With -1 and -1 the emoji is appended; with 1 and -1 on
    // "abcd" it replaces "bcd". Positions past the end are pulled back to it.
    int start = selectionStart < 0 ? len : std::min(selectionStart, len);
    int end = selectionEnd < 0 ? len : std::min(selectionEnd, len);
    // A selection may come with its ends reversed. Left as 3 and 1, "abcd" would give "abc", the
    // emoji and "bcd", doubling "bc".
    if (start > end)
        std::swap(start, end);
    EmojiInsertion out;
    out.text = text.left(start) + emoji + text.mid(end);
    // The step is the emoji's own length: 1 for U+2764, 2 for U+1F389 and 5 for a pair joined by
    // U+200D, so the caret does not land inside it.
    out.caret = start + int(emoji.size());
    return out;
}

}  // namespace kv::room
