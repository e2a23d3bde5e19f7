/*
 * Runs a two-team game in which players take turns opening cells, each hiding a weapon that hits
 * the other team, shields the own one or costs the other a turn. Requests enter through apply(),
 * which returns a refusal or events; the turn and bot timers enter by themselves and send their
 * events through publish(). Both ways meet in reveal(), which applies the weapon and then calls
 * finish() or advanceTurn(). Status and pause live in the GameMatch, while teams, board and turn
 * live here, and stateFor() joins them into one picture. The timers need attach() or an earlier
 * call to have set m_match.
 */
#include "WarDrumsRulesEngine.h"

#include "GameMatch.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kv::standin {

namespace {
const QString kRed = QStringLiteral("red");
const QString kBlue = QStringLiteral("blue");

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Pads to two digits, so 1 gives "w01" and 12 gives "w12". The effect table and the shuffled
// layout both depend on this form.
QString weaponId(int n) { return QStringLiteral("w%1").arg(n, 2, 10, QLatin1Char('0')); }

QJsonObject message(const QString& type, QJsonObject data = {})
{
    // Inserted last, so the given type replaces any "type" already in data.
    data.insert(QStringLiteral("type"), type);
    return data;
}

// A whole JSON number within [lo, hi], else none.
std::optional<int> wholeIn(const QJsonValue& v, int lo, int hi)
{
    if (!v.isDouble())
        return std::nullopt;
    // JSON has only one kind of number, so 3.0 passes as 3 while 3.5 and the string "3" are
    // refused. The range test comes before the cast, which would be undefined for a double that
    // does not fit an int.
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi)
        return std::nullopt;
    return int(d);
}
}  // namespace

WarDrumsRulesEngine::Switches& WarDrumsRulesEngine::defaults()
{
    // One object for the whole process, from which the constructor initialises m_switches.
    static Switches s;
    return s;
}

WarDrumsRulesEngine::WarDrumsRulesEngine() : m_switches(defaults())
{
    m_teams.insert(kRed, Team{});
    m_teams.insert(kBlue, Team{});
    m_turnTimer.setSingleShot(true);
    m_botTimer.setSingleShot(true);
    QObject::connect(&m_turnTimer, &QTimer::timeout, [this] { onTurnTimer(); });
    QObject::connect(&m_botTimer, &QTimer::timeout, [this] { onBotTimer(); });
    // The board is filled before any round because stateFor() reads every cell even when nothing
    // has started.
    for (int i = 0; i < kCells; ++i)
        m_revealed.append(false);
}

WarDrumsRulesEngine::~WarDrumsRulesEngine() = default;

WarDrumsRulesEngine::Effect WarDrumsRulesEngine::builtInEffect(const QString& id)
{
    // Masks and chains by their pictures; the rest hit by a figure of their own.
    static const QHash<QString, Effect> table = [] {
        QHash<QString, Effect> t;
        const int damage[kCells] = {0,  5,  25, 0,  15, 30, 5,  10, 10, 0,  15, 5,  30, 20,
                                    20, 10, 15, 5,  0,  15, 20, 10, 15, 5,  10, 15, 10, 25,
                                    30, 10, 20, 15, 25, 0,  25, 15, 20, 10, 20, 0,  20, 10};
        for (int n = 1; n <= kCells; ++n)
            t.insert(weaponId(n), Effect{damage[n - 1], false, false});
        for (const char* m : {"w01", "w19"})
            t[QLatin1String(m)] = Effect{0, true, false};
        for (const char* s : {"w34", "w40"})
            t[QLatin1String(s)] = Effect{0, false, true};
        // These two do nothing at all: no damage, no mask and no skipped turn, so opening one only
        // uses up the turn.
        t[QStringLiteral("w04")] = Effect{0, false, false};
        t[QStringLiteral("w10")] = Effect{0, false, false};
        return t;
    }();
    return table.value(id);
}

WarDrumsRulesEngine::Effect WarDrumsRulesEngine::effectOf(const QString& id) const
{
    // A non-empty table replaces the built-in one as a whole. An id missing from it gets a default
    // Effect, not its built-in one.
    if (!m_switches.effects.isEmpty())
        return m_switches.effects.value(id);
    return builtInEffect(id);
}

