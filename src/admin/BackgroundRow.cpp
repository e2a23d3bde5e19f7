/*
 * Turns a catalogue answer into rows, keeping an answer without a list (nullopt) apart from a list
 * that yields no rows.
 */
#include "admin/BackgroundRow.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>

namespace kv::admin {

std::optional<QList<BackgroundRow>> BackgroundRow::listFrom(const QJsonValue& answer)
{
    // toObject() gives an empty object for anything else, so a null or text answer also ends in
    // nullopt here.
    const QJsonValue list = answer.toObject().value(QLatin1String("backgrounds"));
    if (!list.isArray())
        return std::nullopt;
    QList<BackgroundRow> rows;
    int dropped = 0;
    for (const QJsonValue& v : list.toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonValue url = o.value(QLatin1String("url"));
        if (!v.isObject() || !url.isString() || url.toString().isEmpty()) {
            ++dropped;
            continue;
        }
        // A caption that is null, absent or not a text shows none.
        rows.append(BackgroundRow{url.toString(), o.value(QLatin1String("name")).toString()});
    }
    if (dropped > 0)
        qWarning("[backgrounds] dropped %d unreadable rows", dropped);
    return rows;
}

}  // namespace kv::admin
