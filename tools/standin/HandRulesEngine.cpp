/*
 * Runs a card game of hands, melds and a shared throw pile for one match: apply() takes the
 * players' intents, and two single-shot timers act when nobody does. lobbyMove fills the seats
 * until startMatch deals; playMove then takes a draw, optional melds, layoffs and joker swaps, and
 * a discard that passes the turn or ends the round. The turn timer uses the same drawFromStock and
 * discard as the players, and its events leave through publish, so attach must come first for them
 * to reach anyone. The stock's top is its first card, the fire's top its last.
 */
#include "HandRulesEngine.h"

#include "GameMatch.h"

#include "games/hand/HandRules.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcHandRules, "kv.standin.hand")

namespace kv::standin {

using games::cardIsJoker;
using games::cardPoints;
using games::cardRank;
using games::cardSuit;
using games::checkMeld;
using games::checkRunWithAce;
using games::MeldCheck;
using games::rankOrder;

namespace {
const QString kBotName = QStringLiteral("بوت");
// Flat round score of a seat that laid no meld, whatever its hand is worth.
constexpr int kNeverMelded = 100;
// Low scores win, so the seat that goes out has points taken off.
constexpr int kWinnerScore = -30;
constexpr int kMaxCardsPerMove = 14;

// Wall clock rather than a monotonic one, because the deadlines built from it are sent to clients
// as epoch times.
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Gives the number only when it is a JSON number, whole and within lo..hi, both ends included. For
// 2..4, 3 and 3.0 pass, while 2.5, 5 and the string "3" give none.
std::optional<int> wholeIn(const QJsonValue& v, int lo, int hi)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range is tested on the double, before the cast, because converting a double that does
    // not fit an int is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi)
        return std::nullopt;
    return int(d);
}

// A JSON list of card codes, or none when it is anything else.
std::optional<QStringList> codesOf(const QJsonValue& v)
{
    // An empty array passes and gives an empty list, so a caller that needs at least one card has
    // to check for that itself, as layoff does.
    if (!v.isArray() || v.toArray().size() > kMaxCardsPerMove)
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& c : v.toArray()) {
        if (!c.isString() || c.toString().isEmpty() || c.toString().size() > 16)
            return std::nullopt;
        out.append(c.toString());
    }
    return out;
}

GameOutcome refuse(const char* reason) { return GameOutcome::refuse(QString::fromLatin1(reason)); }
GameOutcome accepted(QList<QJsonObject> events = {}) { return GameOutcome{{}, std::move(events)}; }

// The value a card takes in a run laid ace-low or ace-high.
int runValueOf(const QString& code, bool aceHigh)
{
    // An unreadable rank counts as 0, below the ace's 1, so it sorts first instead of failing.
    const int v = rankOrder(cardRank(code).value_or(QString())).value_or(0);
    return v == 1 && aceHigh ? 14 : v;
}

// Meaningful only for cards already known to form a run: if they do not hold together with the ace
// low, the ace must be high. Q, K, A gives true; A, 2, 3 and a run without an ace give false.
bool runIsAceHigh(const QStringList& cards)
{
    QStringList real;
    int jokers = 0;
    for (const QString& c : cards) {
        if (cardIsJoker(c))
            ++jokers;
        else
            real.append(c);
    }
    return !checkRunWithAce(real, jokers, false, cards).ok;
}
}  // namespace

HandRulesEngine::HandRulesEngine()
{
    m_turnTimer.setSingleShot(true);
    m_autoStart.setSingleShot(true);
    QObject::connect(&m_turnTimer, &QTimer::timeout, [this] { onTurnTimer(); });
    QObject::connect(&m_autoStart, &QTimer::timeout, [this] {
        // The countdown counts for nothing once the match has left the lobby.
        if (m_match && m_match->status == QLatin1String("lobby"))
            publish(startMatch(*m_match));
    });
    // The seat list is kept as long as m_seatCount from the start; lobbyMove resizes it whenever
    // the count changes, and turn order relies on its length.
    for (int i = 0; i < m_seatCount; ++i)
        m_seats.append(Seat{});
}

HandRulesEngine::~HandRulesEngine()
{
    m_turnTimer.stop();
    m_autoStart.stop();
}