// The list must match the branches of apply(), which refuses everything else as "unknown_intent".
bool WarDrumsRulesEngine::ownsIntent(const QString& type) const
{
    for (const char* t : {"join", "watch", "start", "pick", "end", "kick", "ban"}) {
        if (type == QLatin1String(t))
            return true;
    }
    return false;
}

// Keeps a plain pointer to the match, which must therefore stay alive as long as the timers can
// fire. Until a callback is given, publish() drops its events.
void WarDrumsRulesEngine::attach(GameMatch& match, std::function<void(const QList<QJsonObject>&)> publish)
{
    m_match = &match;
    m_publish = std::move(publish);
}

void WarDrumsRulesEngine::publish(const QList<QJsonObject>& events)
{
    if (m_publish)
        m_publish(events);
}

// Anything but red, an empty name included, gives red.
QString WarDrumsRulesEngine::other(const QString& team) { return team == kRed ? kBlue : kRed; }

// An empty result means the uid is on no team; the callers use that as the test for a watcher.
QString WarDrumsRulesEngine::teamOf(const QString& uid) const
{
    for (const QString& t : {kRed, kBlue}) {
        if (m_teams.value(t).players.contains(uid))
            return t;
    }
    return {};
}

bool WarDrumsRulesEngine::isManager(const GameMatch& match, const QString& uid) const { return uid == match.hostUid; }

// Announces a uid once. memberGone() leaves m_arrived alone, so someone who leaves and returns is
// not announced again.
QList<QJsonObject> WarDrumsRulesEngine::memberArrived(GameMatch&, const QString& uid)
{
    if (m_arrived.contains(uid))
        return {};
    m_arrived.insert(uid);
    return {message(QStringLiteral("spectator_joined"), {{QStringLiteral("uid"), uid}})};
}

GameOutcome WarDrumsRulesEngine::apply(GameMatch& match, const QString& uid, const QJsonObject& intent)
{
    m_match = &match;
    const QString type = intent.value(QLatin1String("type")).toString();
    if (type == QLatin1String("join"))
        return join(match, uid, intent);
    if (type == QLatin1String("watch"))
        return watch(match, uid);
    if (type == QLatin1String("start"))
        return start(match, uid);
    if (type == QLatin1String("pick"))
        return pick(match, uid, intent);
    if (type == QLatin1String("end"))
        return end(match, uid);
    if (type == QLatin1String("kick") || type == QLatin1String("ban"))
        return removal(match, uid, intent, type == QLatin1String("ban"));
    return GameOutcome::refuse(QStringLiteral("unknown_intent"));
}

GameOutcome WarDrumsRulesEngine::join(GameMatch& match, const QString& uid, const QJsonObject& intent)
{
    const QString team = intent.value(QLatin1String("team")).toString();
    if (team != kRed && team != kBlue)
        return GameOutcome::refuse(QStringLiteral("bad_team"));
    if (match.banned.contains(uid))
        return GameOutcome::refuse(QStringLiteral("banned"));
    const QString mine = teamOf(uid);
    if (mine == team)
        return GameOutcome::refuse(QStringLiteral("already_joined"));
    // Only a change of team is refused during a round; someone without a team may still join then.
    if (!mine.isEmpty() && match.status == QLatin1String("playing"))
        return GameOutcome::refuse(QStringLiteral("no_switch_while_playing"));
    // The old team's next index needs no correction here: no round is running, and start() sets it
    // to 0.
    if (!mine.isEmpty())
        m_teams[mine].players.removeAll(uid);
    // Appending keeps the indexes of the present players, so a join during a round does not
    // disturb whose turn comes next.
    m_teams[team].players.append(uid);
    return GameOutcome{{}, {message(QStringLiteral("player_joined"), {{QStringLiteral("uid"), uid}, {QStringLiteral("team"), team}})}};
}

GameOutcome WarDrumsRulesEngine::watch(GameMatch& match, const QString& uid)
{
    if (teamOf(uid).isEmpty())
        return GameOutcome::refuse(QStringLiteral("already_watching"));
    // Leaving the team this way also passes the turn on if the uid was holding it.
    memberGone(match, uid);
    return GameOutcome{{}, {message(QStringLiteral("watching"), {{QStringLiteral("uid"), uid}})}};
}

