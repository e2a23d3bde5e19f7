/*
 * Builds the colour and rank lookup from the role-colour answer and answers queries on it.
 * readRoleColorRows() checks the answer's shape, parseRoleColors() fills the two hashes, and the
 * lookups return none for an unknown key. Keys pass through textForm() when read from rows or JSON
 * values, so both sides compare as the same text.
 */
#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QLoggingCategory>

#include <cmath>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRoleColors, "kv.room.rolecolors")

std::optional<QString> textForm(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers are written without a fraction: 3.0 gives "3" and 2.5 gives "2.5". The
        // bound sits just below 2^53, where a double still holds each integer exactly, and keeps
        // the cast in range.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<QColor> RoleColors::colorOf(const std::optional<QString>& key) const
{
    if (!key || key->isEmpty())
        return std::nullopt;
    auto it = m_colors.constFind(*key);
    if (it == m_colors.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<int> RoleColors::rankOf(const QString& key) const
{
    auto it = m_rankOrder.constFind(key);
    if (it == m_rankOrder.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QColor> RoleColors::colorOrStaff(const std::optional<QString>& key) const
{
    if (!key || key->isEmpty())
        return std::nullopt;
    // A colour from the catalogue wins, so "admin" gets the staff colour only when no row gave it
    // one.
    if (auto c = colorOf(key))
        return c;
    if (*key == QLatin1String("support") || *key == QLatin1String("admin"))
        return kStaffColor;
    return std::nullopt;
}

// A JSON 7 looks up the key "7"; null, lists and objects have no text form and give none.
std::optional<QColor> RoleColors::colorOrStaff(const QJsonValue& value) const { return colorOrStaff(textForm(value)); }

std::optional<QString> roleRowText(const RoleColorRow& row, const char* key)
{
    return textForm(row.value(QLatin1String(key)));
}

RoleColors parseRoleColors(const QList<RoleColorRow>& rows)
{
    QHash<QString, QColor> colors;
    QHash<QString, int> ranks;
    for (const RoleColorRow& row : rows) {
        const std::optional<QString> key = roleRowText(row, "key");
        if (!key || key->isEmpty())
            continue;
        const QJsonValue rank = row.value(QLatin1String("rank_order"));
        // A missing or null rank is allowed: the row can still bring its colour.
        const bool hasRank = !rank.isUndefined() && !rank.isNull();
        // The 1e9 limit keeps the later cast to int in range. A failing row is left out whole, its
        // colour included.
        if (hasRank && (!rank.isDouble() || !std::isfinite(rank.toDouble()) || std::abs(rank.toDouble()) > 1e9)) {
            qCWarning(lcRoleColors).noquote() << "[roleColors] row skipped: rank_order is not a number";
            continue;
        }
        // An unreadable colour inserts nothing, so a colour from an earlier row with the same key
        // stays.
        if (auto color = parseHexColor(roleRowText(row, "color_hex")))
            colors.insert(*key, *color);
        // Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        if (hasRank)
            ranks.insert(*key, int(std::trunc(rank.toDouble())));
    }
    return RoleColors(std::move(colors), std::move(ranks));
}

std::optional<QList<RoleColorRow>> readRoleColorRows(const QJsonValue& decoded)
{
    if (!decoded.isArray())
        return std::nullopt;
    QList<RoleColorRow> rows;
    for (const QJsonValue& v : decoded.toArray()) {
        if (!v.isObject())
            return std::nullopt;
        rows.append(v.toObject());
    }
    return rows;
}

}  // namespace kv::room
