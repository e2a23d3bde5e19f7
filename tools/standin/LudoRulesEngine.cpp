/*
 * Runs a ludo match as a state machine whose status goes from lobby to playing to ended. Member
 * requests enter through handle, which checks membership and closure and passes them to one
 * checking method per intent. Elapsed time enters through wake. Both paths meet in doRoll and
 * doMove, so a player's step and a server-made step obey the same rules and share the turn fields.
 * Each step either opens the move phase, begins another turn or ends the match, and the caller
 * must then ask nextWakeAt for the new deadline. Events collect in an Outcome, while snapshot
 * gives the full state.
 */
#include "LudoRulesEngine.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kv::standin {

namespace {
constexpr int kTrack = 52;
// Progress is counted per piece from its own start: -1 is in the yard, 0 is the start cell, 0 to
// 50 lie on the shared track where captures happen, 51 to 55 are out of reach of the others, and
// 56 is home.
constexpr int kFinished = 56;
// The cells where no piece is taken: the four starts and eight steps past each.
constexpr int kSafeCells[] = {0, 8, 13, 21, 26, 34, 39, 47};

// Reads a whole number between lo and hi, both included. A missing key, a string such as "3" or a
// fraction such as 2.5 gives nothing, while 3.0 passes as 3.
std::optional<int> wholeIn(const QJsonValue& v, int lo, int hi)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range is tested while the value is still a double, because converting a double that does
    // not fit an int is undefined behaviour.
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi)
        return std::nullopt;
    return int(d);
}

// Maps a colour's own progress to a cell shared by all colours, whose starts lie 13 cells apart.
// Colour 2 at progress 30 stands on (30 + 26) % 52 = 4. It is meaningful for progress 0 to 50
// only, so callers must rule out the yard and the last stretch first.
int trackCell(int colour, int progress)
{
    return (progress + 13 * colour) % kTrack;
}

bool safe(int cell)
{
    return std::find(std::begin(kSafeCells), std::end(kSafeCells), cell) != std::end(kSafeCells);
}

// Two players get colours 0 and 2, which puts their starts at cells 0 and 26, half a track apart.
// A seat index is therefore not a colour: in a two-seat match seat 1 has colour 2.
QList<int> coloursFor(int seats)
{
    if (seats == 2)
        return {0, 2};
    if (seats == 3)
        return {0, 1, 2};
    return {0, 1, 2, 3};
}

QJsonArray ints(const QList<int>& list)
{
    QJsonArray out;
    for (int v : list)
        out.append(v);
    return out;
}
}  // namespace

LudoRulesEngine::Outcome LudoRulesEngine::Outcome::refuse(const QString& reason)
{
    Outcome out;
    out.rejected = reason;
    return out;
}

int LudoRulesEngine::Seat::home() const
{
    return int(std::count_if(pieces.begin(), pieces.end(), [](int p) { return p >= kFinished; }));
}

LudoRulesEngine::LudoRulesEngine(QString hostUid) : m_host(std::move(hostUid)) {}

// Coming back does not add a second entry, so the arrival order stays as it was. An empty name
// keeps the one already known. A returning player's seat remains on autoPlay until they roll or
// move themselves.
bool LudoRulesEngine::join(const QString& uid, const QString& name)
{
    if (uid.isEmpty() || m_barred.contains(uid))
        return false;
    if (!m_members.contains(uid))
        m_members.append(uid);
    if (!name.isEmpty())
        m_names.insert(uid, name);
    return true;
}

LudoRulesEngine::Outcome LudoRulesEngine::leave(const QString& uid, qint64 nowMs)
{
    Outcome out;
    // Someone who is not a member changes nothing and causes no events, so a repeated leave does
    // no harm.
    if (!m_members.removeAll(uid))
        return out;
    const int s = seatOf(uid);
    if (s >= 0) {
        if (m_status == QLatin1String("lobby")) {
            // Resetting the seat keeps its colour, since colours belong to the board positions
            // laid out by configure and not to the people in them.
            m_seats[s] = Seat{QString(), QString(), m_seats[s].colour};
            updateAutoStart(nowMs);
        } else {
            // The seat stays theirs; the server plays it until they are back and act.
            m_seats[s].autoPlay = true;
            // If it is the leaver's turn, a server step is scheduled now, because beginTurn or
            // doRoll saw a present player and set none. Without it the others would wait for the
            // whole turn time to run out.
            if (m_status == QLatin1String("playing") && s == m_turnSeat && !m_serverPlaysAt)
                m_serverPlaysAt = nowMs + m_switches.botDelayMs;
        }
    }
    // The leaver is already out of m_members here, so the search for a new host cannot fall back
    // on them.
    if (uid == m_host)
        handHostOn(uid, out);
    return out;
}

