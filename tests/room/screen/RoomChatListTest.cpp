#include "room/screen/RoomChatList.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using namespace kv;

core::ChatMessage line(const QString& name, const QString& text)
{
    core::ChatMessage m;
    m.senderName = name;
    m.text = text;
    return m;
}

TEST(RoomChatListTest, ShowsEveryLinePlainAndFollowsTheList)
{
    chat::PublicChatLog log;
    room::RoomChatList list;
    list.resize(400, 300);
    list.show();
    log.append(line(QStringLiteral("سارة"), QStringLiteral("<b>hi</b>")));
    log.append(core::ChatMessage::systemLine(QStringLiteral("join"), QStringLiteral("Mona"), 1));
    list.follow(log);
    QApplication::processEvents();
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("سارة: <b>hi</b>"), QStringLiteral("Mona")}));
    for (int i = 0; i < 250; ++i)
        log.append(line(QStringLiteral("A"), QString::number(i)));
    list.follow(log);
    list.jumpToEnd();
    QApplication::processEvents();
    ASSERT_EQ(list.lines().size(), 200);
    EXPECT_EQ(list.lines().first(), "A: 50");
    EXPECT_EQ(list.lines().last(), "A: 249");
    EXPECT_TRUE(list.isNearEnd());
    log.clear();
    list.follow(log);
    EXPECT_TRUE(list.lines().isEmpty());
}

}  // namespace