GameOutcome WarDrumsRulesEngine::start(GameMatch& match, const QString& uid)
{
    if (!isManager(match, uid))
        return GameOutcome::refuse(QStringLiteral("not_host"));
    if (match.status == QLatin1String("playing"))
        return GameOutcome::refuse(QStringLiteral("already_playing"));
    // Bots go in before the checks for empty teams, which then pass. A bot stays in its team after
    // the round, so the next start finds that team filled. Its uid must be in m_bots, since
    // beginTurn() uses that set to decide whether to arm the bot timer.
    if (m_switches.botInEmptyTeam) {
        for (const QString& t : {kRed, kBlue}) {
            if (!m_teams[t].players.isEmpty())
                continue;
            const QString bot = QStringLiteral("bot-") + t;
            m_bots.insert(bot);
            match.names.insert(bot, QStringLiteral("بوت الطبول"));
            m_teams[t].players.append(bot);
        }
    }
    if (m_teams[kRed].players.isEmpty())
        return GameOutcome::refuse(QStringLiteral("red_empty"));
    if (m_teams[kBlue].players.isEmpty())
        return GameOutcome::refuse(QStringLiteral("blue_empty"));
    m_layout = m_switches.layout;
    // A configured layout counts only when it has exactly kCells entries. Otherwise the ids from
    // w01 upwards are shuffled, so each occurs once on the board.
    if (m_layout.size() != kCells) {
        m_layout.clear();
        for (int n = 1; n <= kCells; ++n)
            m_layout.append(weaponId(n));
        std::shuffle(m_layout.begin(), m_layout.end(), *QRandomGenerator::global());
    }
    for (bool& r : m_revealed)
        r = false;
    for (const QString& t : {kRed, kBlue}) {
        Team& team = m_teams[t];
        team.score = m_switches.startScore;
        team.hasMask = false;
        team.skipNextTurn = false;
        team.next = 0;
    }
    m_winner.reset();
    m_reason.reset();
    match.status = QStringLiteral("playing");
    match.paused = false;
    // Red always opens the round, with its first player, since next was just reset.
    beginTurn(kRed, m_switches.turnMs);
    return GameOutcome{{}, {message(QStringLiteral("round_started"))}};
}

GameOutcome WarDrumsRulesEngine::pick(GameMatch& match, const QString& uid, const QJsonObject& intent)
{
    if (match.status != QLatin1String("playing"))
        return GameOutcome::refuse(QStringLiteral("not_playing"));
    if (match.paused)
        return GameOutcome::refuse(QStringLiteral("paused"));
    if (uid != m_turnUid)
        return GameOutcome::refuse(QStringLiteral("not_your_turn"));
    const auto cell = wholeIn(intent.value(QLatin1String("cell")), 1, kCells);
    if (!cell)
        return GameOutcome::refuse(QStringLiteral("bad_cell"));
    // Cells are numbered from 1 in messages and from 0 in m_revealed and m_layout.
    if (m_revealed.at(*cell - 1))
        return GameOutcome::refuse(QStringLiteral("already_revealed"));
    return GameOutcome{{}, reveal(match, uid, *cell)};
}

