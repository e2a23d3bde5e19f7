/*
 * Turns loosely typed JSON values into ids, display texts and ints without losing digits or
 * overflowing. textForm builds on idText, and both number writers use std::to_chars, whose plain
 * form is the shortest text that reads back as the same double.
 */
#include "lobby/LobbyJson.h"

#include <charconv>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcLobby, "kv.lobby")

namespace kv::lobby {

namespace {
// Integers up to 2^53 are exact in a double; beyond that the text is the shortest form.
constexpr double kExactLimit = 9007199254740992.0;
}  // namespace

QString shortestDecimal(double d)
{
    // Infinity and NaN have neither a point nor an exponent in their text, so the step below would
    // turn them into "inf.0".
    if (!std::isfinite(d))
        return QString::number(d);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    // 4 becomes "4.0", while 4.5 and 1e+30 already show that they are doubles and stay unchanged.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

std::optional<QString> idText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Within the limit the cast to qint64 is exact, so 12345678901 keeps all its digits; 12.5
        // goes to the shortest form below.
        if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) <= kExactLimit)
            return QString::number(qint64(d));
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, d);
        return QString::fromLatin1(buf, int(res.ptr - buf));
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

QString textForm(const QJsonValue& v)
{
    if (v.isString() || v.isDouble() || v.isBool())
        return idText(v).value_or(QString());
    return {};
}

std::optional<int> truncatedInt(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = std::trunc(v.toDouble());
    // NaN must go first: it fails both range comparisons and would reach the cast.
    if (std::isnan(d))
        return std::nullopt;
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. Infinities end at the limits too.
    if (d >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(d);
}

}  // namespace kv::lobby
