/*
 * Plays Ludo matches directly against the rules engine, with no network and no real time. Players
 * act through JSON intents that return a rejection code, empty on success, together with the
 * events caused. The clock is a plain number handed to each call, so a test reaches a deadline by
 * setting it and calling wake(). Dice and starting pieces are scripted through switches before the
 * match starts, which makes each position and its outcome exact.
 */
#include "LudoRulesEngine.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using kv::standin::LudoRulesEngine;

namespace {

constexpr qint64 kT0 = 1'000'000;

// The type is inserted last, so it wins over a "type" entry in the extra fields.
QJsonObject intent(const char* type, QJsonObject rest = {})
{
    rest.insert(QStringLiteral("type"), QLatin1String(type));
    return rest;
}

class LudoRulesEngineTest : public ::testing::Test {
protected:
    // The engine is told who hosts, but the host still has to join like the others. EXPECT is used
    // because ASSERT macros cannot be used in a constructor.
    LudoRulesEngineTest() : engine(QStringLiteral("host"))
    {
        EXPECT_TRUE(engine.join(QStringLiteral("host"), QStringLiteral("Host")));
        EXPECT_TRUE(engine.join(QStringLiteral("ann"), QStringLiteral("Ann")));
        EXPECT_TRUE(engine.join(QStringLiteral("bob"), QStringLiteral("Bob")));
    }

    LudoRulesEngine::Outcome act(const char* uid, const QJsonObject& i) { return engine.handle(QString::fromLatin1(uid), i, now); }

    // Two seats, host on 0 and ann on 1, started.
    void startTwo(const char* policy = "first")
    {
        // A failed ASSERT leaves only this helper; the calling test carries on with a match that
        // has not started.
        ASSERT_TRUE(act("host", intent("configure", {{"seats", 2}, {"policy", policy}})).rejected.isEmpty());
        ASSERT_TRUE(act("host", intent("sit", {{"seat", 0}})).rejected.isEmpty());
        ASSERT_TRUE(act("ann", intent("sit", {{"seat", 1}})).rejected.isEmpty());
        ASSERT_TRUE(act("host", intent("start")).rejected.isEmpty());
    }

    // Takes a new snapshot at the current test time on each call, so values read before an action
    // are not updated by it.
    [[nodiscard]] QJsonObject state() const { return engine.snapshot(QStringLiteral("host"), now); }
    [[nodiscard]] QJsonObject turn() const { return state().value("turn").toObject(); }
    // Progress of each piece along its own path: -1 is the yard, 0 the first cell after leaving it
    // and 56 home.
    [[nodiscard]] QList<int> pieces(int seat) const
    {
        QList<int> out;
        for (const auto& v : state().value("seats").toArray().at(seat).toObject().value("pieces").toArray())
            out.append(v.toInt());
        return out;
    }
    static QJsonObject firstOf(const LudoRulesEngine::Outcome& out, const char* kind)
    {
        for (const auto& e : out.events)
            if (e.value("kind").toString() == QLatin1String(kind))
                return e;
        // No such event gives an empty object, so callers test isEmpty() or read default values
        // from it.
        return {};
    }

