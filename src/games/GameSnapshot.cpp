/*
 * Reads a loosely typed JSON state into bounded C++ values, so that a missing key or a value of
 * the wrong type gives a default instead of an error. Top-level lookups go through value(), apart
 * from team(), which takes a QString key; truncatedInt(), truncatedInt64(), asText() and list()
 * then check type and size. Nothing here changes the snapshot, so the readers can be called in any
 * order. The readers that compare with the own uid answer false or none while it is unknown.
 */
#include "games/GameSnapshot.h"

#include <cmath>
#include <limits>

namespace kv::games {

namespace {
QString bounded(QString s)
{
    if (s.size() > GameSnapshot::kMaxTextChars)
        s.truncate(GameSnapshot::kMaxTextChars);
    return s;
}

// Looks at the first kMaxListItems entries only, so a uid beyond them is not found. A value that
// is not an array becomes an empty one and gives false.
bool listContains(const QJsonValue& list, const QString& uid)
{
    const QJsonArray a = list.toArray();
    const qsizetype n = std::min(a.size(), GameSnapshot::kMaxListItems);
    for (qsizetype i = 0; i < n; ++i) {
        if (a.at(i).isString() && a.at(i).toString() == uid)
            return true;
    }
    return false;
}
}  // namespace

int GameSnapshot::truncatedInt(const QJsonValue& v, int fallback)
{
    if (!v.isDouble())
        return fallback;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return fallback;
    // The limits are compared as doubles before the cast, because converting a double outside the
    // range of int is undefined behaviour. 3e9 gives 2147483647, and -2.7 gives -2.
    constexpr double lo = double(std::numeric_limits<int>::min());
    constexpr double hi = double(std::numeric_limits<int>::max());
    if (d <= lo)
        return std::numeric_limits<int>::min();
    if (d >= hi)
        return std::numeric_limits<int>::max();
    return int(std::trunc(d));
}

std::optional<qint64> GameSnapshot::truncatedInt64(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    // Beyond this point a double no longer holds every integer, so larger values stop here instead
    // of suggesting a precision they lack.
    constexpr double limit = 9007199254740992.0;  // 2^53
    if (d <= -limit)
        return -qint64(limit);
    if (d >= limit)
        return qint64(limit);
    return qint64(std::trunc(d));
}

QString GameSnapshot::asText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return bounded(v.toString());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers below 2^53 are printed without exponent or fraction, so 5.0 gives 5. The
        // rest get 17 significant digits, enough to read the same double back: 0.1 gives
        // 0.10000000000000001.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return {};
    }
}

QJsonValue GameSnapshot::value(QLatin1String key) const
{
    return m_snapshot ? m_snapshot->value(key) : QJsonValue(QJsonValue::Undefined);
}

QJsonArray GameSnapshot::list(QLatin1String key) const
{
    QJsonArray a = value(key).toArray();
    // Entries are cut from the end, so those that remain keep their order and index.
    while (a.size() > kMaxListItems)
        a.removeLast();
    return a;
}

QStringList GameSnapshot::textList(QLatin1String key) const
{
    const QJsonArray a = value(key).toArray();
    QStringList out;
    const qsizetype n = std::min(a.size(), kMaxListItems);
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(asText(a.at(i)));
    return out;
}

std::optional<QString> GameSnapshot::optionalText(QLatin1String key) const
{
    const QJsonValue v = value(key);
    if (!v.isString())
        return std::nullopt;
    return bounded(v.toString());
}

QString GameSnapshot::status() const
{
    const QJsonValue v = value(QLatin1String("status"));
    // Only a missing or non-text status falls back to the lobby; an empty text is returned as it
    // is.
    return v.isString() ? bounded(v.toString()) : QStringLiteral("lobby");
}

std::optional<QJsonObject> GameSnapshot::turn() const
{
    const QJsonValue v = value(QLatin1String("turn"));
    if (!v.isObject())
        return std::nullopt;
    return v.toObject();
}

QJsonObject GameSnapshot::team(const QString& key) const
{
    if (!m_snapshot)
        return {};
    // toObject() gives an empty object when the key is missing or holds something else, so
    // myTeam() can look further without a check.
    return m_snapshot->value(key).toObject();
}