// Two copies of 4 suits by 13 ranks plus four jokers: 2 * 52 + 4 = 108 cards. The suffix makes
// each code unique ("H10#1" and "H10#2"), so removing a card by its code always hits one
// particular card.
QStringList HandRulesEngine::fullDeck()
{
    QStringList deck;
    const QStringList ranks = {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                               QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("J"), QStringLiteral("Q"),
                               QStringLiteral("K")};
    for (const char* copy : {"#1", "#2"})
        for (const char* suit : {"H", "D", "S", "C"})
            for (const QString& r : ranks)
                deck.append(QLatin1String(suit) + r + QLatin1String(copy));
    for (int j = 1; j <= 4; ++j)
        deck.append(QStringLiteral("JO%1").arg(j));
    return deck;
}

QStringList HandRulesEngine::inMeldOrder(const QStringList& cards)
{
    // Anything that is not a run keeps the order it was given in, since its cards have no
    // sequence.
    const MeldCheck check = checkMeld(cards);
    if (!check.isRun())
        return cards;
    const bool aceHigh = runIsAceHigh(cards);
    QList<std::pair<int, QString>> placed;
    // A joker is sorted by the rank it stands for. H5, H7, JO1 with a joker rank of 6 gets the
    // keys 5, 7, 6 and comes out as H5, JO1, H7; an ace in a high run gets 14 and lands after the
    // king.
    for (const QString& c : cards)
        placed.append({cardIsJoker(c) ? check.jokerRank.value_or(0) : runValueOf(c, aceHigh), c});
    // Stable, so cards with equal keys keep the order they were given in.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [value, code] : placed)
        out.append(code);
    return out;
}

// Keeps a bare pointer to the match, which must outlive the engine's use of it. The callback
// carries the events of moves no intent caused: the automatic start and the turn timer.
void HandRulesEngine::attach(GameMatch& match, std::function<void(const QList<QJsonObject>&)> publish)
{
    m_match = &match;
    m_publish = std::move(publish);
}

void HandRulesEngine::publish(const QList<QJsonObject>& events)
{
    if (m_publish)
        m_publish(events);
}

// Empty both for a uid without a seat and for a seat with no cards.
QStringList HandRulesEngine::handOf(const QString& uid) const
{
    const int s = seatOf(uid);
    return s < 0 ? QStringList() : m_seats[s].hand;
}

int HandRulesEngine::seatOf(const QString& uid) const
{
    // Free seats hold an empty uid, so without this check an empty uid would be found sitting in
    // the first free seat.
    if (uid.isEmpty())
        return -1;
    for (int i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].uid == uid)
            return i;
    return -1;
}

// Stamps the event with whoever has the turn at the moment of the call, so it must be built before
// the turn moves on. With no turn running the uid is empty.
QJsonObject HandRulesEngine::event(const QString& kind, const QJsonObject& data) const
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("event")},
                       {QStringLiteral("kind"), kind},
                       {QStringLiteral("uid"), m_turnSeat >= 0 ? m_seats[m_turnSeat].uid : QString()},
                       {QStringLiteral("data"), data}};
}

GameOutcome HandRulesEngine::apply(GameMatch& match, const QString& uid, const QJsonObject& intent)
{
    // The timers work through this pointer, so it is refreshed before any move can arm one.
    m_match = &match;
    const QString type = intent.value(QLatin1String("type")).toString();
    if (type == QLatin1String("configure") || type == QLatin1String("sit") || type == QLatin1String("start"))
        return lobbyMove(match, uid, type, intent);
    return playMove(match, uid, type, intent);
}

