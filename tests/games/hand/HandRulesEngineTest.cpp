#include "GameServer.h"
#include "HandRulesEngine.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "core/async/QtScheduler.h"
#include "games/GameClient.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::games::GameClient;
using kv::games::GameConnection;
using kv::games::GameEvent;
using kv::standin::HandRulesEngine;
using kv::test::waitUntil;

const QString kRoom = QStringLiteral("1001");

// Keeps the order of the list, which matters because hands, melds and the dealt deck are compared
// or consumed by position.
QStringList codes(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* c : list)
        out.append(QString::fromUtf8(c));
    return out;
}

// A player at the table: the client and every message it got.
struct Player {
    std::unique_ptr<GameClient> client;
    // Grows for the whole test and is never cleared, so counts are compared with an earlier count,
    // not with zero, once play has begun.
    QList<GameEvent> events;

    [[nodiscard]] int count(const QString& type) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const GameEvent& e) { return e.type == type; }));
    }
    // Searches from the newest message back and gives nullopt if that type never came. Callers
    // that dereference the result directly have first waited for, or counted, such a message.
    [[nodiscard]] std::optional<GameEvent> last(const QString& type) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type)
                return *it;
        return std::nullopt;
    }
    [[nodiscard]] QJsonObject seat(int index) const { return client->seats().at(index).toObject(); }
};

class HandRulesEngineTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // The match has to exist before anyone joins, because join puts m_matchId into the token.
        m_matchId = standIn().gameServer().openMatch(kRoom, QStringLiteral("hand"), QStringLiteral("host"));
        const auto* match = standIn().gameServer().activeMatch(kRoom);
        // A fatal failure here makes gtest skip the test body, so tests can use engine without
        // checking it for null.
        ASSERT_NE(match, nullptr);
        engine = dynamic_cast<HandRulesEngine*>(match->rules.get());
        ASSERT_NE(engine, nullptr) << "kind hand plays by its own rules";
        // A minute per turn keeps the turn clock from playing a move in the middle of a test; the
        // time-out test shortens it for its first turn.
        engine->switches().turnMs = 60'000;
        engine->switches().botDelayMs = 0;
        host = join(QStringLiteral("host"), QStringLiteral("Mona"));
        guest = join(QStringLiteral("guest"), QStringLiteral("Sami"));
    }

    std::unique_ptr<Player> join(const QString& uid, const QString& name)
    {
        // The event handler below keeps the raw address of this Player. Living on the heap, it
        // stays at that address when the unique_ptr is moved into host or guest.
        auto p = std::make_unique<Player>();
        const QString token = standIn().gameServer().issueToken(uid, name, kRoom, m_matchId, QStringLiteral("hand"));
        p->client = std::make_unique<GameClient>(token, standIn().gameUrl().toString(), m_scheduler);
        // Connected before start() so that the first messages are recorded too; the wait below
        // depends on seeing a "state".
        QObject::connect(p->client.get(), &GameClient::event, [raw = p.get()](const GameEvent& e) { raw->events.append(e); });
        p->client->start();
        EXPECT_TRUE(waitUntil([&] { return p->client->myUid().has_value() && p->count(QStringLiteral("state")) > 0; }));
        return p;
    }

    // Sends an intent and waits for its answer: the reason of a refusal, or "" once the new
    // state reached both players (or the other one left).
    QString act(Player& p, const std::function<void(GameClient&)>& send)
    {
        // Both counts are taken before sending, since the lists hold the whole history. With 3
        // states and 1 refusal on record, the wait ends at the 4th state or the 2nd refusal.
        const int rejected = p.count(QStringLiteral("rejected"));
        const int states = p.count(QStringLiteral("state"));
        // The player is recognised by address, and both host and guest must have joined already
        // because one of them is always dereferenced here.
        Player& other = &p == host.get() ? *guest : *host;
        const int otherStates = other.count(QStringLiteral("state"));
        send(*p.client);
        EXPECT_TRUE(waitUntil([&] {
            return p.count(QStringLiteral("rejected")) > rejected || p.count(QStringLiteral("state")) > states;
        }));
        // A refusal is looked for first, so its reason is returned even if a new state arrived
        // during the same wait.
        if (p.count(QStringLiteral("rejected")) > rejected)
            return p.last(QStringLiteral("rejected"))->data.value(QLatin1String("reason")).toString();
        // Tests often check the other player's view right after act returns, so that view has to
        // catch up first. The result is ignored on purpose: a player who was kicked may get no
        // more states, and then the wait simply runs out after two seconds.
        waitUntil([&] { return other.count(QStringLiteral("state")) > otherStates; }, std::chrono::seconds(2));
        return {};
    }

    // Two seats, the host first, with the given hands, fire card and stock (top first).
    void startWith(const QStringList& hostHand, const QStringList& guestHand, const QStringList& fireAndStock,
                   int seats = 2)
    {
        // The deck is dealt from the front: 14 cards for the host, 14 for the guest, then the
        // rest. It must be set before the start is sent. With three seats, fireAndStock has to
        // begin with the third seat's 14 cards, ahead of the fire card.
        engine->switches().nextDeck = hostHand + guestHand + fireAndStock;
        ASSERT_EQ(act(*host, [&](GameClient& c) { c.sendStartWithSeats(seats); }), QString());
        // act waits for the guest's next state but does not insist on it, so the guest's status is
        // checked here before a test reads the guest's hand or turn.
        ASSERT_TRUE(waitUntil([&] { return guest->client->status() == QLatin1String("playing"); }));
    }

    // Sends all the melds as one move, so they are accepted or refused together and their points
    // are summed. If reason is given it is overwritten on success too, with an empty string, and
    // can be reused from call to call.
    bool hostMelds(const QList<QStringList>& melds, QString* reason = nullptr)
    {
        const QString r = act(*host, [&](GameClient& c) { c.sendMeld(melds); });
        if (reason)
            *reason = r;
        return r.isEmpty();
    }

    // Not owned: it points into the rules object held by the server's active match.
    HandRulesEngine* engine = nullptr;
    std::unique_ptr<Player> host;
    std::unique_ptr<Player> guest;