// Prefers the first seated person who is still a member, in seat order, then the longest-present
// member. With nobody left the host stays unchanged and no event is sent.
void LudoRulesEngine::handHostOn(const QString& gone, Outcome& out)
{
    QString next;
    for (const Seat& seat : std::as_const(m_seats))
        if (!seat.bot && !seat.uid.isEmpty() && seat.uid != gone && m_members.contains(seat.uid)) {
            next = seat.uid;
            break;
        }
    if (next.isEmpty() && !m_members.isEmpty())
        next = m_members.first();
    if (next.isEmpty())
        return;
    m_host = next;
    out.events.append(event(QStringLiteral("hostChanged"), next));
}

// Membership and closure are checked here once, so the methods below rely on both. The rights of
// the host and of the player whose turn it is are checked by each method itself.
LudoRulesEngine::Outcome LudoRulesEngine::handle(const QString& uid, const QJsonObject& intent, qint64 nowMs)
{
    if (!m_members.contains(uid))
        return Outcome::refuse(QStringLiteral("not_member"));
    if (m_closed)
        return Outcome::refuse(QStringLiteral("ended"));
    const QString type = intent.value(QLatin1String("type")).toString();
    if (type == QLatin1String("configure"))
        return configure(uid, intent);
    if (type == QLatin1String("sit"))
        return sit(uid, intent, nowMs);
    if (type == QLatin1String("start"))
        return start(uid, nowMs);
    if (type == QLatin1String("roll"))
        return roll(uid, nowMs);
    if (type == QLatin1String("move"))
        return move(uid, intent, nowMs);
    if (type == QLatin1String("pause") || type == QLatin1String("resume"))
        return pauseOrResume(uid, type == QLatin1String("pause"), nowMs);
    if (type == QLatin1String("end"))
        return end(uid);
    if (type == QLatin1String("kick") || type == QLatin1String("ban"))
        return kick(uid, intent, type == QLatin1String("ban"), nowMs);
    return Outcome::refuse(QStringLiteral("unknown_intent"));
}

// Lays out a fresh lobby, also after a match that ended by play, which makes a rematch possible.
// All checks come before the first change, so a refused request leaves the state as it was.
// Everyone loses their seat and must sit again.
LudoRulesEngine::Outcome LudoRulesEngine::configure(const QString& uid, const QJsonObject& intent)
{
    if (uid != m_host)
        return Outcome::refuse(QStringLiteral("not_host"));
    if (m_status == QLatin1String("playing"))
        return Outcome::refuse(QStringLiteral("not_allowed"));
    const auto seats = wholeIn(intent.value(QLatin1String("seats")), 2, 4);
    const QJsonValue policy = intent.value(QLatin1String("policy"));
    // Leaving the policy out means "first", but a policy that is present and not a string becomes
    // an empty string and is refused.
    const QString p = policy.isUndefined() ? QStringLiteral("first") : policy.toString();
    if (!seats || (p != QLatin1String("first") && p != QLatin1String("ranking")))
        return Outcome::refuse(QStringLiteral("bad_config"));
    m_status = QStringLiteral("lobby");
    m_configured = true;
    m_seatCount = *seats;
    m_policy = p;
    m_seats.clear();
    for (int colour : coloursFor(*seats))
        m_seats.append(Seat{QString(), QString(), colour});
    m_autoStartAt.reset();
    m_paused = false;
    m_turnSeat = -1;
    m_phase.clear();
    m_dice = 0;
    m_sixes = 0;
    m_legal.clear();
    m_serverPlaysAt.reset();
    m_ranking.clear();
    m_nextRank = 1;
    return {};
}

