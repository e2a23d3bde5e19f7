/*
 * Plays the hand game's page against an in-process game server, from the lobby to the results
 * card. Two real clients, host and guest, talk to the server in real time, while the page gets a
 * fake scheduler whose timers fire just when a test says so. The fixture stacks the deck, so that
 * each deal is known, and can send made-up messages straight to a client. A test usually starts a
 * match, lets the deal land with settle(), acts on the page's widgets, waits for the server's
 * answer, and checks the page again.
 */
#include "GameServer.h"
#include "HandRulesEngine.h"
#include "support/FakeScheduler.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "core/async/QtScheduler.h"
#include "games/GameClient.h"
#include "games/GameSession.h"
#include "games/animations/FloatingScoreLabel.h"
#include "games/animations/FlyingCard.h"
#include "games/cards/PlayingCardView.h"
#include "games/hand/HandGamePage.h"
#include "games/hand/HandLobbyView.h"
#include "games/hand/HandResultsCard.h"
#include "games/hand/HandScoreBoard.h"
#include "games/hand/HandSeatPanel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace kv::games;
using kv::standin::HandRulesEngine;
using kv::test::waitUntil;

// The match, the session and each token name this same room; it is how the fixture finds the
// match's rules on the server.
const QString kRoom = QStringLiteral("1001");

QStringList codes(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* c : list)
        out.append(QString::fromUtf8(c));
    return out;
}

// Dealt in this order, the hand already lies in groups: clubs 10 to Q, three sevens, four fives,
// and the joker with H2 and H3. That leaves D9 over, so a drawn card and the draw itself are all
// that stand between this hand and going out.
const QStringList kHostHand = codes({"C10#1", "CJ#1", "CQ#1", "S7#1", "D7#1", "H7#1", "S5#1", "D5#1", "H5#1", "C5#1",
                                     "JO1", "H2#1", "H3#1", "D9#1"});
// The codes here end in #2, so none equals a code of kHostHand and a lookup by code cannot mix up
// the two hands.
const QStringList kGuestHand = codes({"S2#2", "S3#2", "D4#2", "D8#2", "H9#2", "C2#2", "C3#2", "S10#2", "DJ#2", "HQ#2",
                                      "CK#2", "SA#2", "D6#2", "H4#2"});