private:
    kv::core::QtScheduler m_scheduler;
    QString m_matchId;
};

// Fourteen cards, all with the #2 ending, while the hosts' hands use #1 cards and jokers, so the
// two hands never share a code.
const QStringList kGuestHand = codes({"S2#2", "S3#2", "D4#2", "D8#2", "H9#2", "C2#2", "C3#2", "S10#2", "DJ#2",
                                      "HQ#2", "CK#2", "SA#2", "D6#2", "H4#2"});
// HA#2 is turned up as the fire card and the other seven form the stock. S9#2 is therefore the
// first card drawn from it, which several tests rely on.
const QStringList kFireAndStock = codes({"HA#2", "S9#2", "C4#2", "D10#2", "H6#2", "S6#2", "C8#2", "D3#2"});

TEST_F(HandRulesEngineTest, EveryRefusalComesFromARealMove)
{
    // Built for the threshold check below: a club run worth 30, three sevens worth 21, four fives
    // worth 20, and D9#1 as a card to throw.
    const QStringList hand = codes({"C10#1", "CJ#1", "CQ#1", "S7#1", "D7#1", "H7#1", "S5#1", "D5#1", "H5#1", "C5#1",
                                    "JO1", "H2#1", "H3#1", "D9#1"});
    startWith(hand, kGuestHand, kFireAndStock);
    EXPECT_EQ(host->client->myHand(), hand);
    EXPECT_EQ(host->client->fireTop(), QStringLiteral("HA#2"));
    EXPECT_EQ(host->client->stockCount(), 7);
    EXPECT_TRUE(host->client->isMyTurnByUid());
    EXPECT_TRUE(guest->client->myHand() == kGuestHand) << "each sees only their own hand";

    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QStringLiteral("not_your_turn"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDiscard(QStringLiteral("D9#1")); }), QStringLiteral("must_draw_first"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendMeld({codes({"C10#1", "CJ#1", "CQ#1"})}); }),
              QStringLiteral("must_draw_first"));
    // The pause falls before the draw, so the same draw is refused while paused and accepted after
    // the resume. That shows the refusal did not use up the turn's draw.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendPause(); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QStringLiteral("paused"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendResume(); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QStringLiteral("already_drew"));
    EXPECT_EQ(host->client->myHand().size(), 15);
    EXPECT_TRUE(host->client->drewThisTurn());

    QString reason;
    // All three cards are in the hand, so only their combination can be at fault: a nine of
    // diamonds does not continue a club run.
    hostMelds({codes({"C10#1", "CJ#1", "D9#1"})}, &reason);
    EXPECT_EQ(reason, QStringLiteral("invalid_meld"));
    // Three kings would make a proper set, which leaves ownership as the reason for the refusal.
    hostMelds({codes({"SK#1", "DK#1", "HK#1"})}, &reason);
    EXPECT_EQ(reason, QStringLiteral("not_in_hand")) << "cards the host does not hold";
    hostMelds({codes({"C10#1", "CJ#1", "CQ#1"}), codes({"C10#1", "CJ#1", "CQ#1"})}, &reason);
    EXPECT_EQ(reason, QStringLiteral("not_in_hand")) << "each card once";
    // No meld is on the table yet, so the id m1 matches nothing. The expected reason shows that
    // the player's own first meld is checked before the id is looked up.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendLayoff(QStringLiteral("m1"), codes({"H2#1"})); }),
              QStringLiteral("must_meld_first"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendSwapJoker(QStringLiteral("m1"), QStringLiteral("H2#1")); }),
              QStringLiteral("must_meld_first"));

    // 30 + 20 = 50 by the server's own sum: one short; 30 + 21 = 51 is taken.
    hostMelds({codes({"C10#1", "CJ#1", "CQ#1"}), codes({"S5#1", "D5#1", "H5#1", "C5#1"})}, &reason);
    EXPECT_EQ(reason, QStringLiteral("below_threshold"));
    // Uses the club run again, so the refused attempt above must have left the hand untouched. Six
    // of the 15 cards leave it, hence 9 below.
    EXPECT_TRUE(hostMelds({codes({"C10#1", "CJ#1", "CQ#1"}), codes({"S7#1", "D7#1", "H7#1"})}, &reason)) << reason.toStdString();
    EXPECT_EQ(host->client->myHand().size(), 9);
    const QJsonObject mySeat = host->seat(0);
    EXPECT_TRUE(mySeat.value(QLatin1String("hasMelded")).toBool());
    ASSERT_EQ(mySeat.value(QLatin1String("melds")).toArray().size(), 2);
    EXPECT_EQ(guest->seat(0).value(QLatin1String("cardCount")).toInt(), 9);
    // Read without another wait: this relies on the "event" message reaching the guest no later
    // than the new state act waited for.
    ASSERT_TRUE(guest->last(QStringLiteral("event")).has_value());
    EXPECT_EQ(guest->last(QStringLiteral("event"))->data.value(QLatin1String("kind")).toString(), QStringLiteral("melded"));

    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDiscard(QStringLiteral("SK#1")); }), QStringLiteral("not_in_hand"));
    // Sent in the middle of a round, yet the answer is about who asks, not about the game already
    // running.
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendStartWithSeats(2); }), QStringLiteral("not_host"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDiscard(QStringLiteral("D9#1")); }), QString());
    EXPECT_TRUE(guest->client->isMyTurnByUid());
    EXPECT_EQ(guest->client->fireTop(), QStringLiteral("D9#1"));
    const auto discarded = guest->last(QStringLiteral("event"));
    ASSERT_TRUE(discarded.has_value());
    EXPECT_EQ(discarded->data.value(QLatin1String("kind")).toString(), QStringLiteral("discarded"));
    EXPECT_EQ(discarded->data.value(QLatin1String("uid")).toString(), QStringLiteral("host"));
}