LudoRulesEngine::Outcome LudoRulesEngine::sit(const QString& uid, const QJsonObject& intent, qint64 nowMs)
{
    if (m_status != QLatin1String("lobby"))
        return Outcome::refuse(QStringLiteral("not_allowed"));
    if (!m_configured)
        return Outcome::refuse(QStringLiteral("not_configured"));
    const auto index = wholeIn(intent.value(QLatin1String("seat")), 0, int(m_seats.size()) - 1);
    if (!index)
        return Outcome::refuse(QStringLiteral("bad_seat"));
    Seat& seat = m_seats[*index];
    // Sitting down again on one's own seat succeeds without touching anything, including a running
    // countdown.
    if (seat.uid == uid)
        return {};
    if (!seat.uid.isEmpty())
        return Outcome::refuse(QStringLiteral("seat_taken"));
    const int before = seatOf(uid);
    // A member holds one seat at most, so moving frees the old one. This comes after the checks,
    // so a failed attempt to move does not cost the player their present seat.
    if (before >= 0)
        m_seats[before] = Seat{QString(), QString(), m_seats[before].colour};
    seat.uid = uid;
    seat.name = m_names.value(uid, uid);
    updateAutoStart(nowMs);
    return {};
}

// Starts the countdown when the last seat fills and cancels it when a seat becomes free. A
// countdown that is already running keeps its deadline.
void LudoRulesEngine::updateAutoStart(qint64 nowMs)
{
    const bool full = !m_seats.isEmpty() &&
                      std::all_of(m_seats.begin(), m_seats.end(), [](const Seat& s) { return !s.uid.isEmpty(); });
    if (!full)
        m_autoStartAt.reset();
    else if (!m_autoStartAt)
        m_autoStartAt = nowMs + m_switches.autoStartMs;
}

LudoRulesEngine::Outcome LudoRulesEngine::start(const QString& uid, qint64 nowMs)
{
    if (uid != m_host)
        return Outcome::refuse(QStringLiteral("not_host"));
    if (m_status != QLatin1String("lobby") || !m_configured)
        return Outcome::refuse(QStringLiteral("not_configured"));
    const bool anyone = std::any_of(m_seats.begin(), m_seats.end(), [](const Seat& s) { return !s.uid.isEmpty(); });
    if (!anyone)
        return Outcome::refuse(QStringLiteral("need_one_player"));
    Outcome out;
    doStart(nowMs, out);
    return out;
}

// Shared by the host's start and the countdown in wake. Empty seats become bots: the one at index
// 2 gets the uid bot-2 and a name with the number 3. Bots are not in m_members, so they can
// neither send intents nor become host.
void LudoRulesEngine::doStart(qint64 nowMs, Outcome&)
{
    for (int i = 0; i < m_seats.size(); ++i) {
        Seat& seat = m_seats[i];
        if (seat.uid.isEmpty()) {
            seat.uid = QStringLiteral("bot-%1").arg(i);
            seat.name = QStringLiteral("بوت %1").arg(i + 1);
            seat.bot = true;
        }
        seat.pieces = {-1, -1, -1, -1};
        // A preset counts only if it lists exactly four pieces. Its values are clamped to -1 to
        // 56, so the later rules meet no progress outside the board.
        if (i < m_switches.startPieces.size() && m_switches.startPieces[i].size() == 4) {
            for (int p = 0; p < 4; ++p)
                seat.pieces[p] = std::clamp(m_switches.startPieces[i][p], -1, kFinished);
        }
        seat.rank = 0;
        seat.autoPlay = false;
    }
    m_status = QStringLiteral("playing");
    m_autoStartAt.reset();
    m_paused = false;
    beginTurn(0, nowMs);
}

// Opens the roll phase with a full turn time. It leaves m_sixes alone because it also grants the
// extra turn after a six, and the run of sixes must carry over into that turn.
void LudoRulesEngine::beginTurn(int seat, qint64 nowMs)
{
    m_turnSeat = seat;
    m_phase = QStringLiteral("roll");
    m_dice = 0;
    m_legal.clear();
    m_endsAt = nowMs + m_switches.turnMs;
    m_serverPlaysAt.reset();
    if (playedByServer(m_seats[seat]))
        m_serverPlaysAt = nowMs + m_switches.botDelayMs;
}

