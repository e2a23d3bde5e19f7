/*
 * Turns one JSON object into a country record, refusing it without an id and giving it the white
 * flag when it brings none.
 */
#include "lobby/CountryRecord.h"

#include "lobby/LobbyJson.h"

namespace kv::lobby {

// The second code point asks for the emoji form of the flag rather than the text form.
const QString CountryRecord::kWhiteFlag = QStringLiteral("\U0001F3F3\uFE0F");

std::optional<CountryRecord> CountryRecord::fromJson(const QJsonObject& o)
{
    const std::optional<QString> id = idText(o.value(QLatin1String("id")));
    if (!id || id->isEmpty()) {
        qCWarning(lcLobby) << "country without an id dropped";
        return std::nullopt;
    }
    CountryRecord c;
    c.id = *id;
    c.name = textForm(o.value(QLatin1String("name")));
    const QJsonValue flag = o.value(QLatin1String("flag"));
    c.flag = flag.isUndefined() || flag.isNull() ? kWhiteFlag : textForm(flag);
    // Catches a flag that is present but empty, so a record made here has something to show.
    if (c.flag.isEmpty())
        c.flag = kWhiteFlag;
    c.roomsCount = truncatedInt(o.value(QLatin1String("rooms_count")));
    c.usersCount = truncatedInt(o.value(QLatin1String("users_count")));
    return c;
}

}  // namespace kv::lobby