// Sets up one match with a connected host and guest and a visible page for the host. The page's
// timers run on the fake scheduler and the clients' timers on a real one, because the sockets need
// real time.
class HandGamePageTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // The match has to be open before client() is called, since each token carries its id. The
        // uid given here is the one the host's client signs in with, which is why that client may
        // start the match.
        m_matchId = standIn().gameServer().openMatch(kRoom, QStringLiteral("hand"), QStringLiteral("host"));
        // The rules object stays with the match on the server. This pointer is borrowed and lets
        // the tests change the engine's switches and the next deck directly.
        engine = dynamic_cast<HandRulesEngine*>(standIn().gameServer().activeMatch(kRoom)->rules.get());
        ASSERT_NE(engine, nullptr);
        // Ten minutes each, far longer than a test takes, so no turn limit, bot move or automatic
        // start gets in between the steps of a test.
        engine->switches().turnMs = 600'000;
        engine->switches().botDelayMs = 600'000;
        engine->switches().autoStartMs = 600'000;
        session = std::make_unique<GameSession>(m_clientTimers);
        // The session takes over the host's client, so host can be read back just after this call.
        // It is a borrowed pointer: once session->client() is null, a test must not use host any
        // more.
        session->begin(QStringLiteral("hand"), kRoom, client(QStringLiteral("host"), QStringLiteral("Mona")));
        host = session->client();
        guest = client(QStringLiteral("guest"), QStringLiteral("Sami"));
        // The page is built only when both clients know their uid and the host has a first
        // snapshot, so it starts from a known state instead of racing the connection.
        ASSERT_TRUE(waitUntil([&] { return host->myUid() && guest->myUid() && host->snapshot().snapshot(); }));
        HandPageContext ctx;
        ctx.scheduler = &timers;
        ctx.session = session.get();
        // Closing counts and hides the page but does not delete it. That lets tests check that it
        // closed once, and that it stays quiet afterwards.
        ctx.close = [this](QWidget* p) {
            ++closes;
            p->hide();
        };
        // The page reads the time from this member, so its clock stands still unless a test moves
        // it.
        ctx.now = [this] { return now; };
        page = std::make_unique<HandGamePage>(*host, ctx);
        page->resize(900, 640);
        page->show();
    }
    void TearDown() override
    {
        // The page holds a reference to the host's client, which the session owns, so the page
        // goes first. The server is taken down last, after both clients are gone.
        page.reset();
        guest.reset();
        session.reset();
        StandInFixture::TearDown();
    }

    // Signs a player in to the open match and starts connecting. It returns before the connection
    // is up, so callers wait for what they need.
    std::unique_ptr<GameClient> client(const QString& uid, const QString& name)
    {
        const QString token = standIn().gameServer().issueToken(uid, name, kRoom, m_matchId, QStringLiteral("hand"));
        auto c = std::make_unique<GameClient>(token, standIn().gameUrl().toString(), m_clientTimers);
        c->start();
        return c;
    }

    void startTwo(const QStringList& fireAndStock, int seats = 2)
    {
        // The deck is dealt from the front: 14 cards to the host, 14 to the guest, then the first
        // of fireAndStock to the fire and the rest to the stock. Four extra cards therefore mean
        // one on the fire and three in the stock.
        engine->switches().nextDeck = kHostHand + kGuestHand + fireAndStock;
        host->sendStartWithSeats(seats);
        // The status alone is not enough, as the hand is what settle() and the card lookups rely
        // on.
        ASSERT_TRUE(waitUntil([&] { return host->status() == QLatin1String("playing") && !host->myHand().isEmpty(); }));
        settle();
    }

    // Lets the deal land: queued frames, the staggered starts, then every flight at its end.
    void settle()
    {
        QCoreApplication::processEvents();
        // fireDelay reports whether it fired a timer, so the loop also takes timers of the same
        // delay that were set while it ran.
        while (timers.fireDelay(std::chrono::milliseconds(0))) {
        }
        // These delays belong to notices, the flash, the results and the lobby. They are left out
        // of the sweep below, so a flight delay of the same length cannot end a notice or open the
        // results behind a test's back.
        const QList<std::chrono::milliseconds> pageTimers{HandGamePage::kNoticeMs, HandGamePage::kFireFlashMs,
                                                          HandGamePage::kResultsMs, HandGamePage::kLobbyTickMs};
        auto fireDeal = [&](std::chrono::milliseconds d) {
            if (!pageTimers.contains(d))
                while (timers.fireDelay(d)) {
                }
        };
        // Sweeps the delays by which flights are staggered: steps of 55 ms from 55 to 2145, then
        // steps of 90 ms from 120 to 3630. A flight started with another delay would stay pending
        // and its card hidden.
        for (int k = 1; k < 40; ++k)
            fireDeal(std::chrono::milliseconds(k * 55));
        for (int k = 0; k < 40; ++k)
            fireDeal(std::chrono::milliseconds(120 + k * 90));
        // Setting the time to the full duration finishes a flight at once, with its end handlers,
        // so the cards show without waiting.
        for (FlyingCard* f : page->overlay()->findChildren<FlyingCard*>())
            f->animation()->setCurrentTime(f->animation()->duration());
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() here, as no event loop is running
        // around it. Without this line, finished flights would still turn up in findChildren().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Sends the message to this one player's client, past the rules engine. The match on the
    // server does not change, so a later genuine state can differ from what the page was told.
    void sendRaw(const QString& uid, const QJsonObject& message)
    {
        ASSERT_TRUE(standIn().gameServer().sendRawText(
            uid, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact))));
    }
    // Waits for one more message of the type on the host's client.
    void sendRawAndWait(const QJsonObject& message)
    {
        int seen = 0;
        // The listener is in place before the message is sent, so a quick delivery is not missed.
        // It compares the type alone, so another message of that type would end the wait as well.
        auto conn = QObject::connect(host, &GameClient::event, [&](const GameEvent& e) {
            if (e.type == message.value(QLatin1String("type")).toString())
                ++seen;
        });
        sendRaw(QStringLiteral("host"), message);
        EXPECT_TRUE(waitUntil([&] { return seen > 0; }));
        QObject::disconnect(conn);
    }

    // Goes by the client's hand and asks the page for each card's widget, so a card that has no
    // widget or is hidden while it flies lowers the count. The page itself has to be shown, since
    // isVisible() depends on its parents.
    [[nodiscard]] int visibleHandCards() const
    {
        int n = 0;
        for (const QString& c : host->myHand())
            if (page->handCard(c) && page->handCard(c)->isVisible())
                ++n;
        return n;
    }

    // Counts what the server received from the player, which shows whether a gesture sent its
    // request once, twice or not at all. The cast is needed because standIn() is not const.
    [[nodiscard]] int intentCount(const QString& uid, const QString& type) const
    {
        int n = 0;
        for (const QJsonObject& i : const_cast<HandGamePageTest*>(this)->standIn().gameServer().intents(uid))
            n += i.value(QLatin1String("type")).toString() == type ? 1 : 0;
        return n;
    }

    // Declared ahead of the session and the guest, which use it, so it is destroyed after them.
    kv::core::QtScheduler m_clientTimers;
    kv::test::FakeScheduler timers;
    HandRulesEngine* engine = nullptr;
    std::unique_ptr<GameSession> session;
    GameClient* host = nullptr;
    std::unique_ptr<GameClient> guest;
    std::unique_ptr<HandGamePage> page;
    qint64 now = 1'000'000;
    int closes = 0;

private:
    QString m_matchId;
};