// Expects a hidden cell and a uid that is on a team; pick() and onBotTimer() see to that.
// onBotTimer() passes m_turnUid itself by reference, so uid changes once finish() or advanceTurn()
// runs. It must be read only before then, which is why team is copied at the start.
QList<QJsonObject> WarDrumsRulesEngine::reveal(GameMatch& match, const QString& uid, int cell)
{
    m_revealed[cell - 1] = true;
    const QString id = m_layout.value(cell - 1);
    const QString team = teamOf(uid);
    const QString target = other(team);
    const Effect fx = effectOf(id);
    QJsonObject effect{{QStringLiteral("byUid"), uid}, {QStringLiteral("byTeam"), team}, {QStringLiteral("weaponId"), id}};
    int damage = 0;
    if (fx.mask) {
        // Masks do not add up: a second one opened while the first is unused changes nothing.
        m_teams[team].hasMask = true;
        effect.insert(QStringLiteral("mask"), true);
    } else if (fx.skipTurn) {
        // advanceTurn() below uses this flag up straight away, so when red opens such a weapon,
        // red also plays the next turn.
        m_teams[target].skipNextTurn = true;
        effect.insert(QStringLiteral("skipTurn"), true);
        effect.insert(QStringLiteral("target"), target);
    } else if (fx.damage > 0) {
        Team& hit = m_teams[target];
        if (hit.hasMask) {
            // The mask takes the blow and is gone.
            hit.hasMask = false;
        } else {
            // Limited to what is left, so the score stops at 0: a 30 hit on a score of 20 reports
            // 20. A blow taken by a mask reports 0 but still names its target.
            damage = std::min(fx.damage, hit.score);
            hit.score -= damage;
        }
        effect.insert(QStringLiteral("target"), target);
    }
    effect.insert(QStringLiteral("damage"), damage);
    QList<QJsonObject> events{message(QStringLiteral("cell_revealed"), {{QStringLiteral("cell"), cell},
                                                                       {QStringLiteral("weaponId"), id},
                                                                       {QStringLiteral("effect"), effect}})};
    const bool allOpen = std::all_of(m_revealed.begin(), m_revealed.end(), [](bool r) { return r; });
    const int red = m_teams[kRed].score;
    const int blue = m_teams[kBlue].score;
    // An emptied score is tested before the full board, so it decides the round even when the last
    // cell caused it. With all cells open the higher score wins, and equal scores leave no winner.
    if (red <= 0 || blue <= 0) {
        finish(match, red <= 0 ? kBlue : kRed, std::nullopt);
    } else if (allOpen) {
        finish(match, red == blue ? std::nullopt : std::optional<QString>(red > blue ? kRed : kBlue), std::nullopt);
    } else {
        advanceTurn(team);
    }
    return events;
}

// The shared way out of a round. Clearing the turn stops both timers, so neither can act on the
// ended match.
void WarDrumsRulesEngine::finish(GameMatch& match, std::optional<QString> winner, std::optional<QString> reason)
{
    clearTurn();
    match.status = QStringLiteral("ended");
    match.paused = false;
    m_winner = std::move(winner);
    m_reason = std::move(reason);
}

// Works in two steps: during a round it ends that round without a winner, and the next call closes
// the game.
GameOutcome WarDrumsRulesEngine::end(GameMatch& match, const QString& uid)
{
    if (!isManager(match, uid))
        return GameOutcome::refuse(QStringLiteral("not_host"));
    if (match.status == QLatin1String("playing")) {
        finish(match, std::nullopt, QStringLiteral("host_ended"));
        return GameOutcome{{}, {message(QStringLiteral("ended"))}};
    }
    // After a match (or before one) the manager closes the game for everyone.
    clearTurn();
    GameOutcome out{{}, {message(QStringLiteral("game_closed"))}};
    out.closeMatch = true;
    return out;
}

GameOutcome WarDrumsRulesEngine::removal(GameMatch& match, const QString& uid, const QJsonObject& intent, bool ban)
{
    if (!isManager(match, uid))
        return GameOutcome::refuse(QStringLiteral("not_host"));
    const QJsonValue target = intent.value(QLatin1String("target"));
    // The manager cannot be the target of their own request, and the target must belong to the
    // match.
    if (!target.isString() || target.toString() == uid || !match.isMember(target.toString()))
        return GameOutcome::refuse(QStringLiteral("bad_target"));
    const QString who = target.toString();
    if (!ban) {
        // A kick needs someone on a team, while a ban also works on a watcher, for whom
        // memberGone() does nothing. A kicked player may join again; a banned one is refused by
        // join() once match.banned holds the uid.
        if (teamOf(who).isEmpty())
            return GameOutcome::refuse(QStringLiteral("not_a_player"));
        memberGone(match, who);
        return GameOutcome{{}, {message(QStringLiteral("player_kicked"), {{QStringLiteral("uid"), who}})}};
    }
    memberGone(match, who);
    GameOutcome out{{}, {message(QStringLiteral("player_banned"), {{QStringLiteral("uid"), who}})}};
    // The uid is handed to the caller in the outcome; match.banned is not changed here.
    out.banned.append(who);
    return out;
}