// Passes the turn to the next seat without a rank, skipping players who have finished. The last
// step comes back to the current seat, so a sole unranked seat would keep the turn. The count of
// sixes starts anew for the next player.
void LudoRulesEngine::nextTurn(qint64 nowMs)
{
    m_sixes = 0;
    const int n = int(m_seats.size());
    for (int step = 1; step <= n; ++step) {
        const int s = (m_turnSeat + step) % n;
        if (m_seats[s].rank == 0) {
            beginTurn(s, nowMs);
            return;
        }
    }
}

bool LudoRulesEngine::playedByServer(const Seat& seat) const
{
    return seat.bot || seat.autoPlay;
}

int LudoRulesEngine::seatOf(const QString& uid) const
{
    for (int i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].uid == uid)
            return i;
    return -1;
}

// Takes the preset dice first, clamped to 1 to 6, then random ones. The upper bound of bounded is
// exclusive, so 7 gives values up to 6.
int LudoRulesEngine::nextDice()
{
    if (m_diceUsed < m_switches.diceSequence.size())
        return std::clamp(m_switches.diceSequence[m_diceUsed++], 1, 6);
    return QRandomGenerator::global()->bounded(1, 7);
}

// A piece leaves the yard only on a six, and home must be reached exactly: from 53 a 3 is legal,
// since it gives 56, but a 4 is not. The list is in rising piece order, which wake relies on when
// it takes the first entry.
QList<int> LudoRulesEngine::legalFor(const Seat& seat, int dice) const
{
    QList<int> legal;
    for (int p = 0; p < 4; ++p) {
        const int at = seat.pieces[p];
        if ((at < 0 && dice == 6) || (at >= 0 && at < kFinished && at + dice <= kFinished))
            legal.append(p);
    }
    return legal;
}

// The status check must come first, because m_turnSeat is a valid index only while playing and is
// -1 once the match is decided.
LudoRulesEngine::Outcome LudoRulesEngine::roll(const QString& uid, qint64 nowMs)
{
    if (m_status != QLatin1String("playing"))
        return Outcome::refuse(QStringLiteral("not_playing"));
    if (m_seats[m_turnSeat].uid != uid)
        return Outcome::refuse(QStringLiteral("not_your_turn"));
    if (m_paused)
        return Outcome::refuse(QStringLiteral("paused"));
    if (m_phase != QLatin1String("roll"))
        return Outcome::refuse(QStringLiteral("not_roll_phase"));
    // An accepted roll hands the seat back to its player. This must happen before doRoll, which
    // would otherwise schedule the server to make the move for them.
    m_seats[m_turnSeat].autoPlay = false;
    Outcome out;
    doRoll(nowMs, out);
    return out;
}

void LudoRulesEngine::doRoll(qint64 nowMs, Outcome& out)
{
    const int seat = m_turnSeat;
    const QString uid = m_seats[seat].uid;
    const int value = nextDice();
    m_sixes = value == 6 ? m_sixes + 1 : 0;
    // A third six in a row is forfeited: after 6, 6, 6 the last one moves nothing and the turn
    // passes on.
    if (m_sixes >= 3) {
        out.events.append(event(QStringLiteral("rolled"), uid,
                                {{QStringLiteral("value"), value}, {QStringLiteral("forfeited"), true}}));
        nextTurn(nowMs);
        return;
    }
    out.events.append(
        event(QStringLiteral("rolled"), uid, {{QStringLiteral("value"), value}, {QStringLiteral("forfeited"), false}}));
    const QList<int> legal = legalFor(m_seats[seat], value);
    // A six without a legal move still earns another roll. With pieces at 56, 56, 56 and 53, a six
    // would lead to 59, so nothing can move, yet the seat begins a new turn.
    if (legal.isEmpty()) {
        out.events.append(event(QStringLiteral("skipped"), uid));
        if (value == 6)
            beginTurn(seat, nowMs);
        else
            nextTurn(nowMs);
        return;
    }
    m_phase = QStringLiteral("move");
    m_dice = value;
    m_legal = legal;
    // The move phase gets its own full turn time, independent of how long the roll took.
    m_endsAt = nowMs + m_switches.turnMs;
    m_serverPlaysAt.reset();
    if (playedByServer(m_seats[seat]))
        m_serverPlaysAt = nowMs + m_switches.botDelayMs;
}

