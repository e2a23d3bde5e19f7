#include "chat/PublicChatModel.h"
#include "chat/emoji/AnimatedEmoji.h"
#include "chat/emoji/BigEmojiRow.h"
#include "chat/emoji/VectorAnimationPlayer.h"
#include "room/screen/RoomChatList.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QLabel>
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
    return list.viewport()->findChildren<chat::VectorAnimationPlayer*>();
}

TEST(ChatEmojiRowsTest, AFullChatOfEmojiLinesTicksOnlyForTheRowsInSight)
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
    // Every line is a row of large emoji: 100 single ones and 100 pairs.
    EXPECT_EQ(players(list).size(), 300);
    const chat::PublicChatModel& model = list.chatModel();
    auto* last = list.indexWidget(model.index(199))->findChild<chat::BigEmojiRow*>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->emojis().front()->size(), QSize(120, 120));
    auto* pair = list.indexWidget(model.index(198))->findChild<chat::BigEmojiRow*>();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->emojis().size(), 2);
    EXPECT_EQ(pair->emojis().front()->size(), QSize(80, 80));
    // The rows at the end play; the ones scrolled far above never start.
    ASSERT_TRUE(waitUntil([&] { return last->emojis().front()->player()->currentFrame() > 0; }));
    int ticking = 0;
    for (chat::VectorAnimationPlayer* p : players(list))
        ticking += p->isTicking() ? 1 : 0;
    EXPECT_LT(ticking, 20);
    auto* first = list.indexWidget(model.index(0))->findChild<chat::BigEmojiRow*>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->emojis().front()->player()->isTicking());
    EXPECT_EQ(first->emojis().front()->player()->currentFrame(), 0);
}

TEST(ChatEmojiRowsTest, MixedLinesKeepTheirTextRows)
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
    const chat::PublicChatModel& model = list.chatModel();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.indexWidget(model.index(row)), nullptr) << row;
    QWidget* heart = list.indexWidget(model.index(3));
    ASSERT_NE(heart, nullptr);
    // The sender's name beside the emoji is plain text.
    auto* name = heart->findChild<QLabel*>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->text(), QStringLiteral("<b>Mona</b>:"));
}

}  // namespace
}  // namespace kv::test
