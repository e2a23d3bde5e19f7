/*
 * Turns raw JSON statistics values into bounded integers and short label texts, without keeping
 * state.
 */
#include "admin/StatsFigures.h"

#include "core/i18n/Translator.h"

#include <cmath>
#include <limits>

namespace kv::admin {

int statsNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double d = std::trunc(value.toDouble());
    if (!std::isfinite(d) || d <= 0)
        return 0;
    constexpr double top = std::numeric_limits<int>::max();
    // The double is compared before the cast because casting an out-of-range double to int is
    // undefined; 3e9 gives 2147483647.
    return d >= top ? std::numeric_limits<int>::max() : static_cast<int>(d);
}

QString statsDayLabel(const QJsonValue& day)
{
    const QString text = day.isString() ? day.toString() : (day.isDouble() ? QString::number(day.toDouble()) : QString());
    if (text.size() < 10)
        return text;
    return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2);
}

QString statsHourLabel(const core::Translator& t, int hour)
{
    // Hours 0 and 12 both leave remainder 0 and show 12; 15 shows 3.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(h12) + QLatin1Char(' ') + t.tr(hour >= 12 ? "stats_pm" : "stats_am");
}

}  // namespace kv::admin