TEST_F(HandRulesEngineTest, AFirePickUpIsUndoneIntoAStockDraw)
{
    startWith(codes({"C10#1", "CJ#1", "CQ#1", "S7#1", "D7#1", "H7#1", "S5#1", "D5#1", "H5#1", "C5#1", "JO1", "H2#1",
                     "H3#1", "D9#1"}),
              kGuestHand, kFireAndStock);
    // The card taken from the fire stays pending until it is used or given back, and a discard is
    // refused meanwhile.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("fire")); }), QString());
    EXPECT_EQ(host->client->firePending(), QStringLiteral("HA#2"));
    EXPECT_EQ(guest->client->firePending(), std::nullopt) << "only the one who took it";
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDiscard(QStringLiteral("D9#1")); }), QStringLiteral("fire_pending"));
    // Undoing puts HA#2 back on the fire and draws the stock's top, S9#2, in the same move. The
    // turn's draw therefore counts as done, and the discard at the end succeeds without another
    // one.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendUndoFire(); }), QString());
    EXPECT_EQ(host->client->firePending(), std::nullopt);
    EXPECT_EQ(host->client->fireTop(), QStringLiteral("HA#2"));
    EXPECT_TRUE(host->client->myHand().contains(QStringLiteral("S9#2"))) << "the stock's top instead";
    EXPECT_FALSE(host->client->myHand().contains(QStringLiteral("HA#2")));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendUndoFire(); }), QStringLiteral("no_fire_pending"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDiscard(QStringLiteral("S9#2")); }), QString());
}

