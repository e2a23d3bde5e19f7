/*
 * Turns the loosely typed rocket answers into plain structs, passing each number through
 * clampedDouble() before it becomes an int.
 */
#include "room/screen/RocketReply.h"

#include <climits>
#include <cmath>

namespace kv::room {

namespace {
double clampedDouble(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (std::isnan(d) || d <= 0)
        return 0;
    return std::min(d, double(INT_MAX));
}
}  // namespace

std::optional<int> RocketReply::count(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The cast cuts the fraction: 2.7 becomes 2.
    return int(clampedDouble(value));
}

RocketReply::Fire RocketReply::readFire(const QJsonObject& reply)
{
    Fire f;
    // Only a JSON true counts as success; 1, "true" or a missing field goes on to the failure
    // branch.
    f.ok = reply.value(QLatin1String("ok")) == QJsonValue(true);
    if (f.ok) {
        f.rockets = count(reply.value(QLatin1String("rockets")));
        return f;
    }
    const QString reason = reply.value(QLatin1String("reason")).toString();
    if (reason == QLatin1String("cooldown")) {
        f.messageKey = QStringLiteral("rocket_cooldown");
        const double ms = clampedDouble(reply.value(QLatin1String("cooldownMs")));
        // Rounds up so that a started minute counts: 61000 ms gives 2, and a missing value gives
        // 0.
        f.minutes = int(std::ceil(ms / 60000.0));
    } else if (reason == QLatin1String("no_rockets")) {
        f.messageKey = QStringLiteral("rocket_none");
    } else if (reason == QLatin1String("royal_expired")) {
        f.messageKey = QStringLiteral("rocket_royal_expired");
    } else {
        // Also covers a missing reason, which reads as an empty text.
        f.messageKey = QStringLiteral("rocket_failed");
    }
    return f;
}

RocketReply::Status RocketReply::readStatus(const QJsonObject& reply)
{
    Status s;
    s.rockets = count(reply.value(QLatin1String("rockets"))).value_or(0);
    const QJsonValue until = reply.value(QLatin1String("boostUntil"));
    if (until.isString()) {
        const QDateTime t = QDateTime::fromString(until.toString(), Qt::ISODateWithMs);
        // A text that does not parse as a date leaves boostUntilMs unset.
        if (t.isValid())
            s.boostUntilMs = t.toMSecsSinceEpoch();
    }
    return s;
}

}  // namespace kv::room
