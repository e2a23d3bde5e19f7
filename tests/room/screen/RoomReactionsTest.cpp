/*
 * Checks reactions that float over the chat and chat lines of emojis alone, which are drawn as a
 * large row. The reaction tests compare the labels of the overlay's items and change the window
 * state to see which items stay. The emoji test sends through the composer, finds the line's row
 * in the chat model and asks the view for the large row at that index.
 */
#include "room/screen/RoomGuestFixture.h"

#include "CompanionMember.h"
#include "chat/ChatRowView.h"
#include "chat/PublicChatModel.h"
#include "chat/emoji/AnimatedEmoji.h"
#include "chat/emoji/BigEmojiRow.h"
#include "chat/reactions/FloatingReaction.h"
#include "chat/reactions/FloatingReactionsOverlay.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/RoomScreen.h"
#include "room/screen/StripButton.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using standin::CompanionMember;

// The room page's reactions and emoji lines, as a guest of room 1001 with the companion in it.
class RoomReactionsTest : public RoomGuestFixture {
protected:
    // Keeps the order of the overlay's items, so comparing with a list checks the order too.
    static QStringList labels(room::RoomScreen* r)
    {
        QStringList out;
        for (const chat::FloatingReaction* i : r->floatingReactions()->items())
            out.append(i->label());
        return out;
    }
    // The text goes in at the cursor, so the composer has to be empty for the line to be exactly
    // this text.
    static void send(room::RoomScreen* r, const QString& text)
    {
        r->composer()->setFocus();
        r->composer()->insertPlainText(text);
        QTest::mouseClick(r->sendButton(), Qt::LeftButton, {}, r->sendButton()->rect().center());
    }
    // The large emoji row shown for the chat's row, or null for a plain text row.
    static chat::BigEmojiRow* emojiRowAt(room::RoomScreen* r, int row)
    {
        return r->chatList()->view()->emojiRowOf(row);
    }
    // Searches from the newest row back, so the latest of several equal lines wins. Gives -1 when
    // there is none, which the waits below rule out with row >= 0.
    static int lastRowFrom(room::RoomScreen* r, const QString& senderId, const QString& text)
    {
        const chat::PublicChatModel& m = r->chatList()->chatModel();
        for (int i = m.rowCount() - 1; i >= 0; --i)
            if (m.at(i).senderId == senderId && m.at(i).text == text)
                return i;
        return -1;
    }
};

TEST_F(RoomReactionsTest, MyReactionRisesOverTheChatAndHerEchoFollowsWithHerName)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    chat::FloatingReactionsOverlay* overlay = r->floatingReactions();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(overlay->geometry(), r->chatList()->geometry());
    ASSERT_TRUE(r->reactionsButton()->isEnabled());

    QTest::mouseClick(r->reactionsButton(), Qt::LeftButton, {}, r->reactionsButton()->rect().center());
    // Read right after the click with no wait: my own reaction does not depend on an answer from
    // the server.
    EXPECT_EQ(labels(r), QStringList{QStringLiteral("Layla")});
    ASSERT_TRUE(waitUntil([&] { return labels(r).contains(CompanionMember::kName); }));
    EXPECT_EQ(labels(r), (QStringList{QStringLiteral("Layla"), CompanionMember::kName}));
    for (chat::FloatingReaction* i : overlay->items())
        EXPECT_TRUE(i->hasChip());
}

TEST_F(RoomReactionsTest, AMinimisedRoomWindowGetsNoneAndShowingItAgainClears)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    QWidget* window = r->window();
    // A marker put straight into the overlay. It shows that a minimised window neither gains nor
    // loses items, and gives the later clearing something to remove.
    r->floatingReactions()->add(QStringLiteral("before"), QStringLiteral("music"));
    ASSERT_EQ(labels(r), QStringList{QStringLiteral("before")});
    window->showMinimized();
    kv::test::await(r->session().sendMusicReaction());
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(500));  // her echo comes and goes
    EXPECT_EQ(labels(r), QStringList{QStringLiteral("before")});
    window->showNormal();
    EXPECT_TRUE(r->floatingReactions()->items().empty());
}

TEST_F(RoomReactionsTest, EmojiOnlyLinesShowLargeAndOthersStayText)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    const QString me = r->session().localIdentity().value_or(QString());

    send(r, QStringLiteral("👍👍"));
    // The live row comes over the line once it is in sight.
    ASSERT_TRUE(waitUntil([&] {
        const int row = lastRowFrom(r, me, QStringLiteral("👍👍"));
        return row >= 0 && emojiRowAt(r, row) != nullptr;
    }));
    chat::BigEmojiRow* two = emojiRowAt(r, lastRowFrom(r, me, QStringLiteral("👍👍")));
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->emojis().size(), 2);
    for (chat::AnimatedEmoji* e : two->emojis()) {
        // The size depends on the number of emojis: two are 80 px squares, a single one below is
        // 120 px.
        EXPECT_EQ(e->size(), QSize(80, 80));
        EXPECT_NE(e->player(), nullptr);
    }

    (void)waitUntil([] { return false; }, std::chrono::milliseconds(600));  // past the send throttle
    // This heart is two code points, a base character and a variation selector, but it has to
    // count as one emoji.
    send(r, QStringLiteral("❤️"));
    // The live row comes over the line once it is in sight.
    ASSERT_TRUE(waitUntil([&] {
        const int row = lastRowFrom(r, me, QStringLiteral("❤️"));
        return row >= 0 && emojiRowAt(r, row) != nullptr;
    }));
    chat::BigEmojiRow* one = emojiRowAt(r, lastRowFrom(r, me, QStringLiteral("❤️")));
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->emojis().size(), 1);
    EXPECT_EQ(one->emojis().front()->size(), QSize(120, 120));

    (void)waitUntil([] { return false; }, std::chrono::milliseconds(600));
    send(r, QStringLiteral("ok 👍"));
    ASSERT_TRUE(waitUntil([&] { return lastRowFrom(r, me, QStringLiteral("ok 👍")) >= 0; }));
    // One emoji beside letters does not make a large row, so the lookup gives null for a row that
    // does exist. The wait above makes sure of the row, since -1 would prove nothing here.
    EXPECT_EQ(emojiRowAt(r, lastRowFrom(r, me, QStringLiteral("ok 👍"))), nullptr);
    EXPECT_TRUE(r->chatList()->lines().last().endsWith(QStringLiteral("ok 👍")));
}

}  // namespace
}  // namespace kv::test