GameOutcome HandRulesEngine::lobbyMove(GameMatch& match, const QString& uid, const QString& type, const QJsonObject& intent)
{
    const bool manager = uid == match.hostUid;
    if (type == QLatin1String("start")) {
        if (!manager)
            return refuse("not_host");
        // Only a running match blocks a start; startMatch resets the scores and the round, so one
        // that has ended passes this check too.
        if (match.status == QLatin1String("playing"))
            return refuse("not_in_lobby");
        // The seat count is optional here: without it the present one stands, so the host can
        // start without ever sending "configure".
        if (intent.contains(QLatin1String("seats"))) {
            const auto n = wholeIn(intent.value(QLatin1String("seats")), 2, 4);
            if (!n)
                return refuse("bad_seats");
            if (*n != m_seatCount) {
                m_seatCount = *n;
                // Shrinking drops the last seats along with whoever sat there; startMatch then
                // offers those players any seat still free.
                m_seats.resize(m_seatCount);
            }
        }
        return accepted(startMatch(match));
    }
    if (match.status != QLatin1String("lobby"))
        return refuse("not_in_lobby");
    if (type == QLatin1String("configure")) {
        if (!manager)
            return refuse("not_host");
        const auto n = wholeIn(intent.value(QLatin1String("seats")), 2, 4);
        if (!n)
            return refuse("bad_seats");
        // Going from 4 seats to 2 removes seats 2 and 3 with their sitters, who have to sit again;
        // growing adds free seats at the end.
        m_seatCount = *n;
        m_seats.resize(m_seatCount);
        m_configured = true;
        return accepted();
    }
    // "sit"
    if (!match.players.contains(uid))
        return refuse("not_a_player");
    if (!m_configured)
        return refuse("not_configured");
    const auto seat = wholeIn(intent.value(QLatin1String("seat")), 0, m_seatCount - 1);
    if (!seat)
        return refuse("bad_seat");
    // Sitting down again in one's own seat is allowed.
    if (!m_seats[*seat].uid.isEmpty() && m_seats[*seat].uid != uid)
        return refuse("seat_taken");
    // The old seat is cleared before the new one is filled, so a player holds at most one seat.
    // The other order would wipe the new seat when it is the same one.
    for (Seat& s : m_seats)
        if (s.uid == uid)
            s = Seat{};
    m_seats[*seat] = Seat{uid, match.names.value(uid), false, {}, {}, false, 0};
    // The sitter that fills the last free seat starts the countdown.
    if (std::all_of(m_seats.begin(), m_seats.end(), [](const Seat& s) { return !s.uid.isEmpty(); }))
        armAutoStart();
    return accepted();
}

// The deadline is stored next to the timer so that stateFor can show clients when the match will
// begin.
void HandRulesEngine::armAutoStart()
{
    m_autoStartAt = nowMs() + m_switches.autoStartMs;
    m_autoStart.start(std::max(0, m_switches.autoStartMs));
}

// Changes only who sits there: hand, melds, hasMelded and score stay, which lets memberGone hand
// over a seat in the middle of a round. The running number keeps bot uids distinct, as the score
// maps are keyed by uid.
void HandRulesEngine::makeBot(int seat)
{
    Seat& s = m_seats[seat];
    s.uid = QStringLiteral("bot-%1").arg(m_nextBot++);
    s.name = kBotName;
    s.isBot = true;
}

QList<QJsonObject> HandRulesEngine::startMatch(GameMatch& match)
{
    // A start by the host may come before the countdown ends; stopping it here keeps it from
    // firing later, and the reset takes the time out of the state.
    m_autoStart.stop();
    m_autoStartAt.reset();
    // Players who did not sit take the free seats in the order they came; bots fill the rest.
    for (const QString& p : std::as_const(match.players)) {
        // Players who chose a seat keep it.
        if (seatOf(p) >= 0)
            continue;
        const auto free = std::find_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.uid.isEmpty(); });
        // More players than seats: the rest stay in match.players without a hand.
        if (free == m_seats.end())
            break;
        *free = Seat{p, match.names.value(p), false, {}, {}, false, 0};
    }
    for (int i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i].uid.isEmpty())
            makeBot(i);
        m_seats[i].score = 0;
    }
    match.status = QStringLiteral("playing");
    m_configured = true;
    // Set before deal(), which picks the first player from the round number.
    m_round = 1;
    deal();
    return {QJsonObject{{QStringLiteral("type"), QStringLiteral("started")}}};
}

// Starts a round on the present seats: fresh hands, no melds, one card on the fire, the rest as
// stock. Scores are left alone, so both the next round and a cancelled one can use it.
void HandRulesEngine::deal()
{
    QStringList deck;
    if (!m_switches.nextDeck.isEmpty()) {
        // A prepared deck is used once and in its given order, without a shuffle; the deal after
        // it is random again.
        deck = std::exchange(m_switches.nextDeck, {});
    } else {
        deck = fullDeck();
        // Fisher-Yates from the end. The bound i + 1 is exclusive, so a card may also stay where
        // it is, which an even shuffle needs.
        for (qsizetype i = deck.size() - 1; i > 0; --i)
            deck.swapItemsAt(i, QRandomGenerator::global()->bounded(qsizetype(i + 1)));
    }
    qsizetype next = 0;
    for (Seat& s : m_seats) {
        s.hand = deck.mid(next, kHandSize);
        // Advances by the cards actually dealt, so a short prepared deck leaves later hands short
        // or empty rather than moving the index past its end.
        next += s.hand.size();
        s.melds.clear();
        s.hasMelded = false;
    }
    m_fire.clear();
    if (next < deck.size())
        m_fire.append(deck.at(next++));
    m_stock = deck.mid(next);
    // The first turn moves on by one seat a round: with 4 seats, round 1 begins at seat 0, round 2
    // at seat 1 and round 5 at seat 0 again.
    beginTurn((m_round - 1) % int(m_seats.size()));
}