LudoRulesEngine::Outcome LudoRulesEngine::move(const QString& uid, const QJsonObject& intent, qint64 nowMs)
{
    if (m_status != QLatin1String("playing"))
        return Outcome::refuse(QStringLiteral("not_playing"));
    if (m_seats[m_turnSeat].uid != uid)
        return Outcome::refuse(QStringLiteral("not_your_turn"));
    if (m_paused)
        return Outcome::refuse(QStringLiteral("paused"));
    if (m_phase != QLatin1String("move"))
        return Outcome::refuse(QStringLiteral("not_move_phase"));
    const auto piece = wholeIn(intent.value(QLatin1String("piece")), 0, 3);
    if (!piece || !m_legal.contains(*piece))
        return Outcome::refuse(QStringLiteral("illegal_move"));
    m_seats[m_turnSeat].autoPlay = false;
    Outcome out;
    doMove(*piece, nowMs, out);
    return out;
}

// Expects a piece taken from m_legal, and does not test the move again. Coming out of the yard
// uses up the six and places the piece at 0, not at 6.
void LudoRulesEngine::doMove(int piece, qint64 nowMs, Outcome& out)
{
    const int s = m_turnSeat;
    Seat& seat = m_seats[s];
    const int from = seat.pieces[piece];
    const int to = from < 0 ? 0 : from + m_dice;
    seat.pieces[piece] = to;

    QJsonArray captured;
    if (to >= 0 && to <= 50) {
        const int cell = trackCell(seat.colour, to);
        if (!safe(cell)) {
            // Every opposing piece on the cell goes back to its yard, so two standing together are
            // both taken. For example, colour 1 arriving at progress 5 is on cell 18 and hits
            // colour 0 at progress 18.
            for (int o = 0; o < m_seats.size(); ++o) {
                Seat& other = m_seats[o];
                if (other.colour == seat.colour)
                    continue;
                for (int q = 0; q < 4; ++q) {
                    const int at = other.pieces[q];
                    if (at >= 0 && at <= 50 && trackCell(other.colour, at) == cell) {
                        other.pieces[q] = -1;
                        captured.append(QJsonObject{{QStringLiteral("seat"), o}, {QStringLiteral("piece"), q}});
                    }
                }
            }
        }
    }
    const bool reachedHome = to >= kFinished;
    out.events.append(event(QStringLiteral("moved"), seat.uid,
                            {{QStringLiteral("seat"), s},
                             {QStringLiteral("piece"), piece},
                             {QStringLiteral("from"), from},
                             {QStringLiteral("to"), to},
                             {QStringLiteral("captured"), captured},
                             {QStringLiteral("reachedHome"), reachedHome}}));
    if (seat.home() == 4 && seat.rank == 0) {
        seat.rank = m_nextRank++;
        m_ranking.append(seat.uid);
    }
    // Worked out before the next beginTurn clears m_dice. A six that brings the last piece home
    // gives no extra turn, since the seat has its rank by then.
    const bool again = m_dice == 6 && seat.rank == 0;
    finishIfDone(out);
    if (m_status != QLatin1String("playing"))
        return;
    if (again)
        beginTurn(s, nowMs);
    else
        nextTurn(nowMs);
}

// Under "first" one finished player ends the match, otherwise it runs until at most one seat is
// unranked. The remaining seats are then ranked too: with 4, 1 and 2 pieces home in seats 0, 1 and
// 2, the ranks are 1, 3 and 2.
void LudoRulesEngine::finishIfDone(Outcome&)
{
    QList<int> unranked;
    for (int i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].rank == 0)
            unranked.append(i);
    const bool done = m_policy == QLatin1String("first") ? !m_ranking.isEmpty() : unranked.size() <= 1;
    if (!done)
        return;
    // The rest by pieces home, then seat order.
    std::stable_sort(unranked.begin(), unranked.end(),
                     [this](int a, int b) { return m_seats[a].home() > m_seats[b].home(); });
    for (int i : unranked) {
        m_seats[i].rank = m_nextRank++;
        m_ranking.append(m_seats[i].uid);
    }
    m_status = QStringLiteral("ended");
    m_phase.clear();
    m_legal.clear();
    m_serverPlaysAt.reset();
    m_turnSeat = -1;
}