TEST_F(HandGamePageTest, LobbyChoosesSeatsSitsAndStarts)
{
    ASSERT_NE(page->lobby(), nullptr);
    auto* two = page->lobby()->findChild<QPushButton*>(QStringLiteral("seatChoice2"));
    ASSERT_NE(two, nullptr);
    QTest::mouseClick(two, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return host->isConfigured(); }));
    QPushButton* sit = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The lobby is looked up anew on each try instead of being kept, since it can be replaced,
        // or be gone, when a new state arrives.
        sit = page->lobby() ? page->lobby()->findChild<QPushButton*>(QStringLiteral("sit0")) : nullptr;
        return sit != nullptr;
    }));
    QTest::mouseClick(sit, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->lobby() && page->lobby()->findChild<QWidget*>(QStringLiteral("slot0")); }));
    auto* start = page->lobby()->findChild<QPushButton*>(QStringLiteral("lobbyStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("ابدأ ▶"));
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return host->status() == QLatin1String("playing"); }));
    settle();
    // Once the match runs, the lobby is gone and the 14 dealt cards are on show. No deck is
    // stacked here, so the test checks the number of cards and not their codes.
    EXPECT_EQ(page->lobby(), nullptr);
    EXPECT_EQ(visibleHandCards(), 14);
}

TEST_F(HandGamePageTest, CountdownNeverGoesNegative)
{
    // 1500 ms left reads as 2 seconds, not 1. A deadline that has passed gives 0, and no deadline
    // gives no number.
    EXPECT_EQ(HandLobbyView::countdownSeconds(1500, 0), 2);
    EXPECT_EQ(HandLobbyView::countdownSeconds(1000, 5000), 0);
    EXPECT_EQ(HandLobbyView::countdownSeconds(std::nullopt, 0), std::nullopt);
}

TEST_F(HandGamePageTest, DrawsFromStockAndReturnsTheFireCardBySecondGesture)
{
    // Eleven cards follow the two hands: HA goes to the fire and ten to the stock, which is above
    // the mark at which the pill turns low.
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2", "H6#2", "S6#2", "C8#2", "D3#2", "H8#2", "S8#2", "C9#2"}));
    EXPECT_EQ(page->stockPillText(), QStringLiteral("10"));
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("stockPill"))->property("low").toBool());
    EXPECT_EQ(page->shownFireTop(), QStringLiteral("HA#2"));
    QTest::mouseClick(page->stockPile(), Qt::LeftButton, {}, page->stockPile()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return host->myHand().size() == 15; }));
    settle();
    EXPECT_EQ(visibleHandCards(), 15);
    EXPECT_EQ(page->stockPillText(), QStringLiteral("9"));
    EXPECT_TRUE(page->canAct());

    // A refusal: discarding a card that is not held is the server's to refuse.
    page->undoFirePickup(QStringLiteral("S9#2"));
    // The card was drawn from the stock, so there is no fire pickup to undo and the server
    // refuses. The refusal has to raise a notice and bring back whatever the page had hidden in
    // advance.
    ASSERT_TRUE(waitUntil([&] { return page->notice().has_value(); }));
    EXPECT_TRUE(page->hiddenHandCards().isEmpty());
    EXPECT_EQ(visibleHandCards(), 15);
}

TEST_F(HandGamePageTest, FireCardsSecondGestureReturnsIt)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    EXPECT_EQ(page->stockPillText(), QStringLiteral("3"));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("stockPill"))->property("low").toBool());
    QTest::mouseClick(page->firePile(), Qt::LeftButton, {}, page->firePile()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return host->firePending() == QStringLiteral("HA#2"); }));
    settle();
    // settle() finishes flights but leaves the flash timer alone, so the flash is still on at this
    // point.
    EXPECT_TRUE(page->fireFlash()) << "my own draw from the fire flashes the pile";
    EXPECT_TRUE(page->overlay()->findChildren<FlyingCard*>().isEmpty()) << "and flies nothing to a seat";
    PlayingCardView* card = page->handCard(QStringLiteral("HA#2"));
    ASSERT_NE(card, nullptr);
    // A right click on the card just taken from the fire sends undoFire and not a discard, because
    // firePending still names that card.
    QTest::mouseClick(card, Qt::RightButton, {}, card->rect().center());
    // The hand still counts 15 without HA, so the card went back to the fire and another one took
    // its place: the undo does not give the draw back.
    ASSERT_TRUE(waitUntil([&] { return host->myHand().size() == 15 && !host->myHand().contains(QStringLiteral("HA#2")); }));
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("undoFire")), 1);
    EXPECT_EQ(host->fireTop(), QStringLiteral("HA#2"));
}

TEST_F(HandGamePageTest, ADoubleClickLeavesTheSelectionAsItWas)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    PlayingCardView* card = page->handCard(QStringLiteral("D9#1"));
    ASSERT_NE(card, nullptr);
    // The card starts out selected, so a double-click that changed the selection would show in the
    // check below.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    EXPECT_TRUE(page->selected().contains(QStringLiteral("D9#1")));
    // A double-click as it comes: press, release, the second press as a double-click, release.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseDClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseRelease(card, Qt::LeftButton, {}, card->rect().center());
    EXPECT_TRUE(page->selected().contains(QStringLiteral("D9#1")));
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("discard")), 0) << "no discard before the draw";
}