    LudoRulesEngine engine;
    // Milliseconds, changed only by the tests; neither a roll nor a move advances it.
    qint64 now = kT0;
};

TEST_F(LudoRulesEngineTest, OnlyAManagerConfiguresAndStarts)
{
    EXPECT_EQ(act("ann", intent("configure", {{"seats", 2}, {"policy", "first"}})).rejected, "not_host");
    EXPECT_EQ(act("host", intent("configure", {{"seats", 5}, {"policy", "first"}})).rejected, "bad_config");
    // The seat count is fine here, so the unknown policy alone causes the refusal.
    EXPECT_EQ(act("host", intent("configure", {{"seats", 3}, {"policy", "best"}})).rejected, "bad_config");
    EXPECT_EQ(act("host", intent("configure", {{"seats", 2}, {"policy", "first"}})).rejected, "");
    // The host has joined but nobody is seated yet, and a match of bots alone is refused.
    EXPECT_EQ(act("host", intent("start")).rejected, "need_one_player");
    EXPECT_EQ(act("ann", intent("sit", {{"seat", 1}})).rejected, "");
    EXPECT_EQ(act("bob", intent("sit", {{"seat", 1}})).rejected, "seat_taken");
    // With two seats the valid numbers are 0 and 1.
    EXPECT_EQ(act("bob", intent("sit", {{"seat", 2}})).rejected, "bad_seat");
    EXPECT_EQ(act("ann", intent("start")).rejected, "not_host");
    EXPECT_EQ(act("stranger", intent("start")).rejected, "not_member");
    // One seated person is enough: the empty seat 0 goes to a bot.
    EXPECT_EQ(act("host", intent("start")).rejected, "");
    const QJsonArray seats = state().value("seats").toArray();
    ASSERT_EQ(seats.size(), 2);
    EXPECT_EQ(seats[0].toObject().value("color").toInt(), 0);
    // Two players get colours 0 and 2, not 0 and 1, so colour must not be taken from the seat
    // number.
    EXPECT_EQ(seats[1].toObject().value("color").toInt(), 2);
    EXPECT_TRUE(seats[0].toObject().value("isBot").toBool());
    EXPECT_EQ(seats[1].toObject().value("uid").toString(), "ann");
    EXPECT_EQ(state().value("status").toString(), "playing");
}

TEST_F(LudoRulesEngineTest, AFullTableStartsByItself)
{
    act("host", intent("configure", {{"seats", 2}, {"policy", "first"}}));
    act("host", intent("sit", {{"seat", 0}}));
    EXPECT_FALSE(state().contains("autoStartAt"));
    act("ann", intent("sit", {{"seat", 1}}));
    // JSON numbers are read as doubles, which hold a time of this size exactly.
    const qint64 at = qint64(state().value("autoStartAt").toDouble());
    EXPECT_EQ(engine.nextWakeAt(), at);
    // Waking exactly at the announced time has to be enough, not just later.
    now = at;
    engine.wake(now);
    EXPECT_EQ(state().value("status").toString(), "playing");
}

TEST_F(LudoRulesEngineTest, RollAndMoveOnlyInTheirPhaseAndTurn)
{
    // Scripted rolls are used up in order by whoever rolls, not per seat.
    engine.switches().diceSequence = {6, 3};
    startTwo();
    EXPECT_EQ(act("ann", intent("roll")).rejected, "not_your_turn");
    EXPECT_EQ(act("host", intent("move", {{"piece", 0}})).rejected, "not_move_phase");
    auto out = act("host", intent("roll"));
    EXPECT_EQ(firstOf(out, "rolled").value("data").toObject().value("value").toInt(), 6);
    EXPECT_EQ(act("host", intent("roll")).rejected, "not_roll_phase");
    // A six may bring out any of the four pieces waiting in the yard.
    EXPECT_EQ(turn().value("legal").toArray(), (QJsonArray{0, 1, 2, 3}));
    EXPECT_EQ(act("host", intent("move", {{"piece", 7}})).rejected, "illegal_move");
    // The text "0" must not be read as a number: toInt() on a JSON string returns 0, which would
    // be a legal piece here.
    EXPECT_EQ(act("host", intent("move", {{"piece", "0"}})).rejected, "illegal_move");
    // The refused moves changed nothing, so the same roll can still be played.
    out = act("host", intent("move", {{"piece", 1}}));
    const QJsonObject moved = firstOf(out, "moved").value("data").toObject();
    EXPECT_EQ(moved.value("from").toInt(), -1);
    EXPECT_EQ(moved.value("to").toInt(), 0);
    // A six rolls again.
    EXPECT_EQ(turn().value("uid").toString(), "host");
    act("host", intent("roll"));
    EXPECT_EQ(turn().value("legal").toArray(), QJsonArray{1});  // 3 from the yard is no move
}

TEST_F(LudoRulesEngineTest, NoLegalPieceSkipsAndTheExactRollIsNeededHome)
{
    engine.switches().diceSequence = {4, 2, 2};
    // Outer index is the seat, inner index the piece. The host has one piece three steps short of
    // home, two in the yard and one already home.
    engine.switches().startPieces = {{53, -1, -1, 56}, {-1, -1, -1, -1}};
    startTwo();
    auto out = act("host", intent("roll"));  // 53 + 4 passes 56
    EXPECT_FALSE(firstOf(out, "skipped").isEmpty());
    EXPECT_EQ(turn().value("uid").toString(), "ann");
    act("ann", intent("roll"));  // 2: nothing out of the yard
    // Ann's skipped roll has brought the turn back to the host, who now gets the second 2.
    act("host", intent("roll"));
    out = act("host", intent("move", {{"piece", 0}}));
    // 53 + 2 = 55, one step short of 56, so the move is legal but does not reach home.
    EXPECT_EQ(pieces(0)[0], 55);
    EXPECT_FALSE(firstOf(out, "moved").value("data").toObject().value("reachedHome").toBool());
}

TEST_F(LudoRulesEngineTest, ThreeSixesForfeitTheTurn)
{
    engine.switches().diceSequence = {6, 6, 6};
    engine.switches().startPieces = {{10, -1, -1, -1}, {}};
    startTwo();
    act("host", intent("roll"));
    act("host", intent("move", {{"piece", 0}}));
    act("host", intent("roll"));
    act("host", intent("move", {{"piece", 0}}));
    const auto out = act("host", intent("roll"));
    const QJsonObject rolled = firstOf(out, "rolled").value("data").toObject();
    EXPECT_TRUE(rolled.value("forfeited").toBool());
    EXPECT_EQ(turn().value("uid").toString(), "ann");
    // 10 + 6 + 6 = 22: the first two sixes count, the third is lost without undoing them.
    EXPECT_EQ(pieces(0)[0], 22);
}

TEST_F(LudoRulesEngineTest, LandingOnAnotherColourSendsItHomeExceptOnAStar)
{
    // Yellow's progress 2 is track cell 28; red reaches it from 27.
    engine.switches().diceSequence = {1, 5, 1};
    // Colour 2 enters the track 26 cells after red, so its progress 2 is cell 26 + 2 = 28, where
    // red lands with 27 + 1.
    engine.switches().startPieces = {{27, 20, -1, -1}, {2, 0, -1, -1}};
    startTwo();
    act("host", intent("roll"));
    const auto out = act("host", intent("move", {{"piece", 0}}));
    const QJsonArray captured = firstOf(out, "moved").value("data").toObject().value("captured").toArray();
    // Yellow's other piece stands on a different cell and must not be taken along.
    ASSERT_EQ(captured.size(), 1);
    EXPECT_EQ(captured[0].toObject(), (QJsonObject{{"seat", 1}, {"piece", 0}}));
    EXPECT_EQ(pieces(1)[0], -1);
}

TEST_F(LudoRulesEngineTest, NothingIsTakenOnAStarCell)
{
    // Red 20 + 1 is track cell 21, a star, where yellow's 47 stands.
    engine.switches().diceSequence = {1};
    // Yellow's 47 is 26 + 47 = 73, which wraps round the 52 cells of the track to 21, the cell red
    // reaches.
    engine.switches().startPieces = {{20, -1, -1, -1}, {47, -1, -1, -1}};
    startTwo();
    act("host", intent("roll"));
    const auto out = act("host", intent("move", {{"piece", 0}}));
    EXPECT_TRUE(firstOf(out, "moved").value("data").toObject().value("captured").toArray().isEmpty());
    EXPECT_EQ(pieces(1)[0], 47);
}

TEST_F(LudoRulesEngineTest, ATimeOutPlaysTheFirstLegalPieceAndMarksTheSeat)
{
    engine.switches().diceSequence = {6};
    startTwo();
    act("host", intent("roll"));
    // Jumps to the end of the move phase; the roll has been made, so only the choice of a piece is
    // left.
    now = qint64(turn().value("endsAt").toDouble());
    const auto out = engine.wake(now);
    EXPECT_FALSE(firstOf(out, "timeout").isEmpty());
    EXPECT_EQ(firstOf(out, "moved").value("data").toObject().value("piece").toInt(), 0);
    EXPECT_TRUE(state().value("seats").toArray()[0].toObject().value("auto").toBool());
    // Its player acting takes the seat back.
    act("host", intent("roll"));
    // The 6 gave the host another roll, so the turn was still theirs and their own action could
    // clear the mark.
    EXPECT_FALSE(state().value("seats").toArray()[0].toObject().value("auto").toBool());
}

TEST_F(LudoRulesEngineTest, PolicyFirstEndsWithTheFirstFourHome)
{
    engine.switches().diceSequence = {2};
    engine.switches().startPieces = {{54, 56, 56, 56}, {}};
    startTwo("first");
    act("host", intent("roll"));
    const auto out = act("host", intent("move", {{"piece", 0}}));
    // 54 + 2 = 56 brings the fourth piece home and ends the match at once.
    EXPECT_TRUE(firstOf(out, "moved").value("data").toObject().value("reachedHome").toBool());
    EXPECT_EQ(state().value("status").toString(), "ended");
    // Ann never moved but is still listed, after the winner.
    EXPECT_EQ(state().value("result").toObject().value("ranking").toArray(), (QJsonArray{"host", "ann"}));
    // A new configuration opens the lobby again.
    EXPECT_EQ(act("host", intent("configure", {{"seats", 3}, {"policy", "ranking"}})).rejected, "");
    EXPECT_EQ(state().value("status").toString(), "lobby");
}

TEST_F(LudoRulesEngineTest, PolicyRankingPlaysOnUntilOneIsLeft)
{
    engine.switches().diceSequence = {2, 1, 1};
    // The host needs a 2 and ann a 1 to finish; bob has everything in the yard and cannot
    // interfere.
    engine.switches().startPieces = {{54, 56, 56, 56}, {55, 56, 56, 56}, {-1, -1, -1, -1}};
    ASSERT_EQ(act("host", intent("configure", {{"seats", 3}, {"policy", "ranking"}})).rejected, "");
    act("host", intent("sit", {{"seat", 0}}));
    act("ann", intent("sit", {{"seat", 1}}));
    act("bob", intent("sit", {{"seat", 2}}));
    act("host", intent("start"));
    act("host", intent("roll"));
    act("host", intent("move", {{"piece", 0}}));
    EXPECT_EQ(state().value("status").toString(), "playing");
    EXPECT_EQ(state().value("seats").toArray()[0].toObject().value("rank").toInt(), 1);
    act("ann", intent("roll"));
    act("ann", intent("move", {{"piece", 0}}));
    EXPECT_EQ(state().value("status").toString(), "ended");
    // Once ann is home only bob is left, so he takes the last place without having to finish.
    EXPECT_EQ(state().value("result").toObject().value("ranking").toArray(), (QJsonArray{"host", "ann", "bob"}));
}

TEST_F(LudoRulesEngineTest, BotsPlayAfterTheirDelay)
{
    engine.switches().diceSequence = {3, 6, 4};
    act("host", intent("configure", {{"seats", 2}, {"policy", "first"}}));
    // The host sits on seat 1 so that the bot gets seat 0 and has the first turn.
    act("host", intent("sit", {{"seat", 1}}));
    act("host", intent("start"));
    EXPECT_TRUE(state().value("seats").toArray()[0].toObject().value("isBot").toBool());
    // Checked before it is dereferenced, as there may be no wake time pending.
    ASSERT_TRUE(engine.nextWakeAt());
    now = *engine.nextWakeAt();
    auto out = engine.wake(now);  // the bot rolls 3: nothing to move
    EXPECT_FALSE(firstOf(out, "skipped").isEmpty());
    EXPECT_EQ(turn().value("uid").toString(), "host");
}

TEST_F(LudoRulesEngineTest, KickBarsAndEndClosesForEveryone)
{
    startTwo();
    EXPECT_EQ(act("ann", intent("kick", {{"target", "bob"}})).rejected, "not_host");
    EXPECT_EQ(act("host", intent("kick", {{"target", "host"}})).rejected, "bad_target");
    // Bob is a member without a seat, so being kicked does not depend on playing.
    const auto out = act("host", intent("kick", {{"target", "bob"}}));
    ASSERT_EQ(out.farewells.size(), 1);
    EXPECT_EQ(out.farewells[0].second.value("type").toString(), "kicked");
    // Bob could join in the fixture's constructor, so this refusal comes from the kick.
    EXPECT_FALSE(engine.join(QStringLiteral("bob"), QStringLiteral("Bob")));
    EXPECT_EQ(act("ann", intent("end")).rejected, "not_host");
    const auto ended = act("host", intent("end"));
    ASSERT_EQ(ended.events.size(), 1);
    EXPECT_EQ(ended.events[0], (QJsonObject{{"type", "matchEnd"}, {"reason", "host_ended"}}));
    EXPECT_TRUE(engine.isClosed());
}

TEST_F(LudoRulesEngineTest, PauseFreezesTheClockAndTheHostLeavingHandsItOn)
{
    startTwo();
    EXPECT_EQ(act("ann", intent("pause")).rejected, "not_host");
    now += 4000;
    act("host", intent("pause"));
    EXPECT_EQ(act("host", intent("roll")).rejected, "paused");
    // With no wake time pending, no turn can run out during the pause.
    EXPECT_FALSE(engine.nextWakeAt());
    // 4000 ms of the turn were used before the pause, so 11000 left means a turn lasts 15000.
    EXPECT_EQ(state().value("pausedRemainingMs").toInt(), 11000);
    now += 60000;
    act("host", intent("resume"));
    // The pause was longer than a whole turn, yet the deadline is counted from the resume with the
    // saved remainder.
    EXPECT_EQ(qint64(turn().value("endsAt").toDouble()), now + 11000);
    const auto out = engine.leave(QStringLiteral("host"), now);
    EXPECT_EQ(firstOf(out, "hostChanged").value("uid").toString(), "ann");
    EXPECT_EQ(engine.hostUid(), "ann");
}

}  // namespace