TEST_F(HandRulesEngineTest, AJokerIsSwappedOutOfARunAndLayoffsKeepOrder)
{
    // Besides the melds, the hand keeps the cards tried later: CK#1 fits the joker's place, C9#1
    // and DK#1 do not, H5#1 is for the set and H8#1 fits nowhere.
    startWith(codes({"C10#1", "CJ#1", "CQ#1", "JO1", "S5#1", "D5#1", "JO2", "H5#1", "CK#1", "C9#1", "DK#1", "S2#1",
                     "D3#1", "H8#1"}),
              kGuestHand, kFireAndStock);
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QString());
    // The joker stands for the king of clubs (40), the other for a five (15).
    ASSERT_TRUE(hostMelds({codes({"C10#1", "CJ#1", "CQ#1", "JO1"}), codes({"S5#1", "D5#1", "JO2"})}));
    // The ids are taken from the table, not assumed. The melds are expected in the order they were
    // sent, the run first.
    const QJsonArray melds = host->seat(0).value(QLatin1String("melds")).toArray();
    ASSERT_EQ(melds.size(), 2);
    const QString run = melds[0].toObject().value(QLatin1String("id")).toString();
    const QString set = melds[1].toObject().value(QLatin1String("id")).toString();

    // The joker closes the run as the king of clubs. C9#1 has the right suit but the wrong rank,
    // and DK#1 the right rank but the wrong suit.
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendSwapJoker(run, QStringLiteral("C9#1")); }), QStringLiteral("joker_not_replaced"));
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendSwapJoker(run, QStringLiteral("DK#1")); }), QStringLiteral("joker_not_replaced"));
    // The set is two fives and a joker, so the joker could be either missing suit. The swap is
    // refused although H5#1 is a five, and the same card is accepted as a layoff at the end.
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendSwapJoker(set, QStringLiteral("H5#1")); }), QStringLiteral("set_needs_four"));
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendSwapJoker(run, QStringLiteral("CK#1")); }), QString());
    EXPECT_TRUE(host->client->myHand().contains(QStringLiteral("JO1"))) << "the joker goes to the hand";
    EXPECT_EQ(host->seat(0).value(QLatin1String("melds")).toArray()[0].toObject().value(QLatin1String("cards")).toArray(),
              QJsonArray::fromStringList(codes({"C10#1", "CJ#1", "CQ#1", "CK#1"})));

    // The nine is laid off after the king has taken the joker's place, and it has to appear in
    // front of C10#1. The whole array is compared, so the order is checked as well as the content.
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendLayoff(run, codes({"C9#1"})); }), QString());
    EXPECT_EQ(host->seat(0).value(QLatin1String("melds")).toArray()[0].toObject().value(QLatin1String("cards")).toArray(),
              QJsonArray::fromStringList(codes({"C9#1", "C10#1", "CJ#1", "CQ#1", "CK#1"})))
        << "a layoff goes on the end where it fits";
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendLayoff(run, codes({"H8#1"})); }), QStringLiteral("invalid_meld"));
    EXPECT_EQ(act(*host, [&](GameClient& c) { c.sendLayoff(set, codes({"H5#1"})); }), QString());
}