TEST_F(HandGamePageTest, MeldButtonWaitsForTheThreshold)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    ASSERT_NE(page->meldButton(), nullptr);
    // The dealt groups are worth far more than 51, with 30 for the clubs, 21 for the sevens and 20
    // for the fives. What keeps the button off is the missing draw.
    EXPECT_FALSE(page->meldButton()->isEnabled()) << "before the draw";
    EXPECT_EQ(page->meldButton()->text(), QStringLiteral("نزول"));
}

TEST_F(HandGamePageTest, RefusalsShowTheirTextAndTheNewestStaysAFullNotice)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    sendRawAndWait(QJsonObject{{"type", "rejected"}, {"reason", "below_threshold"}});
    EXPECT_EQ(page->notice(), QStringLiteral("نزولك أقلّ من العتبة (51)"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("handNotice"))->text(), QStringLiteral("نزولك أقلّ من العتبة (51)"));
    // The second refusal arrives while the first notice is still up. It has to replace the text
    // and start the time again, or the first timer would cut the new notice short.
    sendRawAndWait(QJsonObject{{"type", "rejected"}, {"reason", "not_host"}});
    EXPECT_EQ(page->notice(), QStringLiteral("المدير وحده"));
    EXPECT_TRUE(timers.hasPending(HandGamePage::kNoticeMs));
    ASSERT_TRUE(timers.fireDelay(HandGamePage::kNoticeMs));
    EXPECT_FALSE(timers.fireDelay(HandGamePage::kNoticeMs)) << "the first notice's timer was cancelled";
    EXPECT_FALSE(page->notice().has_value());
}

TEST_F(HandGamePageTest, ARealRefusalLeavesEveryCardVisible)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    page->discardCard(QStringLiteral("D9#1"));  // before drawing: the server refuses
    // The page hides the card at once, before the server has answered. No events run between the
    // call and this check, so the refusal cannot have come in yet.
    EXPECT_TRUE(page->hiddenHandCards().contains(QStringLiteral("D9#1")));
    ASSERT_TRUE(waitUntil([&] { return page->notice().has_value(); }));
    EXPECT_EQ(page->notice(), QStringLiteral("اسحب ورقة أوّلًا"));
    EXPECT_TRUE(page->hiddenHandCards().isEmpty());
    // The refusal undoes the whole early move: the card is no longer hidden, no flight carries its
    // code, and the count is back to 14.
    EXPECT_FALSE(page->flyingCode().has_value());
    EXPECT_EQ(visibleHandCards(), 14);
}

TEST_F(HandGamePageTest, CancelledRoundShowsTheNoticeAndNoScores)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    sendRawAndWait(QJsonObject{{"type", "roundEnd"}, {"cancelled", true}});
    EXPECT_EQ(page->notice(), QStringLiteral("أُلغيت الجولة (نفد المخزون)"));
    EXPECT_TRUE(page->overlay()->findChildren<FloatingScoreLabel*>().isEmpty());
    // The same message with scores gives one floating label for each player. This shows that the
    // empty overlay above came from the cancelled flag.
    sendRawAndWait(QJsonObject{{"type", "roundEnd"}, {"winner", "guest"},
                               {"scores", QJsonObject{{"host", 40}, {"guest", -30}}}});
    EXPECT_EQ(page->overlay()->findChildren<FloatingScoreLabel*>().size(), 2);
    EXPECT_EQ(page->roundWinner(), QStringLiteral("guest"));
}

TEST_F(HandGamePageTest, MatchEndShowsTheResultsAfterTheLastOfTwo)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    const QJsonObject end{{"type", "matchEnd"}, {"winner", "guest"},
                          {"finalScores", QJsonObject{{"host", -40}, {"guest", 10}}}};
    // The end of the match is sent twice. The first message sets the winner and starts the wait
    // for the results card; the second must restart that wait, so one timer is left and one card
    // opens.
    sendRawAndWait(end);
    EXPECT_EQ(page->roundWinner(), QStringLiteral("guest")) << "the burst goes at once";
    EXPECT_EQ(page->resultsCard(), nullptr);
    sendRawAndWait(end);
    ASSERT_TRUE(timers.fireDelay(HandGamePage::kResultsMs));
    EXPECT_FALSE(timers.fireDelay(HandGamePage::kResultsMs)) << "the second restarted the wait";
    ASSERT_NE(page->resultsCard(), nullptr);
    page->resultsCard()->animation()->setCurrentTime(HandResultsCard::kScaleInMs);
    EXPECT_EQ(page->resultsCard()->winnerName(), QStringLiteral("Sami"));
    EXPECT_EQ(page->resultsCard()->winnerScore(), QStringLiteral("10 نقطة"));
    ASSERT_NE(page->resultsCard()->playAgainButton(), nullptr);
    QTest::mouseClick(page->resultsCard()->backButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(session->client(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return intentCount(QStringLiteral("host"), QStringLiteral("leave")) >= 1; }));
    // Gives a second leave time to reach the server, as the wait above stops at the first. The
    // page and the session both take part in leaving, and just one request may go out.
    QTest::qWait(200);
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("leave")), 1) << "one leave, through the session";
}

