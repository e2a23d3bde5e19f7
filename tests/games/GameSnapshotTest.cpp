/*
 * Checks how a game state from the server, which may lack fields or hold values of the wrong type,
 * is read into typed values. A snapshot takes an optional JSON object and an optional own uid; a
 * field that can't be used gives its default, and questions about "me" compare fields with that
 * uid. The number cases share one parameterized test, while names, teams, turns and lists have
 * their own.
 */
#include "games/GameSnapshot.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

namespace {

using kv::games::GameSnapshot;

// Malformed text gives an empty object rather than an error, so a slip in a literal would show up
// as default values.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(GameSnapshot, MissingSnapshotReadsTheDefaults)
{
    // The uid is given on purpose: the answers about "me" must come out negative for lack of a
    // state, not for lack of a uid.
    const GameSnapshot s(std::nullopt, QStringLiteral("me"));
    EXPECT_EQ(s.status(), QStringLiteral("lobby"));
    EXPECT_FALSE(s.turn());
    EXPECT_TRUE(s.team(QStringLiteral("red")).isEmpty());
    EXPECT_FALSE(s.isMyTurnByUid());
    EXPECT_FALSE(s.isMyTurnByPlayerUid());
    EXPECT_FALSE(s.isPaused());
    EXPECT_EQ(s.pausedRemainingMs(), 0);
    EXPECT_FALSE(s.isManager());
    EXPECT_TRUE(s.myHand().isEmpty());
    EXPECT_TRUE(s.seats().isEmpty());
    EXPECT_EQ(s.nameOf(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(s.seatCount(), 4);
    EXPECT_FALSE(s.drewThisTurn());
    EXPECT_EQ(s.meldThreshold(), 51);
    EXPECT_FALSE(s.fireTop());
    EXPECT_FALSE(s.firePending());
    EXPECT_TRUE(s.spectators().isEmpty());
    EXPECT_FALSE(s.autoStartAt());
    EXPECT_FALSE(s.isConfigured());
    EXPECT_EQ(s.stockCount(), 0);
    EXPECT_FALSE(s.myTeam());
    EXPECT_TRUE(s.board().isEmpty());
}

// One JSON text is read through two getters whose defaults differ, 0 and 4, so a default can be
// told from a real zero. The name also becomes part of the test's name and has to be unique and
// made of letters, digits or underscores.
struct NumberCase {
    const char* name;
    const char* json;  // {"pausedRemainingMs": ..., "seatCount": ...}
    int paused;
    int seats;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class SnapshotNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SnapshotNumbers, TruncateClampOrDefault)
{
    const NumberCase& c = GetParam();
    const GameSnapshot s(parse(c.json), std::nullopt);
    EXPECT_EQ(s.pausedRemainingMs(), c.paused);
    EXPECT_EQ(s.seatCount(), c.seats);
}

// Fractions are cut towards zero: 1234.9 gives 1234, -2.5 gives -2 and -0.5 gives 0. Values beyond
// int are held to its limits, since converting such a double directly is undefined in C++. Text is
// not parsed, so "12" gives the default 0 and "2" the default 4; null and true give the defaults
// too.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SnapshotNumbers,
    ::testing::Values(NumberCase{"fraction", R"({"pausedRemainingMs":1234.9,"seatCount":3.7})", 1234, 3},
                      NumberCase{"negativeFraction", R"({"pausedRemainingMs":-2.5,"seatCount":-0.5})", -2, 0},
                      NumberCase{"huge", R"({"pausedRemainingMs":1e300,"seatCount":-1e300})",
                                 std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
                      NumberCase{"text", R"({"pausedRemainingMs":"12","seatCount":"2"})", 0, 4},
                      NumberCase{"null", R"({"pausedRemainingMs":null,"seatCount":true})", 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameSnapshot, AutoStartAtHoldsEpochMilliseconds)
{
    EXPECT_EQ(GameSnapshot(parse(R"({"autoStartAt":1767186000000.7})"), std::nullopt).autoStartAt(),
              qint64(1767186000000));
    // Too large a value is held to 2^53, up to which a double can hold every whole number.
    EXPECT_EQ(GameSnapshot(parse(R"({"autoStartAt":1e308})"), std::nullopt).autoStartAt(), qint64(9007199254740992));
    EXPECT_FALSE(GameSnapshot(parse(R"({"autoStartAt":"soon"})"), std::nullopt).autoStartAt());
}

TEST(GameSnapshot, NameOfFallsThroughNamesThenSeatsThenUid)
{
    const QJsonObject o =
        parse(R"({"names":{"a":"Aya","b":""},"seats":[null,{"uid":"b","name":"Bassel"},{"uid":"c","name":""}]})");
    // "a" is found in names. "b" is empty there, so the seats are searched, past the null seat,
    // and give Bassel. The seat of "c" has an empty name and "zz" is nowhere, so both read as the
    // uid itself.
    const GameSnapshot s(o, std::nullopt);
    EXPECT_EQ(s.nameOf(QStringLiteral("a")), QStringLiteral("Aya"));
    EXPECT_EQ(s.nameOf(QStringLiteral("b")), QStringLiteral("Bassel"));
    EXPECT_EQ(s.nameOf(QStringLiteral("c")), QStringLiteral("c"));
    EXPECT_EQ(s.nameOf(QStringLiteral("zz")), QStringLiteral("zz"));
}

TEST(GameSnapshot, TurnsManagersAndTeamsFollowMyUid)
{
    // The two turn fields name different people, so a getter that read the wrong one would be
    // caught.
    const QJsonObject o = parse(R"({"turn":{"uid":"me","playerUid":"other"},"managers":["x","me"],"hostUid":"x",
                                   "red":{"players":["me"],"score":3},"blue":{"players":["other"]}})");
    const GameSnapshot mine(o, QStringLiteral("me"));
    EXPECT_TRUE(mine.isMyTurnByUid());
    EXPECT_FALSE(mine.isMyTurnByPlayerUid());
    EXPECT_TRUE(mine.isManager());
    EXPECT_EQ(mine.myTeam(), QStringLiteral("red"));
    EXPECT_EQ(GameSnapshot(o, QStringLiteral("other")).myTeam(), QStringLiteral("blue"));
    // The host counts only without a managers list; an empty list names nobody.
    EXPECT_TRUE(GameSnapshot(o, QStringLiteral("x")).isManager());
    EXPECT_TRUE(GameSnapshot(parse(R"({"hostUid":"x"})"), QStringLiteral("x")).isManager());
    EXPECT_FALSE(GameSnapshot(parse(R"({"hostUid":"x","managers":[]})"), QStringLiteral("x")).isManager());
}

TEST(GameSnapshot, WithoutMyUidNothingIsMine)
{
    // All uids in this state are empty strings. If a missing own uid were treated as an empty one,
    // all four questions below would be answered yes.
    const QJsonObject o = parse(R"({"turn":{"uid":"","playerUid":""},"hostUid":"","managers":[""],
                                   "red":{"players":[""]}})");
    const GameSnapshot s(o, std::nullopt);
    EXPECT_FALSE(s.isManager());
    EXPECT_FALSE(s.isMyTurnByUid());
    EXPECT_FALSE(s.isMyTurnByPlayerUid());
    EXPECT_FALSE(s.myTeam());
}

TEST(GameSnapshot, ListsOfOddElementsTurnIntoText)
{
    const GameSnapshot s(parse(R"({"hand":["H5#1",7,true,null,{"a":1}],"spectators":"nope","status":3})"),
                         std::nullopt);
    // Elements that have no text form become empty strings instead of being dropped, so five
    // elements stay five and positions keep their meaning.
    EXPECT_EQ(s.myHand(), (QStringList{QStringLiteral("H5#1"), QStringLiteral("7"), QStringLiteral("true"), QString(),
                                       QString()}));
    EXPECT_TRUE(s.spectators().isEmpty());
    EXPECT_EQ(s.status(), QStringLiteral("lobby"));
}

TEST(GameSnapshot, LongListsAreHeld)
{
    QJsonArray board;
    for (int i = 0; i < 3000; ++i)
        board.append(i);
    // The same long array goes through both kinds of list, the raw board and the hand turned into
    // text, as each has to keep to the limit.
    const GameSnapshot s(QJsonObject{{QStringLiteral("board"), board}, {QStringLiteral("hand"), board}}, std::nullopt);
    EXPECT_EQ(s.board().size(), GameSnapshot::kMaxListItems);
    EXPECT_EQ(s.myHand().size(), GameSnapshot::kMaxListItems);
}

}  // namespace