void WarDrumsRulesEngine::memberGone(GameMatch& match, const QString& uid)
{
    m_match = &match;
    const QString team = teamOf(uid);
    if (team.isEmpty())
        return;
    Team& t = m_teams[team];
    const qsizetype at = t.players.indexOf(uid);
    t.players.removeAt(at);
    // Keeps next on the same person: with A, B, C and next at 2 (C), removing A at 0 moves next to
    // 1, still C. If the removed player was next, the index now means the one after, or one past
    // the end, which beginTurn() wraps.
    if (t.next > at)
        --t.next;
    if (uid == m_turnUid && match.status == QLatin1String("playing"))
        advanceTurn(team);
}

// Gives the turn to the team's next player and moves the index on, so players A and B alternate: A
// plays and next becomes 1, then B plays and next becomes 0. A team without players leaves no turn
// at all.
void WarDrumsRulesEngine::beginTurn(const QString& team, qint64 durationMs)
{
    Team& t = m_teams[team];
    if (t.players.isEmpty()) {
        clearTurn();
        return;
    }
    // Wraps first because memberGone() can leave next equal to the size, and at() needs a valid
    // index.
    t.next %= int(t.players.size());
    m_turnUid = t.players.at(t.next);
    t.next = (t.next + 1) % int(t.players.size());
    m_turnTeam = team;
    m_turnDurationMs = durationMs;
    m_turnEndsAt = nowMs() + durationMs;
    // Starting a running timer restarts it, so the previous turn's deadline is dropped.
    m_turnTimer.start(int(durationMs));
    if (m_bots.contains(m_turnUid))
        m_botTimer.start(m_switches.botDelayMs);
    else
        m_botTimer.stop();
}

// The turn goes to the other team, unless that team must skip, which uses up its flag and lets
// playedTeam go again. playedTeam may refer to m_turnTeam, so it has to be read before beginTurn()
// overwrites that.
void WarDrumsRulesEngine::advanceTurn(const QString& playedTeam)
{
    QString next = other(playedTeam);
    if (m_teams[next].skipNextTurn) {
        m_teams[next].skipNextTurn = false;
        next = playedTeam;
    }
    // An empty team is passed over, so one team can play on alone. If both are empty, beginTurn()
    // clears the turn.
    if (m_teams[next].players.isEmpty())
        next = other(next);
    beginTurn(next, m_switches.turnMs);
}

// An empty m_turnTeam is the mark for no turn; stateFor(), onTurnTimer() and pausedChanged() all
// test it.
void WarDrumsRulesEngine::clearTurn()
{
    m_turnTimer.stop();
    m_botTimer.stop();
    m_turnUid.clear();
    m_turnTeam.clear();
    m_turnEndsAt = 0;
    m_turnDurationMs = 0;
}

// Ends the current turn without waiting for its time. With the timer stopped, as after a pause or
// a finished round, it does nothing.
void WarDrumsRulesEngine::expireTurn()
{
    if (m_turnTimer.isActive())
        onTurnTimer();
}

void WarDrumsRulesEngine::onTurnTimer()
{
    // Needed for the call from expireTurn(), where the timer is still running.
    m_turnTimer.stop();
    if (!m_match || m_match->status != QLatin1String("playing") || m_match->paused || m_turnTeam.isEmpty())
        return;
    // Copied because advanceTurn() replaces m_turnUid, and the event must name the player who let
    // the time run out.
    const QString passed = m_turnUid;
    advanceTurn(m_turnTeam);
    publish({message(QStringLiteral("turn_passed"), {{QStringLiteral("uid"), passed}})});
}

void WarDrumsRulesEngine::onBotTimer()
{
    if (!m_match || m_match->status != QLatin1String("playing") || m_match->paused || !m_bots.contains(m_turnUid))
        return;
    // Collects the cell numbers from 1, as reveal() expects, and picks one at random; bounded(n)
    // gives 0 to n - 1.
    QList<int> hidden;
    for (int i = 0; i < kCells; ++i) {
        if (!m_revealed.at(i))
            hidden.append(i + 1);
    }
    if (hidden.isEmpty())
        return;
    const int cell = hidden.at(QRandomGenerator::global()->bounded(int(hidden.size())));
    publish(reveal(*m_match, m_turnUid, cell));
}

