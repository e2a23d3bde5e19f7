/*
 * Reads which features are blocked for each member, in two steps: ofAnswer takes the inner object
 * out of the HTTP answer, and fromJson turns it into one set of features per identity plus the
 * name under "by". The first step throws on a wrong shape, the second skips what it cannot use, so
 * one odd entry does not cost the others.
 */
#include "room/RoomBlocks.h"

#include "core/net/JsonDecodeError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kv::room {

namespace {

// Gives each JSON value a text so that a set of strings can hold it: 5 becomes "5", true becomes
// "true", and an array or object its compact JSON.
QString textForm(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull() || v.isUndefined())
        return QStringLiteral("null");
    return QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

}  // namespace

QJsonObject RoomBlocks::ofAnswer(const QJsonValue& answer)
{
    if (!answer.isObject())
        throw core::JsonDecodeError(QStringLiteral("roomBlocks: expected a JSON object"));
    const QJsonValue blocks = answer.toObject().value(QLatin1String("blocks"));
    if (blocks.isUndefined() || blocks.isNull())
        return {};
    if (!blocks.isObject())
        throw core::JsonDecodeError(QStringLiteral("roomBlocks: expected a JSON object"));
    return blocks.toObject();
}

RoomBlocks RoomBlocks::fromJson(const QJsonObject& o)
{
    RoomBlocks b;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue entry = it.value();
        QJsonArray list;
        if (entry.isArray()) {
            list = entry.toArray();
        } else if (entry.isObject() && entry.toObject().value(QLatin1String("features")).isArray()) {
            list = entry.toObject().value(QLatin1String("features")).toArray();
            const QJsonValue by = entry.toObject().value(QLatin1String("by"));
            if (!by.isUndefined())
                b.by.insert(it.key(), textForm(by));
        } else {
            continue;
        }
        // A feature listed twice counts once. An empty list still leaves an entry with an empty
        // set.
        QSet<QString> set;
        for (const QJsonValue& f : list)
            set.insert(textForm(f));
        b.features.insert(it.key(), set);
    }
    return b;
}

}  // namespace kv::room