LudoRulesEngine::Outcome LudoRulesEngine::pauseOrResume(const QString& uid, bool pause, qint64 nowMs)
{
    if (uid != m_host)
        return Outcome::refuse(QStringLiteral("not_host"));
    if (m_status != QLatin1String("playing"))
        return Outcome::refuse(QStringLiteral("not_playing"));
    if (pause == m_paused)
        return Outcome::refuse(pause ? QStringLiteral("paused") : QStringLiteral("not_paused"));
    Outcome out;
    if (pause) {
        // The time left is stored rather than the deadline. Pausing at 12000 with a deadline of
        // 20000 keeps 8000, and resuming at 50000 sets the deadline to 58000. A pending server
        // step instead gets its full delay again.
        m_pausedRemaining = std::max<qint64>(0, m_endsAt - nowMs);
        m_paused = true;
    } else {
        m_endsAt = nowMs + m_pausedRemaining;
        if (m_serverPlaysAt)
            m_serverPlaysAt = nowMs + m_switches.botDelayMs;
        m_paused = false;
    }
    out.events.append(event(pause ? QStringLiteral("paused") : QStringLiteral("resumed"), uid));
    return out;
}

// Closes the engine for good, unlike a match that ends by play: handle refuses everything
// afterwards, so configure cannot open a new lobby.
LudoRulesEngine::Outcome LudoRulesEngine::end(const QString& uid)
{
    if (uid != m_host)
        return Outcome::refuse(QStringLiteral("not_host"));
    Outcome out;
    m_closed = true;
    m_status = QStringLiteral("ended");
    m_serverPlaysAt.reset();
    m_autoStartAt.reset();
    out.events.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("matchEnd")},
                                  {QStringLiteral("reason"), QStringLiteral("host_ended")}});
    return out;
}

LudoRulesEngine::Outcome LudoRulesEngine::kick(const QString& uid, const QJsonObject& intent, bool ban, qint64 nowMs)
{
    if (uid != m_host)
        return Outcome::refuse(QStringLiteral("not_host"));
    const QJsonValue target = intent.value(QLatin1String("target"));
    if (!target.isString() || target.toString() == uid || !m_members.contains(target.toString()))
        return Outcome::refuse(QStringLiteral("bad_target"));
    const QString who = target.toString();
    // Barred until the match closes, kicked or banned alike.
    m_barred.insert(who);
    // The target is barred before leaving and cannot join again. Leaving follows the normal path,
    // so a seat in play carries on under the server, and the farewell is added to whatever events
    // that produced.
    Outcome out = leave(who, nowMs);
    out.farewells.append({who, QJsonObject{{QStringLiteral("type"), ban ? QStringLiteral("banned") : QStringLiteral("kicked")}}});
    return out;
}

// Makes at most one roll or move per call, and does nothing if called too early. A bot's turn
// therefore takes several wakes, each at the time given by nextWakeAt.
LudoRulesEngine::Outcome LudoRulesEngine::wake(qint64 nowMs)
{
    Outcome out;
    if (m_closed)
        return out;
    if (m_status == QLatin1String("lobby")) {
        if (m_autoStartAt && nowMs >= *m_autoStartAt)
            doStart(nowMs, out);
        return out;
    }
    if (m_status != QLatin1String("playing") || m_paused || m_turnSeat < 0)
        return out;
    Seat& seat = m_seats[m_turnSeat];
    const bool serverStep = m_serverPlaysAt && nowMs >= *m_serverPlaysAt;
    if (!serverStep && nowMs < m_endsAt)
        return out;
    if (!serverStep) {
        out.events.append(event(QStringLiteral("timeout"), seat.uid));
        // Set before the step, so that after a timed-out roll doRoll already schedules the move
        // with the short bot delay instead of waiting another full turn.
        seat.autoPlay = true;
    }
    if (m_phase == QLatin1String("roll"))
        doRoll(nowMs, out);
    else if (!m_legal.isEmpty())
        doMove(m_legal.first(), nowMs, out);
    return out;
}

