/*
 * Checks a chat log capped at 200 lines and the list model that shows it. Lines go into the log
 * first, and the model catches up when follow is called, however many lines came in between. The
 * log's running total and its count of clears outlive the lines themselves. A model can also be
 * handed a whole list through setLines. Signal spies, attached after the first fill, check that a
 * view is told of small row changes where possible and of a reset otherwise.
 */
#include "chat/PublicChatLog.h"
#include "chat/PublicChatModel.h"

#include <QColor>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using chat::PublicChatLog;
using chat::PublicChatModel;
using core::ChatMessage;

// The number becomes the text, so a test can tell which line sits in which row: line(2) is shown
// as "S: 2".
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
    // Speaks of the last append only, not of whether some earlier one pushed a line out.
    bool dropped;
};

class PublicChatAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(PublicChatAppend, KeepsTwoHundredAndCountsEveryLine)
{
    PublicChatLog log;
    // Overwritten on each pass, so the checks below see the effect of the final append. With 200
    // and 250 that is append number 450: the size stays 200, the total is 450 and the last text is
    // "449".
    PublicChatLog::Effect last;
    for (int i = 0; i < GetParam().before + GetParam().appended; ++i)
        last = log.append(line(i));
    EXPECT_EQ(log.lines().size(), GetParam().size);
    EXPECT_EQ(log.total(), quint64(GetParam().before + GetParam().appended));
    EXPECT_TRUE(last.appended);
    EXPECT_EQ(last.droppedOldest, GetParam().dropped);
    EXPECT_EQ(log.lines().last().text, QString::number(GetParam().before + GetParam().appended - 1));
}

// The rows stand around the limit: the 200th line still fits, and the 201st is the first to push
// one out.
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
    // The log is empty but its total stays at 1, so the total must not be read as a size.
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
    // Attached after the first follow, so the initial 200 rows are not counted.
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
    // Clearing and appending before the next follow leaves the log with one line, the same size as
    // before. A model that compared sizes alone would go on showing "S: 1".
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
    // The quoted reply stands between the sender and the message's own text.
    EXPECT_EQ(PublicChatModel::plainLine(m), QStringLiteral("S: ↩ Sara «hi» 1"));
    // The kind "kick" is not shown, the separator between the names becomes an arrow, and markup
    // in a name comes through as ordinary characters.
    const auto kick = ChatMessage::removalLine(QStringLiteral("kick"), QStringLiteral("A"), QStringLiteral("<b>B</b>"), 1);
    EXPECT_EQ(PublicChatModel::plainLine(*kick), QStringLiteral("A → <b>B</b>"));
    PublicChatLog log;
    log.append(m);
    PublicChatModel model;
    model.follow(log);
    EXPECT_EQ(model.index(0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0x88, 0x00));
}

// A list kept elsewhere (a private thread) handed over whole each time.
struct SetLinesCase {
    const char* name;
    // Gets its own copy of the current list and returns the next one to hand over.
    std::function<QList<ChatMessage>(QList<ChatMessage>)> change;
    // Both numbers count signals, not rows.
    int inserted;
    int resets;
};

class PublicChatSetLines : public ::testing::TestWithParam<SetLinesCase> {};

TEST_P(PublicChatSetLines, InsertsOnlyWhatCameAtTheEnd)
{
    QList<ChatMessage> lines{line(1), line(2)};
    // Copies of the list share this picture. Releasing it in the changed list releases it in the
    // old one too, so the two lists look alike afterwards; the reset expected for PictureReleased
    // needs the picture's earlier state to have been noted.
    lines[1].image = std::make_shared<core::ReceivedChatImage>(QByteArray("x"), 8, 8);
    PublicChatModel model;
    model.setLines(lines);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QList<ChatMessage> next = GetParam().change(lines);
    model.setLines(next);
    EXPECT_EQ(inserted.count(), GetParam().inserted);
    EXPECT_EQ(reset.count(), GetParam().resets);
    // Stops here on a mismatch, because the loop uses the model's row count to index into next.
    ASSERT_EQ(model.rowCount(), next.size());
    for (int i = 0; i < model.rowCount(); ++i)
        EXPECT_EQ(model.at(i).text, next.at(i).text);
}

// Only growth at the end is an insertion. An edit that keeps the count, a line removed from the
// front and an emptied list each give one reset, and an identical list gives no signal.
INSTANTIATE_TEST_SUITE_P(
    Table, PublicChatSetLines,
    ::testing::Values(
        SetLinesCase{"Same", [](QList<ChatMessage> l) { return l; }, 0, 0},
        SetLinesCase{"OneMore", [](QList<ChatMessage> l) { l.append(line(3)); return l; }, 1, 0},
        SetLinesCase{"Edited", [](QList<ChatMessage> l) { l[0].text = QStringLiteral("other"); return l; }, 0, 1},
        SetLinesCase{"Shorter", [](QList<ChatMessage> l) { l.removeFirst(); return l; }, 0, 1},
        SetLinesCase{"PictureReleased", [](QList<ChatMessage> l) { l[1].image->release(); return l; }, 0, 1},
        SetLinesCase{"Emptied", [](QList<ChatMessage>) { return QList<ChatMessage>(); }, 0, 1}),
    [](const ::testing::TestParamInfo<SetLinesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