// Clears what belongs to the previous turn before the clock starts; a fire card or drawn card left
// over would be applied to the wrong player's hand.
void HandRulesEngine::beginTurn(int seat)
{
    m_turnSeat = seat;
    m_drew = false;
    m_firePending.reset();
    m_lastDrawn.reset();
    m_turnEndsAt = nowMs() + m_switches.turnMs;
    armTurn();
}

void HandRulesEngine::armTurn()
{
    // During a pause no timer runs, even when a bot takes over the seat whose turn it is;
    // pausedChanged arms it on resuming.
    if (m_match && m_match->paused) {
        m_turnTimer.stop();
        return;
    }
    const bool bot = m_turnSeat >= 0 && current().isBot;
    const qint64 left = std::max<qint64>(0, m_turnEndsAt - nowMs());
    // A bot acts after its short delay, but not later than the turn's deadline: with 20000 ms left
    // and a delay of 800 it moves after 800, with 300 left after 300.
    m_turnTimer.start(int(bot ? std::min<qint64>(left, m_switches.botDelayMs) : left));
}

// Call it after match.paused has been changed: armTurn reads that flag, and on a resume it would
// stop the timer again if the flag were still set.
void HandRulesEngine::pausedChanged(GameMatch& match, bool paused)
{
    m_match = &match;
    if (match.status != QLatin1String("playing"))
        return;
    if (paused) {
        // The time left is saved, not the deadline. Pausing with 12000 ms to go gives the player
        // 12000 ms from the moment of resuming, however long the pause was.
        m_pausedRemaining = std::max<qint64>(0, m_turnEndsAt - nowMs());
        m_turnTimer.stop();
    } else {
        m_turnEndsAt = nowMs() + m_pausedRemaining;
        armTurn();
    }
}

// The final scores are those of the finished rounds; cards still in hand are not counted, and no
// winner is named.
QList<QJsonObject> HandRulesEngine::endedByHost(GameMatch& match)
{
    m_turnTimer.stop();
    m_autoStart.stop();
    QJsonObject finals;
    for (const Seat& s : std::as_const(m_seats))
        if (!s.uid.isEmpty())
            finals.insert(s.uid, s.score);
    match.status = QStringLiteral("ended");
    return {QJsonObject{{QStringLiteral("type"), QStringLiteral("matchEnd")},
                        {QStringLiteral("reason"), QStringLiteral("host_ended")},
                        {QStringLiteral("finalScores"), finals}}};
}

// Throws for a player whose time ran out and makes a bot's whole move.
void HandRulesEngine::onTurnTimer()
{
    if (!m_match || m_match->status != QLatin1String("playing") || m_match->paused || m_turnSeat < 0)
        return;
    // A bot's move and a time-out are the same: the fire card goes back, the stock's top is
    // drawn if nothing was, and the card last drawn is thrown.
    QList<QJsonObject> events;
    if (m_firePending) {
        current().hand.removeOne(*m_firePending);
        m_fire.append(*std::exchange(m_firePending, std::nullopt));
        // Marks the turn as not drawn, so the next step replaces the returned card with one from
        // the stock.
        m_drew = false;
    }
    // On an empty stock the round has already been cancelled and dealt anew, so the turn now
    // belongs to the new deal and must not go on to a discard.
    if (!m_drew && !drawFromStock(events)) {
        publish(events);
        return;
    }
    const QString card = m_lastDrawn.value_or(current().hand.isEmpty() ? QString() : current().hand.last());
    GameOutcome out = discard(*m_match, card);
    events.append(out.events);
    publish(events);
}

// Returns false when the stock was empty. By then cancelRound has dealt a new round and begun its
// first turn, so a caller must not continue the old one.
bool HandRulesEngine::drawFromStock(QList<QJsonObject>& events)
{
    if (m_stock.isEmpty()) {
        events.append(cancelRound());
        return false;
    }
    const QString card = m_stock.takeFirst();
    current().hand.append(card);
    m_drew = true;
    m_lastDrawn = card;
    // Names only the source: events go to everyone, while the card itself appears in the drawer's
    // own state.
    events.append(event(QStringLiteral("drew"), {{QStringLiteral("from"), QStringLiteral("stock")}}));
    return true;
}

