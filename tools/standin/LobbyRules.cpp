/*
 * Picks the rules object for a game kind and implements the plain seats-and-turns game. An intent
 * enters apply, which either refuses it with a code or changes the seats here and the status in
 * the match, and returns the events to announce; stateFor then renders both. A seat holds a uid or
 * an empty string, and m_turn is an index into the seats, with -1 for nobody. Seating changes
 * belong to the "lobby" status, moves to "playing".
 */
#include "LobbyRules.h"

#include "GameMatch.h"
#include "HandRulesEngine.h"
#include "LudoRules.h"
#include "WarDrumsRulesEngine.h"

#include <QJsonArray>

#include <cmath>
#include <optional>

namespace kv::standin {

namespace {
// A whole JSON number within [lo, hi], else none.
std::optional<int> wholeIn(const QJsonValue& v, int lo, int hi)
{
    // Strings are refused even when they look like numbers: 3 and 3.0 pass, "3" and 2.5 do not.
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range is checked on the double, before the cast, because casting a value that does not
    // fit an int is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi)
        return std::nullopt;
    return int(d);
}

QStringList movesOf(const QString& kind)
{
    if (kind == QLatin1String("ludo"))
        return {QStringLiteral("roll"), QStringLiteral("move")};
    if (kind == QLatin1String("hand"))
        return {QStringLiteral("draw"),   QStringLiteral("discard"),   QStringLiteral("meld"),
                QStringLiteral("layoff"), QStringLiteral("swapJoker"), QStringLiteral("undoFire")};
    if (kind == QLatin1String("warDrums"))
        return {QStringLiteral("pick")};
    // With no moves a kind can still seat players and start, but each further intent is answered
    // "not_allowed".
    return {};
}
}  // namespace

std::unique_ptr<GameRules> GameRules::forKind(const QString& kind)
{
    if (kind == QLatin1String("hand"))
        return std::make_unique<HandRulesEngine>();
    if (kind == QLatin1String("warDrums"))
        return std::make_unique<WarDrumsRulesEngine>();
    if (kind == QLatin1String("ludo"))
        return std::make_unique<LudoRules>();
    // A kind without an engine of its own still gets a working lobby, so the result is never null.
    return lobbyOnly(kind);
}

std::unique_ptr<GameRules> GameRules::lobbyOnly(const QString& kind)
{
    // Even a kind that has an engine gets only turn passing here, with four seats until the host
    // configures another number.
    return std::make_unique<LobbyRules>(movesOf(kind), 4);
}

LobbyRules::LobbyRules(QStringList moves, int seatCount) : m_moves(std::move(moves)), m_seatCount(seatCount)
{
    for (int i = 0; i < m_seatCount; ++i)
        m_seats.append(QString());
}

QString LobbyRules::turnUid() const
{
    // The range check also covers -1, so the result is empty when nobody holds the turn.
    return m_turn >= 0 && m_turn < m_seats.size() ? m_seats.at(m_turn) : QString();
}

QStringList LobbyRules::seated() const
{
    QStringList out;
    for (const QString& s : m_seats) {
        if (!s.isEmpty())
            out.append(s);
    }
    return out;
}

void LobbyRules::passTurn()
{
    // Without this the search below would find no one and leave the turn on an empty seat.
    if (seated().isEmpty()) {
        m_turn = -1;
        return;
    }
    // Searches one full round and comes to the current seat last, so a lone player keeps the turn.
    // With seats 0 and 2 taken and the turn at 2, step 1 finds seat 3 empty and step 2 wraps to
    // seat 0. From -1 the search begins at seat 0.
    for (int step = 1; step <= m_seats.size(); ++step) {
        const int next = (m_turn + step) % int(m_seats.size());
        if (!m_seats.at(next).isEmpty()) {
            m_turn = next;
            return;
        }
    }
}

GameOutcome LobbyRules::apply(GameMatch& match, const QString& uid, const QJsonObject& intent)
{
    const QString type = intent.value(QLatin1String("type")).toString();
    const bool isPlayer = match.players.contains(uid);
    if (type == QLatin1String("sit")) {
        if (match.status != QLatin1String("lobby"))
            return GameOutcome::refuse(QStringLiteral("not_in_lobby"));
        if (!isPlayer)
            return GameOutcome::refuse(QStringLiteral("not_a_player"));
        const auto seat = wholeIn(intent.value(QLatin1String("seat")), 0, int(m_seats.size()) - 1);
        if (!seat)
            return GameOutcome::refuse(QStringLiteral("bad_seat"));
        // Sitting again on one's own seat is accepted.
        if (!m_seats.at(*seat).isEmpty() && m_seats.at(*seat) != uid)
            return GameOutcome::refuse(QStringLiteral("seat_taken"));
        // The old seat is freed before the new one is taken, so a uid never holds two.
        for (QString& s : m_seats) {
            if (s == uid)
                s.clear();
        }
        m_seats[*seat] = uid;
        return GameOutcome{{}, {QJsonObject{{QStringLiteral("type"), QStringLiteral("seated")},
                                            {QStringLiteral("uid"), uid},
                                            {QStringLiteral("seat"), *seat}}}};
    }
    if (type == QLatin1String("configure")) {
        if (uid != match.hostUid)
            return GameOutcome::refuse(QStringLiteral("not_host"));
        if (match.status != QLatin1String("lobby"))
            return GameOutcome::refuse(QStringLiteral("not_in_lobby"));
        const auto seats = wholeIn(intent.value(QLatin1String("seats")), 2, 4);
        // Shrinking is refused when it would leave someone without a seat.
        if (!seats || seated().size() > *seats)
            return GameOutcome::refuse(QStringLiteral("bad_seats"));
        // Copied before the list is cleared. Those seated close up towards seat 0 in their order:
        // free, A, free, B with two seats becomes A, B, so seat numbers can change.
        QStringList keep = seated();
        m_seatCount = *seats;
        m_seats.clear();
        for (int i = 0; i < m_seatCount; ++i)
            m_seats.append(i < keep.size() ? keep.at(i) : QString());
        return {};
    }
    if (type == QLatin1String("start")) {
        if (uid != match.hostUid)
            return GameOutcome::refuse(QStringLiteral("not_host"));
        if (match.status != QLatin1String("lobby"))
            return GameOutcome::refuse(QStringLiteral("not_in_lobby"));
        // Players who did not sit take the free seats in the order they came.
        for (const QString& p : std::as_const(match.players)) {
            if (m_seats.contains(p))
                continue;
            const qsizetype free = m_seats.indexOf(QString());
            // With more players than seats the rest stay in the match unseated and never get a
            // turn.
            if (free < 0)
                break;
            m_seats[free] = p;
        }
        if (seated().isEmpty())
            return GameOutcome::refuse(QStringLiteral("no_players"));
        match.status = QStringLiteral("playing");
        // Starting from -1 gives the first turn to the lowest taken seat.
        m_turn = -1;
        passTurn();
        return GameOutcome{{}, {QJsonObject{{QStringLiteral("type"), QStringLiteral("started")}}}};
    }
    // Checked before status and turn, so an unknown type gets "not_allowed" whatever the match is
    // doing.
    if (!m_moves.contains(type))
        return GameOutcome::refuse(QStringLiteral("not_allowed"));
    if (match.status != QLatin1String("playing"))
        return GameOutcome::refuse(QStringLiteral("not_playing"));
    if (match.paused)
        return GameOutcome::refuse(QStringLiteral("paused"));
    if (uid != turnUid())
        return GameOutcome::refuse(QStringLiteral("not_your_turn"));
    // The move's content is not examined; any known type counts and ends the turn, so "roll"
    // passes it on just as "move" does.
    ++m_moveCount;
    passTurn();
    return GameOutcome{{}, {QJsonObject{{QStringLiteral("type"), QStringLiteral("moved")},
                                        {QStringLiteral("uid"), uid},
                                        {QStringLiteral("move"), type}}}};
}

void LobbyRules::memberGone(GameMatch&, const QString& uid)
{
    const qsizetype seat = m_seats.indexOf(uid);
    if (seat < 0)
        return;
    // Noted before passTurn changes m_turn. The seat must be cleared before the turn passes, or a
    // lone leaver would be handed it again; with nobody left it becomes -1.
    const bool hadTurn = seat == m_turn;
    m_seats[seat].clear();
    if (hadTurn)
        passTurn();
}

QJsonObject LobbyRules::stateFor(const GameMatch& match, const QString& viewer) const
{
    QJsonObject names;
    for (auto it = match.names.constBegin(); it != match.names.constEnd(); ++it)
        names.insert(it.key(), it.value());
    QJsonArray seats;
    for (const QString& s : m_seats) {
        // A free seat stays in the list as null, so the position in the array remains the seat
        // number.
        if (s.isEmpty())
            seats.append(QJsonValue::Null);
        else
            seats.append(QJsonObject{{QStringLiteral("uid"), s}, {QStringLiteral("name"), match.names.value(s)}});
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
                      {QStringLiteral("players"), QJsonArray::fromStringList(match.players)},
                      {QStringLiteral("spectators"), QJsonArray::fromStringList(match.spectators)},
                      {QStringLiteral("moves"), m_moveCount},
                      {QStringLiteral("viewer"), viewer}};
    const QString turn = turnUid();
    // Outside "playing" the key is absent, so a reader must not expect it in the lobby.
    if (match.status == QLatin1String("playing") && !turn.isEmpty())
        state.insert(QStringLiteral("turn"), QJsonObject{{QStringLiteral("uid"), turn}, {QStringLiteral("playerUid"), turn}});
    return state;
}

}  // namespace kv::standin