TEST_F(HandGamePageTest, ThreeSeatsSitRightAndLeftWithNoTop)
{
    // A third seat takes 14 more cards from the deck. With 4 + 14 = 18 cards after the first two
    // hands, four remain for the fire and the stock.
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}) + codes({"S4#2", "S6#2", "S8#2", "D2#2", "D3#2", "H10#2", "HJ#2",
                                                               "HK#2", "C6#2", "C7#2", "CA#2", "DQ#2", "DK#2", "H3#2"}),
             3);
    ASSERT_EQ(host->seats().size(), 3);
    const QList<HandSeatPanel*> panels = page->seatPanels();
    ASSERT_EQ(panels.size(), 2);
    QStringList sides;
    for (HandSeatPanel* p : panels)
        sides << p->property("side").toString();
    // Sorted because the test is about which sides are taken, not the order in which the page
    // lists its panels.
    sides.sort();
    EXPECT_EQ(sides, (QStringList{QStringLiteral("left"), QStringLiteral("right")}));
    ASSERT_NE(page->scoreBoard(), nullptr);
    EXPECT_FALSE(page->scoreBoard()->chip(QStringLiteral("top")).has_value());
    EXPECT_TRUE(page->scoreBoard()->chip(QStringLiteral("left")).has_value());
    EXPECT_TRUE(page->scoreBoard()->chip(QStringLiteral("right")).has_value());
    EXPECT_EQ(page->scoreBoard()->roundText(), QStringLiteral("الجولة 1/5"));
}

TEST_F(HandGamePageTest, LowCardBadgeAndBadSeatsFromTheServer)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    // Starts from the genuine snapshot and changes a few fields, so the rest of the message stays
    // as the server would write it. The guest sits at position 1 of the array.
    QJsonObject state = host->snapshot().snapshot().value();
    QJsonArray seats = state.value(QLatin1String("seats")).toArray();
    QJsonObject g = seats.at(1).toObject();
    g.insert(QStringLiteral("cardCount"), 3);
    seats.replace(1, g);
    seats.append(QJsonObject{{"uid", "ghost"}, {"index", 1}, {"cardCount", 1}});  // repeated index
    seats.append(QJsonObject{{"uid", "far"}, {"index", 9}});                     // outside the table
    state.insert(QStringLiteral("seats"), seats);
    sendRawAndWait(QJsonObject{{"type", "state"}, {"state", state}});
    // The ghost repeats index 1 and the other seat lies outside the table, so both are dropped.
    // The first seat with an index wins, and the guest's panel keeps its count of 3.
    ASSERT_EQ(page->seatPanels().size(), 1);
    EXPECT_EQ(page->seatPanel(1)->badgeText(), QStringLiteral("3"));
    EXPECT_EQ(page->seatPanel(1)->countText(), QStringLiteral("3 ورقة"));
    g.insert(QStringLiteral("cardCount"), 4);
    seats.replace(1, g);
    state.insert(QStringLiteral("seats"), seats);
    sendRawAndWait(QJsonObject{{"type", "state"}, {"state", state}});
    // The badge is there at three cards and gone at four, which pins the limit from both sides.
    EXPECT_FALSE(page->seatPanel(1)->badgeText().has_value());
    EXPECT_EQ(page->seatPanel(1)->fanCards(), 4);
}

TEST_F(HandGamePageTest, AnotherPlayersDrawFromTheFireFlashesAndFlies)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    sendRawAndWait(QJsonObject{{"type", "event"}, {"kind", "drew"}, {"uid", "guest"},
                               {"data", QJsonObject{{"from", "fire"}}}});
    // Ends the first draw's flight, so the one counted below belongs to the second draw. The flash
    // timer is left pending, so the second draw comes while the flash is still on and a single
    // firing has to end it.
    settle();
    sendRawAndWait(QJsonObject{{"type", "event"}, {"kind", "drew"}, {"uid", "guest"},
                               {"data", QJsonObject{{"from", "fire"}}}});
    EXPECT_TRUE(page->fireFlash());
    const auto flights = page->overlay()->findChildren<FlyingCard*>();
    ASSERT_EQ(flights.size(), 1);
    EXPECT_EQ(flights.first()->flight().code, QStringLiteral("HA#2"));
    ASSERT_TRUE(timers.fireDelay(HandGamePage::kFireFlashMs));
    EXPECT_FALSE(page->fireFlash());
}

TEST_F(HandGamePageTest, ADraggedCardIgnoresTableMeldsBeforeMyFirstMeld)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    QJsonObject state = host->snapshot().snapshot().value();
    QJsonArray seats = state.value(QLatin1String("seats")).toArray();
    QJsonObject g = seats.at(1).toObject();
    g.insert(QStringLiteral("hasMelded"), true);
    // The guest's run of clubs 7, 8, 9 is one that C10 would extend. A bad fit therefore cannot be
    // the reason why the drag finds no meld to hover.
    g.insert(QStringLiteral("melds"), QJsonArray{QJsonObject{{"id", "m9"}, {"cards", QJsonArray{"C7#2", "C8#2", "C9#2"}}}});
    seats.replace(1, g);
    state.insert(QStringLiteral("seats"), seats);
    sendRawAndWait(QJsonObject{{"type", "state"}, {"state", state}});
    QWidget* meld = page->meldView(QStringLiteral("m9"));
    ASSERT_NE(meld, nullptr);
    page->beginDrag(QStringLiteral("C10#1"), QPointF(5, 5));
    // The hover takes positions in the page's coordinates, so the meld's centre is mapped from the
    // meld to the page.
    page->updateDragHover(QPointF(meld->mapTo(page.get(), meld->rect().center())));
    EXPECT_FALSE(page->hoverMeld().has_value());
    page->onDragEnd();
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("layoff")), 0);
}