void WarDrumsRulesEngine::pausedChanged(GameMatch& match, bool paused)
{
    m_match = &match;
    if (match.status != QLatin1String("playing") || m_turnTeam.isEmpty())
        return;
    if (paused) {
        // Stores the time left instead of the deadline: a 30000 ms turn paused after 12000 ms
        // keeps 18000, and resuming counts those from now. A deadline already past gives 0, so the
        // turn then ends as soon as the event loop runs.
        m_pausedRemaining = std::max<qint64>(0, m_turnEndsAt - nowMs());
        m_turnTimer.stop();
        m_botTimer.stop();
    } else {
        m_turnEndsAt = nowMs() + m_pausedRemaining;
        m_turnTimer.start(int(m_pausedRemaining));
        // A bot waits its full delay again after a pause; only the turn's own time is carried
        // over.
        if (m_bots.contains(m_turnUid))
            m_botTimer.start(m_switches.botDelayMs);
    }
}

// The uid is ignored, so everyone gets the same state.
QJsonObject WarDrumsRulesEngine::stateFor(const GameMatch& match, const QString&) const
{
    QJsonObject s{{QStringLiteral("status"), match.status}, {QStringLiteral("paused"), match.paused}};
    for (const QString& key : {kRed, kBlue}) {
        const Team t = m_teams.value(key);
        s.insert(key, QJsonObject{{QStringLiteral("name"), key == kRed ? QStringLiteral("الأحمر") : QStringLiteral("الأزرق")},
                                  {QStringLiteral("players"), QJsonArray::fromStringList(t.players)},
                                  {QStringLiteral("score"), t.score},
                                  {QStringLiteral("hasMask"), t.hasMask},
                                  {QStringLiteral("skipNextTurn"), t.skipNextTurn}});
    }
    QJsonArray board;
    for (int n = 1; n <= kCells; ++n) {
        const bool open = m_revealed.at(n - 1);
        QJsonObject c{{QStringLiteral("cell"), n}, {QStringLiteral("revealed"), open}};
        // The weapon shows only once its cell is open.
        c.insert(QStringLiteral("weaponId"), open ? QJsonValue(m_layout.value(n - 1)) : QJsonValue(QJsonValue::Null));
        board.append(c);
    }
    s.insert(QStringLiteral("board"), board);
    if (!m_turnTeam.isEmpty() && match.status == QLatin1String("playing")) {
        // JSON numbers are doubles, which hold millisecond timestamps of this size exactly.
        s.insert(QStringLiteral("turn"), QJsonObject{{QStringLiteral("playerUid"), m_turnUid},
                                                     {QStringLiteral("team"), m_turnTeam},
                                                     {QStringLiteral("endsAt"), double(m_turnEndsAt)},
                                                     {QStringLiteral("durationMs"), double(m_turnDurationMs)}});
        if (match.paused)
            s.insert(QStringLiteral("pausedRemainingMs"), double(m_pausedRemaining));
    }
    QStringList spectators;
    // Spectators are worked out from team membership, not from which of the match's two lists a
    // uid is in; one found in both appears once.
    for (const QString& uid : match.players + match.spectators) {
        if (teamOf(uid).isEmpty() && !spectators.contains(uid))
            spectators.append(uid);
    }
    s.insert(QStringLiteral("spectators"), QJsonArray::fromStringList(spectators));
    s.insert(QStringLiteral("hostUid"), match.hostUid);
    s.insert(QStringLiteral("managers"), QJsonArray{match.hostUid});
    QJsonObject names;
    for (auto it = match.names.cbegin(); it != match.names.cend(); ++it)
        names.insert(it.key(), it.value());
    s.insert(QStringLiteral("names"), names);
    // The keys present tell how the round ended: "winner" alone is a win, "reason" alone means the
    // host ended it, and an empty result is a draw.
    if (match.status == QLatin1String("ended")) {
        QJsonObject result;
        if (m_winner)
            result.insert(QStringLiteral("winner"), *m_winner);
        if (m_reason)
            result.insert(QStringLiteral("reason"), *m_reason);
        s.insert(QStringLiteral("result"), result);
    }
    return s;
}

}  // namespace kv::standin