QList<QJsonObject> HandRulesEngine::cancelRound()
{
    QList<QJsonObject> events{QJsonObject{{QStringLiteral("type"), QStringLiteral("roundEnd")},
                                          {QStringLiteral("cancelled"), true}}};
    // No score changes and m_round stays as it is, so the same seat begins the repeated round.
    deal();
    return events;
}

GameOutcome HandRulesEngine::playMove(GameMatch& match, const QString& uid, const QString& type, const QJsonObject& intent)
{
    static const QStringList moves = {QStringLiteral("draw"),   QStringLiteral("discard"),   QStringLiteral("meld"),
                                      QStringLiteral("layoff"), QStringLiteral("swapJoker"), QStringLiteral("undoFire")};
    // Intents of unknown type are refused here whatever the match's status, as apply sends
    // everything but the lobby moves this way.
    if (!moves.contains(type))
        return refuse("not_allowed");
    if (match.status != QLatin1String("playing"))
        return refuse("not_playing");
    if (match.paused)
        return refuse("paused");
    // The seat is tested first because it is -1 when no turn runs, and current() needs a real one.
    if (m_turnSeat < 0 || uid != current().uid)
        return refuse("not_your_turn");
    if (type == QLatin1String("draw"))
        return draw(intent);
    // Past this point a card has been drawn, so draw is the one move open at the start of a turn.
    if (!m_drew)
        return refuse("must_draw_first");
    if (type == QLatin1String("undoFire"))
        return undoFire();
    if (type == QLatin1String("meld"))
        return meld(intent);
    if (type == QLatin1String("layoff"))
        return layoff(intent);
    if (type == QLatin1String("swapJoker"))
        return swapJoker(intent);
    // What remains is "discard"; a missing card or one that is not a string is refused like a card
    // the player does not hold.
    const QJsonValue card = intent.value(QLatin1String("card"));
    if (!card.isString())
        return refuse("not_in_hand");
    // A card taken from the fire blocks the throw until meld or layoff has laid it down or
    // undoFire has given it back; otherwise a player could take it merely to avoid the stock.
    if (m_firePending)
        return refuse("fire_pending");
    return discard(match, card.toString());
}

GameOutcome HandRulesEngine::draw(const QJsonObject& intent)
{
    if (m_drew)
        return refuse("already_drew");
    const QString from = intent.value(QLatin1String("from")).toString();
    if (from == QLatin1String("fire")) {
        if (m_fire.isEmpty())
            return refuse("fire_empty");
        const QString card = m_fire.takeLast();
        current().hand.append(card);
        m_drew = true;
        // Remembered until it is laid down or given back, as both undoFire and the turn timer need
        // to know which card to return.
        m_firePending = card;
        m_lastDrawn = card;
        return accepted({event(QStringLiteral("drew"), {{QStringLiteral("from"), QStringLiteral("fire")}})});
    }
    if (from != QLatin1String("stock"))
        return refuse("bad_source");
    QList<QJsonObject> events;
    // The result can be ignored: on an empty stock the events hold the cancelled round, and
    // nothing more follows here.
    drawFromStock(events);
    return accepted(events);
}

// Trades the fire card for the stock's top in one step, so the player is not left without a draw.
// The turn's deadline stays the same, and an empty stock cancels the round.
GameOutcome HandRulesEngine::undoFire()
{
    if (!m_firePending)
        return refuse("no_fire_pending");
    current().hand.removeOne(*m_firePending);
    m_fire.append(*std::exchange(m_firePending, std::nullopt));
    m_drew = false;
    QList<QJsonObject> events;
    drawFromStock(events);
    return accepted(events);
}

// All or nothing: the hand changes only when each listed card was found. One copy is removed per
// entry, so naming the same code twice fails unless the hand holds it twice.
bool HandRulesEngine::takeFromHand(QStringList& hand, const QStringList& cards) const
{
    QStringList left = hand;
    for (const QString& c : cards)
        if (!left.removeOne(c))
            return false;
    hand = left;
    return true;
}

