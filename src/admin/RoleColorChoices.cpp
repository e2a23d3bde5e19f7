/*
 * Answers questions about role colours from the rows in m_rows. Name and hex lookups share find(),
 * and the hex goes on to swatchColor(), which turns it into a colour that can be painted.
 */
#include "admin/RoleColorChoices.h"

#include "core/records/RoomAccess.h"

namespace kv::admin {

// The first row whose "key" is a text equal to the argument wins. The pointer leads into m_rows
// and holds only while that list is unchanged.
const room::RoleColorRow* RoleColorChoices::find(const QString& key) const
{
    for (const room::RoleColorRow& r : m_rows)
        if (r.value(QLatin1String("key")).isString() && r.value(QLatin1String("key")).toString() == key)
            return &r;
    return nullptr;
}

QString RoleColorChoices::displayName(const QString& key) const
{
    const room::RoleColorRow* r = find(key);
    if (!r)
        return key;
    // An unknown key is shown as itself, but a known row without a text here gives an empty name.
    return r->value(QLatin1String("display_name")).toString();
}

std::optional<QString> RoleColorChoices::hexOf(const QString& key) const
{
    const room::RoleColorRow* r = find(key);
    if (!r)
        return std::nullopt;
    const QJsonValue v = r->value(QLatin1String("color_hex"));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QColor RoleColorChoices::swatchColor(const std::optional<QString>& hex)
{
    const QColor grey(0x9E, 0x9E, 0x9E);
    // The size must be 7, "#" and six digits, so the short form "#F90" gives grey.
    if (!hex || !hex->startsWith(QLatin1Char('#')) || hex->size() != 7)
        return grey;
    // Only six hexadecimal digits count (toUInt alone would take a sign or blanks).
    for (QChar c : hex->mid(1)) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return grey;
    }
    const uint rgb = hex->mid(1).toUInt(nullptr, 16);
    // "#FF9800" is read as 0xFF9800 and split into 255, 152 and 0, fully opaque.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), 255);
}

QList<room::RoleColorRow> RoleColorChoices::assignable() const
{
    QList<room::RoleColorRow> out;
    for (const room::RoleColorRow& r : m_rows) {
        const QString key = r.value(QLatin1String("key")).toString();
        // Rows with these three keys are held back; the others keep their order, and a row without
        // a text key stays in.
        if (key != QLatin1String("master") && key != QLatin1String("orange") && key != QLatin1String("royal"))
            out.append(r);
    }
    return out;
}

QStringList RoleColorChoices::defaultPermissions(const QString& key) const
{
    QList<QVariantMap> maps;
    maps.reserve(m_rows.size());
    // The shared rule takes QVariantMap rows, so they are converted anew on each call.
    for (const room::RoleColorRow& r : m_rows)
        maps.append(r.toVariantMap());
    return core::defaultPermissionsFor(maps, key);
}

}  // namespace kv::admin
