#include "chat/PublicChatLog.h"
#include "chat/PublicChatModel.h"

#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using chat::PublicChatLog;
using chat::PublicChatModel;
using core::ChatMessage;

ChatMessage line(int i)
{
    ChatMessage m;
    m.senderName = QStringLiteral("S");
    m.text = QString::number(i);
    return m;
}

struct AppendCase {
    int before;
    int appended;
    int size;
    bool dropped;
};

class PublicChatAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(PublicChatAppend, KeepsTwoHundredAndCountsEveryLine)
{
    PublicChatLog log;
    PublicChatLog::Effect last;
    for (int i = 0; i < GetParam().before + GetParam().appended; ++i)
        last = log.append(line(i));
    EXPECT_EQ(log.lines().size(), GetParam().size);
    EXPECT_EQ(log.total(), quint64(GetParam().before + GetParam().appended));
    EXPECT_TRUE(last.appended);
    EXPECT_EQ(last.droppedOldest, GetParam().dropped);
    EXPECT_EQ(log.lines().last().text, QString::number(GetParam().before + GetParam().appended - 1));
}

INSTANTIATE_TEST_SUITE_P(Table, PublicChatAppend,
                         ::testing::Values(AppendCase{0, 1, 1, false}, AppendCase{198, 2, 200, false},
                                           AppendCase{200, 1, 200, true}, AppendCase{200, 250, 200, true}));

TEST(PublicChatLogTest, ClearEmptiesButTheTotalGoesOn)
{
    PublicChatLog log;
    log.append(line(1));
    const auto e = log.clear();
    EXPECT_TRUE(e.cleared);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(log.total(), 1u);
    EXPECT_EQ(log.clears(), 1u);
}

TEST(PublicChatModelTest, AnAppendInsertsOneRowAndADropRemovesOne)
{
    PublicChatLog log;
    PublicChatModel model;
    for (int i = 0; i < 200; ++i)
        log.append(line(i));
    model.follow(log);
    EXPECT_EQ(model.rowCount(), 200);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    log.append(line(200));
    log.append(line(201));
    model.follow(log);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 198);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 199);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.index(0).data().toString(), "S: 2");
    EXPECT_EQ(model.index(199).data().toString(), "S: 201");
    model.follow(log);  // nothing new: nothing moves
    EXPECT_EQ(inserted.size(), 1);
}

TEST(PublicChatModelTest, AClearResets)
{
    PublicChatLog log;
    PublicChatModel model;
    log.append(line(1));
    model.follow(log);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    log.clear();
    log.append(line(2));
    model.follow(log);
    EXPECT_EQ(reset.size(), 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data().toString(), "S: 2");
}

TEST(PublicChatModelTest, PlainLinesForEveryKind)
{
    ChatMessage m = line(1);
    m.replyToName = QStringLiteral("Sara");
    m.replyToText = QStringLiteral("hi");
    m.textColor = QStringLiteral("#FF8800");
    EXPECT_EQ(PublicChatModel::plainLine(m), QStringLiteral("S: ↩ Sara «hi» 1"));
    const auto kick = ChatMessage::removalLine(QStringLiteral("kick"), QStringLiteral("A"), QStringLiteral("<b>B</b>"), 1);
    EXPECT_EQ(PublicChatModel::plainLine(*kick), QStringLiteral("A → <b>B</b>"));
    PublicChatLog log;
    log.append(m);
    PublicChatModel model;
    model.follow(log);
    EXPECT_EQ(model.index(0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0x88, 0x00));
}

}  // namespace
}  // namespace kv::test