// Gives no time while paused, ended or closed, so no wake is due then. In the lobby there is one
// only while the countdown runs.
std::optional<qint64> LudoRulesEngine::nextWakeAt() const
{
    if (m_closed)
        return std::nullopt;
    if (m_status == QLatin1String("lobby"))
        return m_autoStartAt;
    if (m_status != QLatin1String("playing") || m_paused)
        return std::nullopt;
    if (m_serverPlaysAt)
        return std::min(*m_serverPlaysAt, m_endsAt);
    return m_endsAt;
}

QJsonObject LudoRulesEngine::event(const QString& kind, const QString& uid, const QJsonObject& data) const
{
    return {{QStringLiteral("type"), QStringLiteral("event")},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("uid"), uid},
            {QStringLiteral("data"), data}};
}

QJsonObject LudoRulesEngine::snapshot(const QString& viewer, qint64 nowMs) const
{
    Q_UNUSED(viewer)  // nothing in ludo is hidden from anyone
    QJsonObject state{{QStringLiteral("status"), m_status},
                      {QStringLiteral("configured"), m_configured},
                      {QStringLiteral("seatCount"), m_seatCount},
                      {QStringLiteral("policy"), m_policy},
                      {QStringLiteral("hostUid"), m_host},
                      {QStringLiteral("managers"), QJsonArray{m_host}},
                      {QStringLiteral("paused"), m_paused}};
    if (m_paused)
        state.insert(QStringLiteral("pausedRemainingMs"), double(m_pausedRemaining));
    if (m_autoStartAt)
        state.insert(QStringLiteral("autoStartAt"), double(*m_autoStartAt));
    QJsonObject names;
    // Names of members who left are omitted here, but their seat still carries the name it was
    // given when they sat down.
    for (auto it = m_names.begin(); it != m_names.end(); ++it)
        if (m_members.contains(it.key()))
            names.insert(it.key(), it.value());
    state.insert(QStringLiteral("names"), names);

    QJsonArray seats;
    QSet<QString> seated;
    for (const Seat& seat : m_seats) {
        QJsonObject s{{QStringLiteral("color"), seat.colour},
                      {QStringLiteral("isBot"), seat.bot},
                      {QStringLiteral("pieces"), ints(seat.pieces)},
                      {QStringLiteral("home"), seat.home()},
                      {QStringLiteral("rank"), seat.rank},
                      {QStringLiteral("auto"), seat.autoPlay}};
        if (!seat.uid.isEmpty()) {
            s.insert(QStringLiteral("uid"), seat.uid);
            s.insert(QStringLiteral("name"), seat.name);
            seated.insert(seat.uid);
        }
        seats.append(s);
    }
    state.insert(QStringLiteral("seats"), seats);
    QJsonArray spectators;
    for (const QString& uid : m_members)
        if (!seated.contains(uid))
            spectators.append(uid);
    state.insert(QStringLiteral("spectators"), spectators);

    if (m_status == QLatin1String("playing") && m_turnSeat >= 0) {
        QJsonObject turn{{QStringLiteral("uid"), m_seats[m_turnSeat].uid},
                         {QStringLiteral("seat"), m_turnSeat},
                         {QStringLiteral("phase"), m_phase},
                         {QStringLiteral("legal"), ints(m_legal)},
                         {QStringLiteral("endsAt"), double(m_paused ? nowMs + m_pausedRemaining : m_endsAt)},
                         {QStringLiteral("durationMs"), double(m_switches.turnMs)}};
        if (m_dice > 0)
            turn.insert(QStringLiteral("dice"), m_dice);
        state.insert(QStringLiteral("turn"), turn);
    }
    // A match closed by the host before anyone finished has no ranking and so carries no result.
    if (m_status == QLatin1String("ended") && !m_ranking.isEmpty())
        state.insert(QStringLiteral("result"), QJsonObject{{QStringLiteral("ranking"), QJsonArray::fromStringList(m_ranking)}});
    return state;
}

}  // namespace kv::standin
