#include "chat/ChatBubble.h"
#include "chat/ChatRowView.h"
#include "chat/PublicChatModel.h"
#include "chat/emoji/AnimatedEmoji.h"
#include "chat/emoji/BigEmojiRow.h"
#include "chat/emoji/VectorAnimationPlayer.h"
#include "room/screen/RoomChatList.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

core::ChatMessage emojiLine(const QString& name, const QString& text)
{
    core::ChatMessage m;
    m.senderName = name;
    m.text = text;
    return m;
}

QList<chat::VectorAnimationPlayer*> players(room::RoomChatList& list)
{
    return list.view()->viewport()->findChildren<chat::VectorAnimationPlayer*>();
}

TEST(ChatEmojiRowsTest, AFullChatOfEmojiLinesPlaysOnlyTheRowsInSight)
{
    chat::PublicChatLog log;
    room::RoomChatList list;
    list.resize(400, 500);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (int i = 0; i < 200; ++i)
        log.append(emojiLine(QStringLiteral("Mona"), i % 2 ? QStringLiteral("👍") : QStringLiteral("🔥 🔥")));
    list.follow(log);
    list.jumpToEnd();
    QApplication::processEvents();

    ASSERT_EQ(list.lines().size(), 200);
    chat::ChatRowView* view = list.view();
    // Only the rows in sight have their live emoji; the ones far above have none at all.
    EXPECT_GT(view->emojiRowCount(), 0);
    EXPECT_LT(view->emojiRowCount(), 10);
    EXPECT_LT(players(list).size(), 20);
    EXPECT_EQ(view->emojiRowOf(0), nullptr);
    chat::BigEmojiRow* last = view->emojiRowOf(199);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->emojis().size(), 1);
    EXPECT_EQ(last->emojis().front()->size(), QSize(120, 120));
    chat::BigEmojiRow* pair = view->emojiRowOf(198);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->emojis().size(), 2);
    EXPECT_EQ(pair->emojis().front()->size(), QSize(80, 80));
    // It stands in the bubble's body.
    const auto* bubble = dynamic_cast<const chat::ChatBubble*>(view->row(199));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(last->geometry().topLeft(), view->rowRect(199).topLeft() + bubble->textRect().topLeft().toPoint());
    ASSERT_TRUE(waitUntil([&] { return last->emojis().front()->player()->currentFrame() > 0; }));

    // Scrolled to the top, the first rows get theirs and the last ones let theirs go.
    QPointer<chat::BigEmojiRow> gone(last);
    view->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(gone.isNull());
    EXPECT_NE(view->emojiRowOf(0), nullptr);
    EXPECT_EQ(view->emojiRowOf(199), nullptr);
}

TEST(ChatEmojiRowsTest, MixedLinesKeepTheirTextAndAnEmojiLineIsStillCopiedAsText)
{
    chat::PublicChatLog log;
    room::RoomChatList list;
    list.resize(400, 500);
    list.show();
    log.append(emojiLine(QStringLiteral("Mona"), QStringLiteral("ok 👍")));
    log.append(emojiLine(QStringLiteral("Mona"), QStringLiteral("👍👍👍👍")));
    log.append(core::ChatMessage::systemLine(QStringLiteral("join"), QStringLiteral("👍"), 1));
    log.append(emojiLine(QStringLiteral("<b>Mona</b>"), QStringLiteral("❤️")));
    list.follow(log);
    QApplication::processEvents();
    chat::ChatRowView* view = list.view();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(view->emojiRowOf(row), nullptr) << row;
    ASSERT_NE(view->emojiRowOf(3), nullptr);
    // The sender's name is the bubble's plain text; the line reads as its text.
    EXPECT_EQ(list.lines().at(3), QStringLiteral("<b>Mona</b>: ❤️"));
    // The live row lets presses through to the line (long press, swipe).
    EXPECT_TRUE(view->emojiRowOf(3)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace kv::test
