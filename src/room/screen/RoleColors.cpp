#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::room {

std::optional<QColor> parseHexColor(const std::optional<QString>& text)
{
    if (!text || text->size() != 7 || text->at(0) != QLatin1Char('#'))
        return std::nullopt;
    for (qsizetype i = 1; i < 7; ++i) {
        const char16_t c = text->at(i).unicode();
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex)
            return std::nullopt;
    }
    const uint rgb = text->mid(1).toUInt(nullptr, 16);
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

std::optional<QColor> RoleColors::colorOf(const std::optional<QString>& key) const
{
    if (!key || key->isEmpty())
        return std::nullopt;
    auto it = colors.constFind(*key);
    if (it == colors.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<int> RoleColors::rankOf(const QString& key) const
{
    auto it = rankOrder.constFind(key);
    if (it == rankOrder.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QList<RoleColors::Row>> RoleColors::readRows(const QJsonValue& decoded)
{
    if (!decoded.isArray())
        return std::nullopt;
    QList<Row> rows;
    for (const QJsonValue& v : decoded.toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonValue key = o.value(QLatin1String("key"));
        if (!key.isString())
            continue;
        Row row{key.toString(), std::nullopt, std::nullopt};
        const QJsonValue hex = o.value(QLatin1String("color_hex"));
        if (hex.isString())
            row.colorHex = hex.toString();
        const QJsonValue rank = o.value(QLatin1String("rank_order"));
        if (rank.isDouble() && std::abs(rank.toDouble()) < 1e9)
            row.rankOrder = int(rank.toDouble());
        rows.append(row);
    }
    return rows;
}

std::optional<QList<RoleColors::Row>> RoleColors::readRows(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    return readRows(QJsonValue(doc.array()));
}

RoleColors RoleColors::fromRows(const QList<Row>& rows)
{
    RoleColors c;
    for (const Row& r : rows) {
        if (auto color = parseHexColor(r.colorHex); color && !c.colors.contains(r.key))
            c.colors.insert(r.key, *color);
        if (r.rankOrder && !c.rankOrder.contains(r.key))
            c.rankOrder.insert(r.key, *r.rankOrder);
    }
    return c;
}

std::optional<QString> RoleColors::colorHexFor(const QList<Row>& rows, const QString& key)
{
    for (const Row& r : rows)
        if (r.key == key)
            return r.colorHex;
    return std::nullopt;
}

}  // namespace kv::room