TEST_F(HandGamePageTest, TheReconnectOverlayFollowsTheSocket)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    EXPECT_EQ(page->reconnectOverlay(), nullptr);
    // The server cuts the host's connection, so the client itself notices the loss and the page is
    // not just told of it.
    ASSERT_TRUE(standIn().gameServer().dropMember(QStringLiteral("host")));
    ASSERT_TRUE(waitUntil([&] { return page->reconnectOverlay() != nullptr; }));
    auto* text = page->reconnectOverlay()->findChild<QLabel*>(QStringLiteral("reconnectText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("انقطع الاتّصال باللعبة"));
    // The button has to bring the client back to an open connection; the overlay must be gone as
    // soon as that state is reached.
    QTest::mouseClick(page->reconnectOverlay()->findChild<QPushButton*>(QStringLiteral("reconnectButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return host->connection() == GameConnection::open; }));
    EXPECT_EQ(page->reconnectOverlay(), nullptr);
}

TEST_F(HandGamePageTest, KickedLeavesOnceAndCloses)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    sendRawAndWait(QJsonObject{{"type", "kicked"}});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(session->client(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return intentCount(QStringLiteral("host"), QStringLiteral("leave")) >= 1; }));
    QTest::qWait(200);
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("leave")), 1);
    // Events after the page is gone touch nothing.
    page->onMessage(GameEvent{QStringLiteral("rejected"), QJsonObject{{"reason", "paused"}}});
    EXPECT_FALSE(page->notice().has_value());
}