TEST_F(HandRulesEngineTest, GoingOutEndsTheRoundAndAOneRoundMatch)
{
    // Set before the start so that the first round is also the last, and going out ends the match
    // with it.
    engine->switches().rounds = 1;
    startWith(codes({"S2#1", "S3#1", "S4#1", "S5#1", "S6#1", "S7#1", "S8#1", "H9#1", "D9#1", "C9#1", "HJ#1", "DJ#1",
                     "SJ#1", "JO3"}),
              kGuestHand, kFireAndStock);
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QString());  // S9#2
    QString reason;
    // With S9#2 drawn, the host holds 15 cards, and these melds use 9 + 3 + 3 = 15 of them.
    // Nothing would be left to throw, so the move is refused as a whole.
    hostMelds({codes({"S2#1", "S3#1", "S4#1", "S5#1", "S6#1", "S7#1", "S8#1", "S9#2", "JO3"}), codes({"H9#1", "D9#1", "C9#1"}),
               codes({"HJ#1", "DJ#1", "SJ#1"})},
              &reason);
    EXPECT_EQ(reason, QStringLiteral("keep_one_to_discard"));
    // Without the joker the melds take 8 + 3 + 3 = 14 cards. JO3 stays behind, and throwing it is
    // what ends the round.
    ASSERT_TRUE(hostMelds({codes({"S2#1", "S3#1", "S4#1", "S5#1", "S6#1", "S7#1", "S8#1", "S9#2"}),
                           codes({"H9#1", "D9#1", "C9#1"}), codes({"HJ#1", "DJ#1", "SJ#1"})}));
    EXPECT_EQ(host->client->myHand(), codes({"JO3"}));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDiscard(QStringLiteral("JO3")); }), QString());

    // act waits for states, not for this message. Once matchEnd is here, roundEnd is expected to
    // have come before it, which the dereference below needs.
    ASSERT_TRUE(waitUntil([&] { return guest->count(QStringLiteral("matchEnd")) == 1; }));
    const QJsonObject roundEnd = guest->last(QStringLiteral("roundEnd"))->data;
    EXPECT_EQ(roundEnd.value(QLatin1String("winner")).toString(), QStringLiteral("host"));
    // The winner's score goes down by 30, while the guest takes 100 for holding a hand without
    // having melded.
    EXPECT_EQ(roundEnd.value(QLatin1String("scores")).toObject().value(QLatin1String("host")).toInt(), -30);
    EXPECT_EQ(roundEnd.value(QLatin1String("scores")).toObject().value(QLatin1String("guest")).toInt(), 100)
        << "never melded";
    const QJsonObject matchEnd = guest->last(QStringLiteral("matchEnd"))->data;
    EXPECT_EQ(matchEnd.value(QLatin1String("winner")).toString(), QStringLiteral("host"));
    EXPECT_EQ(matchEnd.value(QLatin1String("finalScores")).toObject().value(QLatin1String("guest")).toInt(), 100);
    EXPECT_EQ(guest->client->status(), QStringLiteral("ended"));
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QStringLiteral("ended"));

    // A new match from the results.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendStartWithSeats(2); }), QString());
    EXPECT_EQ(host->client->status(), QStringLiteral("playing"));
    // The guest ended the last match on 100, so a zero here shows that scores do not carry over.
    EXPECT_EQ(host->seat(1).value(QLatin1String("score")).toInt(), 0);
}

TEST_F(HandRulesEngineTest, AnEmptyStockCancelsTheRoundAndDealsAgain)
{
    // The deck holds 14 + 14 cards and the fire card, 29 in all, so the stock is empty from the
    // start.
    startWith(codes({"C10#1", "CJ#1", "CQ#1", "S7#1", "D7#1", "H7#1", "S5#1", "D5#1", "H5#1", "C5#1", "JO1", "H2#1",
                     "H3#1", "D9#1"}),
              kGuestHand, codes({"HA#2"}));
    EXPECT_EQ(host->client->stockCount(), 0);
    // The draw is accepted, not refused: asking for a card from an empty stock is what cancels the
    // round.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QString());
    ASSERT_TRUE(waitUntil([&] { return guest->count(QStringLiteral("roundEnd")) == 1; }));
    EXPECT_TRUE(guest->last(QStringLiteral("roundEnd"))->data.value(QLatin1String("cancelled")).toBool());
    // The new deal comes from the full deck of 108, not from the 29 cards set above: two hands and
    // a fire card leave 79. The round number stays 1, as the cancelled round does not count.
    EXPECT_EQ(host->client->stockCount(), 108 - 29);
    EXPECT_EQ(host->client->myHand().size(), 14);
    EXPECT_EQ(host->client->snapshot().snapshot()->value(QLatin1String("round")).toInt(), 1);
}