GameOutcome HandRulesEngine::meld(const QJsonObject& intent)
{
    const QJsonValue groupsValue = intent.value(QLatin1String("melds"));
    if (!groupsValue.isArray() || groupsValue.toArray().isEmpty() || groupsValue.toArray().size() > 5)
        return refuse("invalid_meld");
    QList<QStringList> groups;
    QStringList all;
    int points = 0;
    // All groups are checked before the seat is touched, so one bad group refuses the whole intent
    // and leaves the hand as it was. Points add up over the groups, so several small melds can
    // reach the threshold together.
    for (const QJsonValue& g : groupsValue.toArray()) {
        const auto cards = codesOf(g);
        if (!cards)
            return refuse("invalid_meld");
        const MeldCheck check = checkMeld(*cards);
        if (!check.ok)
            return refuse("invalid_meld");
        points += check.points;
        groups.append(*cards);
        all.append(*cards);
    }
    Seat& seat = current();
    QStringList hand = seat.hand;
    if (!takeFromHand(hand, all))
        return refuse("not_in_hand");
    // A round is won by discarding the last card, so a meld may not use up the hand.
    if (hand.isEmpty())
        return refuse("keep_one_to_discard");
    // The threshold binds only a seat's first meld, and not even that one if it leaves a single
    // card: such a player goes out with the next discard. Too few points with two cards left is
    // refused, with one left accepted.
    if (!seat.hasMelded && points < kMeldThreshold && hand.size() != 1)
        return refuse("below_threshold");
    seat.hand = hand;
    seat.hasMelded = true;
    QJsonArray laid;
    for (const QStringList& g : std::as_const(groups)) {
        // The counter runs on over later rounds, so an id from an earlier deal does not match a
        // new meld.
        Meld m{QStringLiteral("m%1").arg(m_nextMeld++), inMeldOrder(g)};
        laid.append(QJsonObject{{QStringLiteral("id"), m.id}, {QStringLiteral("cards"), QJsonArray::fromStringList(m.cards)}});
        seat.melds.append(m);
    }
    // Laying the fire card settles it and frees the discard; a meld without it leaves it pending.
    if (m_firePending && all.contains(*m_firePending))
        m_firePending.reset();
    return accepted({event(QStringLiteral("melded"), {{QStringLiteral("melds"), laid}})});
}

// Searches the melds of all seats, so cards can be added to another player's meld. The pointer
// leads into a seat's list and is good only until that list changes.
HandRulesEngine::Meld* HandRulesEngine::meldById(const QString& id)
{
    for (Seat& s : m_seats)
        for (Meld& m : s.melds)
            if (m.id == id)
                return &m;
    return nullptr;
}

GameOutcome HandRulesEngine::layoff(const QJsonObject& intent)
{
    Seat& seat = current();
    if (!seat.hasMelded)
        return refuse("must_meld_first");
    Meld* target = meldById(intent.value(QLatin1String("meldId")).toString());
    if (!target)
        return refuse("no_such_meld");
    const auto cards = codesOf(intent.value(QLatin1String("cards")));
    if (!cards || cards->isEmpty())
        return refuse("invalid_meld");
    QStringList hand = seat.hand;
    if (!takeFromHand(hand, *cards))
        return refuse("not_in_hand");
    if (hand.isEmpty())
        return refuse("keep_one_to_discard");
    // The meld is checked as a whole with the new cards, not the cards by themselves: a lone H4 is
    // no meld, but it extends H5, H6, H7 and is then sorted to the front.
    const QStringList grown = target->cards + *cards;
    if (!checkMeld(grown).ok)
        return refuse("invalid_meld");
    seat.hand = hand;
    target->cards = inMeldOrder(grown);
    if (m_firePending && cards->contains(*m_firePending))
        m_firePending.reset();
    return accepted({event(QStringLiteral("laidOff"), {{QStringLiteral("meldId"), target->id},
                                                       {QStringLiteral("cards"), QJsonArray::fromStringList(*cards)}})});
}