bool GameSnapshot::isMyTurnByUid() const
{
    const auto t = turn();
    if (!t || !m_myUid)
        return false;
    const QJsonValue uid = t->value(QLatin1String("uid"));
    return uid.isString() && uid.toString() == *m_myUid;
}

bool GameSnapshot::isMyTurnByPlayerUid() const
{
    const auto t = turn();
    if (!t || !m_myUid)
        return false;
    const QJsonValue uid = t->value(QLatin1String("playerUid"));
    return uid.isString() && uid.toString() == *m_myUid;
}

// Only a JSON true counts: the number 1, the text "true" and a missing key all give false.
bool GameSnapshot::isPaused() const { return value(QLatin1String("paused")) == QJsonValue(true); }

int GameSnapshot::pausedRemainingMs() const { return truncatedInt(value(QLatin1String("pausedRemainingMs")), 0); }

bool GameSnapshot::isManager() const
{
    if (!m_myUid)
        return false;
    const QJsonValue managers = value(QLatin1String("managers"));
    // A managers array decides alone, even when it is empty; hostUid is asked only when there is
    // no such array.
    if (managers.isArray())
        return listContains(managers, *m_myUid);
    const QJsonValue host = value(QLatin1String("hostUid"));
    return host.isString() && host.toString() == *m_myUid;
}

QStringList GameSnapshot::myHand() const { return textList(QLatin1String("hand")); }

QJsonArray GameSnapshot::seats() const { return list(QLatin1String("seats")); }

// Tries the names object first, then the seats, and falls back to the uid itself. Empty names
// count as missing, so the result is empty only for an empty uid.
QString GameSnapshot::nameOf(const QString& uid) const
{
    const QJsonValue names = value(QLatin1String("names"));
    if (names.isObject()) {
        const QJsonValue n = names.toObject().value(uid);
        if (n.isString() && !n.toString().isEmpty())
            return bounded(n.toString());
    }
    const QJsonArray s = seats();
    for (const QJsonValue& seat : s) {
        if (!seat.isObject())
            continue;
        const QJsonObject o = seat.toObject();
        const QJsonValue su = o.value(QLatin1String("uid"));
        if (!su.isString() || su.toString() != uid)
            continue;
        const QJsonValue n = o.value(QLatin1String("name"));
        if (n.isString() && !n.toString().isEmpty())
            return bounded(n.toString());
        // The first seat with this uid settles the search; a later duplicate is not tried.
        break;
    }
    return uid;
}

// The fallback stands in only for a value that is not a finite number: a 0 or -1 that was sent
// comes through unchanged, so callers must expect it.
int GameSnapshot::seatCount() const { return truncatedInt(value(QLatin1String("seatCount")), 4); }

bool GameSnapshot::drewThisTurn() const { return value(QLatin1String("drewThisTurn")) == QJsonValue(true); }

int GameSnapshot::meldThreshold() const { return truncatedInt(value(QLatin1String("meldThreshold")), 51); }

std::optional<QString> GameSnapshot::fireTop() const { return optionalText(QLatin1String("fireTop")); }

std::optional<QString> GameSnapshot::firePending() const { return optionalText(QLatin1String("firePending")); }

QStringList GameSnapshot::spectators() const { return textList(QLatin1String("spectators")); }

std::optional<qint64> GameSnapshot::autoStartAt() const { return truncatedInt64(value(QLatin1String("autoStartAt"))); }

bool GameSnapshot::isConfigured() const { return value(QLatin1String("configured")) == QJsonValue(true); }

int GameSnapshot::stockCount() const { return truncatedInt(value(QLatin1String("stockCount")), 0); }

std::optional<QString> GameSnapshot::myTeam() const
{
    if (!m_myUid)
        return std::nullopt;
    // Red is checked first, so a uid listed in both teams counts as red.
    for (const char* key : {"red", "blue"}) {
        const QString k = QString::fromLatin1(key);
        if (listContains(team(k).value(QLatin1String("players")), *m_myUid))
            return k;
    }
    return std::nullopt;
}

QJsonArray GameSnapshot::board() const { return list(QLatin1String("board")); }

}  // namespace kv::games