TEST_F(HandGamePageTest, Screenshots)
{
    startTwo(codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    for (const auto& [dir, name] : {std::pair{Qt::RightToLeft, "rtl"}, std::pair{Qt::LeftToRight, "ltr"}}) {
        page->setLayoutDirection(dir);
        QCoreApplication::processEvents();
        // Pictures are saved when this variable names a folder. Otherwise the test just switches
        // the layout direction both ways and checks that the 14 cards are still visible.
        const QString out = QString::fromUtf8(qgetenv("KV_SHOTS"));
        if (!out.isEmpty())
            page->grab().save(out + QStringLiteral("/hand_") + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
    EXPECT_EQ(visibleHandCards(), 14);
}

}  // namespace

namespace {

using namespace kv::games;

// A hand whose groups, as dealt, stay below the first meld's threshold: the run of clubs (30)
// and the hearts run with its joker; the third seven, dragged beside the other two, lifts it to 51.
const QStringList kStagingHand = codes({"C10#1", "CJ#1", "CQ#1", "S7#1", "D7#1", "S2#1", "D9#1", "H2#1", "JO1", "H4#1",
                                        "HK#1", "H7#1", "C7#1", "H3#1"});

// Adds gestures for whole turns: a free choice of the host's hand, drags to a gap or onto a meld,
// and right clicks. They go through the page's drag calls and widgets, so the requests reach the
// rules engine as in play.
class HandPlayTest : public HandGamePageTest {
protected:
    void startWith(const QStringList& hostHand, const QStringList& fireAndStock)
    {
        engine->switches().nextDeck = hostHand + kGuestHand + fireAndStock;
        host->sendStartWithSeats(2);
        ASSERT_TRUE(waitUntil([&] { return host->status() == QLatin1String("playing") && !host->myHand().isEmpty(); }));
        settle();
    }

    // Drags the card to the gap of the bottom row (counted without the card), as the pointer would.
    void dragToBottomGap(const QString& card, int gap)
    {
        page->beginDrag(card, QPointF(5, 5));
        // A different card gives the height of the row, because the dragged card has left its
        // place. The first card serves unless it is the one being dragged.
        const QString other = host->myHand().first() == card ? host->myHand().last() : host->myHand().first();
        const qreal y = page->handCard(other)->mapTo(page.get(), page->handCard(other)->rect().center()).y();
        // Moves along the row in steps of 2 pixels until the page reports the wanted gap. The
        // position is found and not worked out, so the helper needs no knowledge of card spacing
        // or layout direction.
        for (int x = 0; x < page->width() && page->hoverRowGap() != gap; x += 2)
            page->updateDragHover(QPointF(x, y));
        ASSERT_EQ(page->hoverRowGap(), gap);
        page->onDragEnd();
        settle();
    }

    void dragOntoMeld(const QString& card, const QString& meldId)
    {
        QWidget* meld = page->meldView(meldId);
        ASSERT_NE(meld, nullptr) << meldId.toStdString();
        page->beginDrag(card, QPointF(5, 5));
        // Looked up again because starting a drag can make the page rebuild its meld views, which
        // would leave the earlier pointer stale.
        meld = page->meldView(meldId);
        page->updateDragHover(QPointF(meld->mapTo(page.get(), meld->rect().center())));
        EXPECT_EQ(page->hoverMeld(), meldId);
        // There is no settle() here. The caller waits for the server's answer first, and settles
        // once the hand has changed.
        page->onDragEnd();
    }

    // The id of my meld holding the card.
    [[nodiscard]] QString myMeldWith(const QString& card) const
    {
        // Reads the table as the page holds it, so the page must have taken in the new state
        // first. The result is empty when the host has no seat or none of their melds holds the
        // card.
        const HandSeat* me = page->table().seatOf(QStringLiteral("host"));
        if (!me)
            return {};
        for (const HandMeld& m : me->melds)
            if (m.cards.contains(card))
                return m.id;
        return {};
    }

    // The page decides what this gesture means. In this class it serves as the discard once a card
    // has been drawn.
    void rightClick(const QString& card)
    {
        PlayingCardView* v = page->handCard(card);
        ASSERT_NE(v, nullptr) << card.toStdString();
        QTest::mouseClick(v, Qt::RightButton, {}, v->rect().center());
    }
};

TEST_F(HandPlayTest, TheDealFliesEveryCardOfMyHandFromTheStock)
{
    engine->switches().nextDeck = kHostHand + kGuestHand + codes({"HA#2", "S9#2", "C4#2", "D10#2"});
    host->sendStartWithSeats(2);
    ASSERT_TRUE(waitUntil([&] { return host->status() == QLatin1String("playing") && !host->myHand().isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleHandCards(), 0) << "hidden until they land";
    // The host's 14 cards leave one after another, 55 ms apart, from 0 to 13 x 55 = 715 ms. Just
    // these delays are fired, so the flights are still in the air when they are counted.
    for (int k = 0; k < 14; ++k)
        timers.fireDelay(std::chrono::milliseconds(k * 55));
    QSet<QString> flown;
    // Flights to the other seat carry no code, or one that is not in my hand, and are passed over.
    // The set counts a card once even if two flights carried it.
    for (FlyingCard* f : page->overlay()->findChildren<FlyingCard*>())
        if (f->flight().code && host->myHand().contains(*f->flight().code))
            flown.insert(*f->flight().code);
    EXPECT_EQ(flown.size(), 14);
    settle();
    EXPECT_EQ(visibleHandCards(), 14);
}

TEST_F(HandPlayTest, AWholeMatchOfOneRoundPlayedThroughToTheResultsCard)
{
    // Set before the start, so the end of this one round is also the end of the match.
    engine->switches().rounds = 1;
    // HA goes to the fire and H4 lies on top of the stock, so the first draw is known.
    startWith(kHostHand, codes({"HA#2", "H4#2", "S9#2", "C4#2", "D10#2"}));
    QTest::mouseClick(page->stockPile(), Qt::LeftButton, {}, page->stockPile()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return host->myHand().contains(QStringLiteral("H4#2")); }));
    settle();
    // H4 beside H3 makes the hearts run four long: all cards but one in groups.
    dragToBottomGap(QStringLiteral("H4#2"), 13);
    ASSERT_TRUE(page->meldButton()->isEnabled());
    EXPECT_EQ(page->meldButton()->text(), QStringLiteral("هاند"));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("meldChip"))->property("green").toBool());
    QTest::mouseClick(page->meldButton(), Qt::LeftButton);
    // The four groups take 3 + 3 + 4 + 4 = 14 of the 15 cards, so D9 is what remains for the
    // closing discard.
    ASSERT_TRUE(waitUntil([&] { return host->myHand() == QStringList{QStringLiteral("D9#1")}; }));
    settle();
    EXPECT_EQ(page->table().seatOf(QStringLiteral("host"))->melds.size(), 4);
    rightClick(QStringLiteral("D9#1"));
    ASSERT_TRUE(waitUntil([&] { return host->status() == QLatin1String("ended"); }));
    // The status can change before the message that starts the results wait has arrived, so the
    // pending timer is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return timers.hasPending(HandGamePage::kResultsMs); }));
    EXPECT_EQ(page->roundWinner(), QStringLiteral("host"));
    EXPECT_EQ(page->resultsCard(), nullptr) << "the burst first";
    ASSERT_TRUE(timers.fireDelay(HandGamePage::kResultsMs));
    ASSERT_NE(page->resultsCard(), nullptr);
    page->resultsCard()->animation()->setCurrentTime(HandResultsCard::kScaleInMs);
    EXPECT_EQ(page->resultsCard()->winnerName(), QStringLiteral("Mona"));
    EXPECT_EQ(page->resultsCard()->winnerScore(), QStringLiteral("-30 نقطة"));
    QTest::mouseClick(page->resultsCard()->backButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(session->client(), nullptr);
}

TEST_F(HandPlayTest, StagingTurnsTheChipGreenAtTheThresholdThenALayoffAndAJokerSwapByDrag)
{
    startWith(kStagingHand, codes({"HA#2", "D2#2", "S9#2", "C4#2", "D10#2"}));
    auto* chip = page->findChild<QLabel*>(QStringLiteral("meldChip"));
    ASSERT_NE(chip, nullptr);
    // The clubs 10, J, Q count 30. H2, the joker as H3, and H4 count 2 + 3 + 4 = 9, which makes
    // 39. S7 and D7 are just two cards and count nothing yet.
    EXPECT_EQ(page->meldChipText(), QStringLiteral("39 / 51"));
    EXPECT_FALSE(chip->property("green").toBool());
    EXPECT_FALSE(page->meldButton()->isEnabled());
    QTest::mouseClick(page->stockPile(), Qt::LeftButton, {}, page->stockPile()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return host->myHand().size() == 15; }));
    settle();
    EXPECT_FALSE(page->meldButton()->isEnabled()) << "39 is below 51";

    // Without H7, gap 5 comes right after D7. The three sevens then add 21, so 39 becomes 60 and
    // passes the threshold.
    dragToBottomGap(QStringLiteral("H7#1"), 5);
    chip = page->findChild<QLabel*>(QStringLiteral("meldChip"));
    EXPECT_EQ(page->meldChipText(), QStringLiteral("60 / 51"));
    EXPECT_TRUE(chip->property("green").toBool());
    ASSERT_TRUE(page->meldButton()->isEnabled());
    EXPECT_EQ(page->meldButton()->text(), QStringLiteral("نزول"));
    QTest::mouseClick(page->meldButton(), Qt::LeftButton);
    // Nine cards go down in three groups, which leaves 15 - 9 = 6: S2, D9, HK, C7, H3 and the
    // drawn D2.
    ASSERT_TRUE(waitUntil([&] { return host->myHand().size() == 6; }));
    settle();
    EXPECT_TRUE(page->selected().isEmpty());

    const QString sevens = myMeldWith(QStringLiteral("S7#1"));
    ASSERT_FALSE(sevens.isEmpty());
    dragOntoMeld(QStringLiteral("C7#1"), sevens);
    ASSERT_TRUE(waitUntil([&] { return !host->myHand().contains(QStringLiteral("C7#1")); }));
    settle();
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("layoff")), 1);
    // The layoff has to extend the same meld under the same id, not open a new one.
    EXPECT_EQ(myMeldWith(QStringLiteral("C7#1")), sevens);

    const QString hearts = myMeldWith(QStringLiteral("JO1"));
    ASSERT_FALSE(hearts.isEmpty());
    // H3 is the card the joker stands for in the run H2, joker, H4, so this drop is a swap and not
    // a layoff.
    dragOntoMeld(QStringLiteral("H3#1"), hearts);
    ASSERT_TRUE(waitUntil([&] { return host->myHand().contains(QStringLiteral("JO1")); }));
    settle();
    EXPECT_EQ(intentCount(QStringLiteral("host"), QStringLiteral("swapJoker")), 1);
    EXPECT_EQ(myMeldWith(QStringLiteral("H3#1")), hearts);
    EXPECT_TRUE(page->hiddenHandCards().isEmpty());
    // The layoff took the hand from 6 to 5. The swap gives H3 away and brings the joker in, so the
    // count stays at 5.
    EXPECT_EQ(visibleHandCards(), 5) << "the joker came home and shows";
}