// Puts a real card in place of a meld's first joker and gives that joker to the player. Nothing is
// changed until the checks have passed.
GameOutcome HandRulesEngine::swapJoker(const QJsonObject& intent)
{
    Seat& seat = current();
    if (!seat.hasMelded)
        return refuse("must_meld_first");
    Meld* target = meldById(intent.value(QLatin1String("meldId")).toString());
    if (!target)
        return refuse("no_such_meld");
    const QJsonValue realValue = intent.value(QLatin1String("realCard"));
    if (!realValue.isString() || !seat.hand.contains(realValue.toString()))
        return refuse("not_in_hand");
    const QString real = realValue.toString();
    // Indexes, not iterators: the copy below shares the list, and a non-const begin() would detach it.
    const QStringList& laid = target->cards;
    qsizetype at = -1;
    for (qsizetype i = 0; i < laid.size() && at < 0; ++i)
        if (cardIsJoker(laid.at(i)))
            at = i;
    if (cardIsJoker(real) || at < 0)
        return refuse("joker_not_replaced");
    const MeldCheck before = checkMeld(laid);
    QStringList swapped = laid;
    const QString jokerCode = swapped[at];
    swapped[at] = real;
    const MeldCheck after = checkMeld(swapped);
    if (before.isRun()) {
        // The real card must stand exactly for the joker: same suit, the joker's rank.
        const auto firstReal = std::find_if(laid.cbegin(), laid.cend(), [](const QString& c) { return !cardIsJoker(c); });
        const bool sameSuit = firstReal != laid.cend() && cardSuit(*firstReal) == cardSuit(real);
        const int low = runValueOf(real, false);
        // Being a valid run afterwards is not enough. In H5, H6, JO1 with a joker rank of 7, H4
        // would also make a run but has the value 4, so it is refused. An ace reads as 1 here and
        // therefore also fits a joker at 14.
        const bool rankFits = before.jokerRank && (low == *before.jokerRank || (low == 1 && *before.jokerRank == 14));
        if (!sameSuit || !rankFits || !after.isRun())
            return refuse("joker_not_replaced");
    } else {
        if (!after.isSet())
            return refuse("joker_not_replaced");
        // The swap leaves the meld's size unchanged, so a set must already have four cards: 8, 8,
        // joker is refused, and 8, 8, 8, joker can give up its joker.
        if (swapped.size() < 4)
            return refuse("set_needs_four");
    }
    seat.hand.removeOne(real);
    // One card out and one in: the hand keeps its size, so the check for a last card to discard is
    // not needed here.
    seat.hand.append(jokerCode);
    target->cards = inMeldOrder(swapped);
    return accepted({event(QStringLiteral("swappedJoker"), {{QStringLiteral("meldId"), target->id},
                                                            {QStringLiteral("card"), real}})});
}

// The way a turn ends for a player and for the timer alike. An empty hand after the throw wins the
// round; otherwise the next seat plays.
GameOutcome HandRulesEngine::discard(GameMatch& match, const QString& card)
{
    Seat& seat = current();
    if (!seat.hand.removeOne(card))
        return refuse("not_in_hand");
    m_fire.append(card);
    // Built before endTurn or roundEnd, since event() reads the turn's seat and both of them move
    // it.
    QList<QJsonObject> events{event(QStringLiteral("discarded"), {{QStringLiteral("card"), card}})};
    if (seat.hand.isEmpty())
        events.append(roundEnd(match, m_turnSeat));
    else
        events.append(endTurn(match));
    return accepted(events);
}

QList<QJsonObject> HandRulesEngine::endTurn(GameMatch&)
{
    // Wraps around: after seat 3 of 4 comes seat 0. No event is sent, as the new turn shows in the
    // state.
    beginTurn((m_turnSeat + 1) % int(m_seats.size()));
    return {};
}

QList<QJsonObject> HandRulesEngine::roundEnd(GameMatch& match, int winnerSeat)
{
    QJsonObject scores;
    for (int i = 0; i < m_seats.size(); ++i) {
        Seat& s = m_seats[i];
        int delta = kWinnerScore;
        if (i != winnerSeat) {
            delta = 0;
            for (const QString& c : std::as_const(s.hand))
                delta += cardPoints(c);
            // Replaces the counted points: a seat holding 17 points adds 17 if it has melded and
            // 100 if it has not.
            if (!s.hasMelded)
                delta = kNeverMelded;
        }
        s.score += delta;
        // The event carries what this round added; the running totals are in the seats' state.
        scores.insert(s.uid, delta);
    }
    QList<QJsonObject> events{QJsonObject{{QStringLiteral("type"), QStringLiteral("roundEnd")},
                                          {QStringLiteral("scores"), scores},
                                          {QStringLiteral("winner"), m_seats[winnerSeat].uid}}};
    if (m_round >= m_switches.rounds) {
        QJsonObject finals;
        int best = 0;
        for (int i = 0; i < m_seats.size(); ++i) {
            finals.insert(m_seats[i].uid, m_seats[i].score);
            // The lowest total wins, and the strict comparison gives a tie to the seat with the
            // lower index.
            if (m_seats[i].score < m_seats[best].score)
                best = i;
        }
        m_turnTimer.stop();
        // Without a turn seat playMove refuses moves and current() must not be used until the next
        // deal.
        m_turnSeat = -1;
        match.status = QStringLiteral("ended");
        events.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("matchEnd")},
                                  {QStringLiteral("winner"), m_seats[best].uid},
                                  {QStringLiteral("finalScores"), finals}});
        return events;
    }
    ++m_round;
    deal();
    return events;
}

