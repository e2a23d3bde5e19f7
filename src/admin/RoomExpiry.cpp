/*
 * Turns the ISO date strings of an answer into whole days left, then into card rows and warning
 * lines. Both go through daysLeft(), so a kind whose date is missing, unreadable or past appears
 * in neither. The caller passes the current time, so no clock is read here.
 */
#include "admin/RoomExpiry.h"

#include "core/i18n/Translator.h"

#include <QJsonValue>

namespace kv::admin {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;
constexpr qint64 kHighlightDays = 5;
// With whole days, "below 6" here and "at most 5" above select the same range, 0 to 5, so a
// highlighted row also has a warning line.
constexpr qint64 kWarnBelowDays = 6;

}  // namespace

const QList<RoomExpiry::Kind>& RoomExpiry::kinds()
{
    // This order is also the order of the rows and of the warning lines.
    static const QList<Kind> list{{QStringLiteral("room"), QStringLiteral("sub_room")},
                                  {QStringLiteral("royal"), QStringLiteral("sub_royal")},
                                  {QStringLiteral("orange"), QStringLiteral("sub_orange")}};
    return list;
}

// The key alone counts, so an answer holding only "royal": null is usable although it gives no
// row.
bool RoomExpiry::usable(const QJsonObject& answer)
{
    for (const Kind& k : kinds())
        if (answer.contains(k.key))
            return true;
    return false;
}

std::optional<qint64> RoomExpiry::daysLeft(const QJsonValue& value, const QDateTime& now)
{
    if (!value.isString())
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!at.isValid() || !now.isValid())
        return std::nullopt;
    // Both in UTC; the server's dates have no finer part than milliseconds that matters to whole days.
    const qint64 ms = now.toUTC().msecsTo(at.toUTC());
    // Tested before dividing, since integer division drops the fraction toward zero: one
    // millisecond past would otherwise give 0, the value shown as today. For a date 36 hours
    // ahead, 129,600,000 / 86,400,000 gives 1 day.
    if (ms < 0)
        return std::nullopt;
    return ms / kMsPerDay;
}

QList<RoomExpiry::Row> RoomExpiry::cardRows(const QJsonObject& answer, const QDateTime& now)
{
    QList<Row> rows;
    for (const Kind& k : kinds()) {
        const std::optional<qint64> days = daysLeft(answer.value(k.key), now);
        if (!days)
            continue;
        rows.append(Row{k.key, k.labelKey, *days, *days <= kHighlightDays});
    }
    return rows;
}

QString RoomExpiry::rowValue(const Row& row, const core::Translator& t)
{
    if (row.days == 0)
        return t.tr("sub_today");
    return t.tr("expires_in") + QLatin1Char(' ') + QString::number(row.days) + QLatin1Char(' ') + t.tr("days");
}

QStringList RoomExpiry::warningLines(const QJsonObject& answer, const QDateTime& now, const core::Translator& t)
{
    QStringList lines;
    for (const Kind& k : kinds()) {
        const std::optional<qint64> days = daysLeft(answer.value(k.key), now);
        if (!days || *days >= kWarnBelowDays)
            continue;
        const QString label = t.tr(k.labelKey);
        if (*days == 0)
            lines << label + QStringLiteral(": ") + t.tr("sub_today");
        else
            lines << t.tr("sub_warn").replace(QLatin1String("{what}"), label).replace(QLatin1String("{n}"),
                                                                                     QString::number(*days));
    }
    return lines;
}

}  // namespace kv::admin