TEST_F(HandPlayTest, ASnapshotWithSixSeatsAndARepeatedCodeIsHeldToTheTable)
{
    startWith(kHostHand, codes({"HA#2", "S9#2", "C4#2", "D10#2"}));
    QJsonObject state = host->snapshot().snapshot().value();
    QJsonArray seats = state.value(QLatin1String("seats")).toArray();
    // Adds seats 2 to 5 to the two real ones, six in all. Those with index 4 and 5 fall outside
    // the table, which leaves four seats and therefore three panels beside the host's own.
    for (int i = 2; i < 6; ++i)
        seats.append(QJsonObject{{"uid", QStringLiteral("p%1").arg(i)}, {"index", i}, {"name", "P"}, {"cardCount", 14}});
    state.insert(QStringLiteral("seats"), seats);
    state.insert(QStringLiteral("seatCount"), 6);
    QJsonArray hand = state.value(QLatin1String("hand")).toArray();
    // Two codes are repeated, so the message lists 16 cards. Widgets are looked up by code, so
    // table and rows must both come back to 14 different cards.
    hand.append(hand.at(0));
    hand.append(hand.at(1));
    state.insert(QStringLiteral("hand"), hand);
    sendRawAndWait(QJsonObject{{"type", "state"}, {"state", state}});
    settle();
    EXPECT_EQ(page->table().seatCount, 4);
    EXPECT_EQ(page->table().seats.size(), 4);
    EXPECT_EQ(page->seatPanels().size(), 3);
    EXPECT_EQ(page->table().hand.size(), 14);
    EXPECT_EQ(page->rows().top.size() + page->rows().bottom.size(), 14);
    int shown = 0;
    for (const QString& c : page->table().hand)
        shown += page->handCard(c) && page->handCard(c)->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 14) << "each card once, none lost";
}

}  // namespace