void HandRulesEngine::memberGone(GameMatch& match, const QString& uid)
{
    // Someone without a seat, such as a spectator, changes nothing here.
    const int s = seatOf(uid);
    if (s < 0)
        return;
    if (match.status == QLatin1String("playing")) {
        // A bot takes the seat with its cards and melds, and plays on at once if it was its turn.
        const QString old = m_seats[s].uid;
        makeBot(s);
        // Arms the clock again so that the wait drops from the player's remaining time to the
        // bot's delay.
        if (s == m_turnSeat)
            armTurn();
        qCInfo(lcHandRules).noquote() << "[game] a bot takes the seat of" << old;
        return;
    }
    m_seats[s] = Seat{};
    // The table is no longer full, so the countdown stops; it begins again when someone takes the
    // last free seat.
    m_autoStart.stop();
    m_autoStartAt.reset();
}

// Builds the state for one viewer. Of the other hands it shows only the number of cards, and a
// viewer without a seat gets no hand at all.
QJsonObject HandRulesEngine::stateFor(const GameMatch& match, const QString& viewer) const
{
    QJsonObject names;
    for (auto it = match.names.constBegin(); it != match.names.constEnd(); ++it)
        names.insert(it.key(), it.value());
    QJsonArray seats;
    for (int i = 0; i < m_seats.size(); ++i) {
        const Seat& s = m_seats[i];
        QJsonArray melds;
        for (const Meld& m : s.melds)
            melds.append(QJsonObject{{QStringLiteral("id"), m.id}, {QStringLiteral("cards"), QJsonArray::fromStringList(m.cards)}});
        // A free seat has a null uid, which clients can tell from a player's.
        seats.append(QJsonObject{{QStringLiteral("uid"), s.uid.isEmpty() ? QJsonValue() : QJsonValue(s.uid)},
                                 {QStringLiteral("index"), i},
                                 {QStringLiteral("name"), s.name},
                                 {QStringLiteral("isBot"), s.isBot},
                                 {QStringLiteral("cardCount"), int(s.hand.size())},
                                 {QStringLiteral("hasMelded"), s.hasMelded},
                                 {QStringLiteral("melds"), melds},
                                 {QStringLiteral("score"), s.score}});
    }
    QJsonObject state{{QStringLiteral("matchId"), match.matchId},
                      {QStringLiteral("kind"), match.kind},
                      {QStringLiteral("status"), match.status},
                      {QStringLiteral("hostUid"), match.hostUid},
                      {QStringLiteral("managers"), QJsonArray{match.hostUid}},
                      {QStringLiteral("paused"), match.paused},
                      {QStringLiteral("names"), names},
                      {QStringLiteral("seats"), seats},
                      {QStringLiteral("seatCount"), m_seatCount},
                      {QStringLiteral("configured"), m_configured},
                      {QStringLiteral("players"), QJsonArray::fromStringList(match.players)},
                      {QStringLiteral("spectators"), QJsonArray::fromStringList(match.spectators)},
                      {QStringLiteral("meldThreshold"), kMeldThreshold},
                      {QStringLiteral("round"), std::max(1, m_round)},
                      {QStringLiteral("stockCount"), int(m_stock.size())}};
    // Epoch milliseconds lie far below 2^53, so a double holds them exactly.
    if (m_autoStartAt)
        state.insert(QStringLiteral("autoStartAt"), double(*m_autoStartAt));
    if (!m_fire.isEmpty())
        state.insert(QStringLiteral("fireTop"), m_fire.last());
    // While paused, this is the time that counts: the turn's endsAt still shows the deadline from
    // before the pause.
    if (match.paused)
        state.insert(QStringLiteral("pausedRemainingMs"), double(m_pausedRemaining));
    const int mine = seatOf(viewer);
    if (mine >= 0)
        state.insert(QStringLiteral("hand"), QJsonArray::fromStringList(m_seats[mine].hand));
    if (match.status == QLatin1String("playing") && m_turnSeat >= 0) {
        state.insert(QStringLiteral("turn"), QJsonObject{{QStringLiteral("uid"), m_seats[m_turnSeat].uid},
                                                         {QStringLiteral("playerUid"), m_seats[m_turnSeat].uid},
                                                         {QStringLiteral("endsAt"), double(m_turnEndsAt)},
                                                         {QStringLiteral("durationMs"), m_switches.turnMs}});
        state.insert(QStringLiteral("drewThisTurn"), m_drew);
        // Only the player on turn learns that a fire card still has to be laid down or given back.
        if (m_firePending && mine == m_turnSeat)
            state.insert(QStringLiteral("firePending"), *m_firePending);
    }
    return state;
}

}  // namespace kv::standin