TEST_F(HandRulesEngineTest, ABotPlaysItsTurnAndATimeOutPlaysForThePlayer)
{
    // Must be short before the start, because the host's first turn takes its time limit from it.
    engine->switches().turnMs = 400;
    // The third seat has no player and goes to a bot. Its 14 cards are cut from the full deck and
    // sit between the guest's hand and the fire card.
    startWith(codes({"C10#1", "CJ#1", "CQ#1", "S7#1", "D7#1", "H7#1", "S5#1", "D5#1", "H5#1", "C5#1", "JO1", "H2#1",
                     "H3#1", "D9#1"}),
              kGuestHand, HandRulesEngine::fullDeck().mid(60, 14) + kFireAndStock, 3);
    // The running turn keeps its 400 ms. Raising the limit now gives the guest time to move
    // without being timed out as well.
    engine->switches().turnMs = 60'000;  // from the next turn on
    const QJsonObject bot = host->seat(2);
    EXPECT_TRUE(bot.value(QLatin1String("isBot")).toBool());
    EXPECT_EQ(bot.value(QLatin1String("name")).toString(), QStringLiteral("بوت"));
    const QString botUid = bot.value(QLatin1String("uid")).toString();

    // The host lets the time run out: the stock's top is drawn and thrown for them.
    ASSERT_TRUE(waitUntil([&] { return guest->client->isMyTurnByUid(); }));
    // The very card drawn for the host is on the fire, so the hand is the same size as before,
    // both at the client and in the engine.
    EXPECT_EQ(guest->client->fireTop(), QStringLiteral("S9#2"));
    EXPECT_EQ(host->client->myHand().size(), 14);
    EXPECT_EQ(engine->handOf(QStringLiteral("host")).size(), 14);

    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendDraw(QStringLiteral("stock")); }), QString());
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendDiscard(QStringLiteral("S2#2")); }), QString());
    // The bot's turn passes by itself back to the host.
    ASSERT_TRUE(waitUntil([&] { return host->client->isMyTurnByUid(); }));
    bool botDrew = false;
    bool botThrew = false;
    // Goes through the host's whole history, since the bot's moves may be followed by other
    // messages by now. Messages of other types and other players' moves are skipped.
    for (const GameEvent& e : host->events) {
        if (e.type != QLatin1String("event") || e.data.value(QLatin1String("uid")).toString() != botUid)
            continue;
        botDrew = botDrew || e.data.value(QLatin1String("kind")).toString() == QLatin1String("drew");
        botThrew = botThrew || e.data.value(QLatin1String("kind")).toString() == QLatin1String("discarded");
    }
    EXPECT_TRUE(botDrew);
    EXPECT_TRUE(botThrew);
    EXPECT_EQ(host->seat(2).value(QLatin1String("cardCount")).toInt(), 14);
}

TEST_F(HandRulesEngineTest, LobbySeatsKicksAndTheHostsEnd)
{
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendConfigureSeats(2); }), QStringLiteral("not_host"));
    // Seats cannot be taken until the host has set their number, so the same request succeeds
    // further down.
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendSit(0); }), QStringLiteral("not_configured"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendConfigureSeats(2); }), QString());
    EXPECT_TRUE(guest->client->isConfigured());
    EXPECT_EQ(guest->client->seatCount(), 2);
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendSit(0); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendSit(0); }), QStringLiteral("seat_taken"));
    // With two seats the valid indexes are 0 and 1.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendSit(5); }), QStringLiteral("bad_seat"));
    // Set before the host sits down, because filling the last seat is what starts this countdown.
    engine->switches().autoStartMs = 200;
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendSit(1); }), QString());
    ASSERT_TRUE(host->client->autoStartAt().has_value()) << "all seats taken";
    ASSERT_TRUE(waitUntil([&] { return host->client->status() == QLatin1String("playing"); }));
    // No start was sent, so the match began by itself. The seats chosen in the lobby are kept,
    // which puts the guest first here, unlike in startWith.
    EXPECT_EQ(host->seat(0).value(QLatin1String("uid")).toString(), QStringLiteral("guest"));

    // A kicked player leaves their seat to a bot.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendKick(QStringLiteral("guest")); }), QString());
    ASSERT_TRUE(waitUntil([&] { return guest->count(QStringLiteral("kicked")) == 1; }));
    EXPECT_TRUE(host->seat(0).value(QLatin1String("isBot")).toBool());
    EXPECT_EQ(host->seat(0).value(QLatin1String("cardCount")).toInt(), 14);

    // The guest is already gone, so act may spend its full two seconds waiting for them before it
    // returns.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendEnd(); }), QString());
    ASSERT_TRUE(host->last(QStringLiteral("matchEnd")).has_value());
    EXPECT_EQ(host->last(QStringLiteral("matchEnd"))->data.value(QLatin1String("reason")).toString(), QStringLiteral("host_ended"));
    EXPECT_EQ(host->client->status(), QStringLiteral("ended"));
}

}  // namespace
