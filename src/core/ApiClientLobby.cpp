// The lobby's endpoints of ApiClient, kept apart from the transport and error rules.
#include "core/ApiClient.h"
#include "core/JsonDecodeError.h"
#include "core/LobbyQueries.h"

namespace kv::core {

namespace {
// The list under key of a strict answer; anything else is a decoding failure.
QJsonArray listUnder(const QJsonValue& decoded, const QString& key, const QString& tag)
{
    // A decoded value that is not an object yields an undefined entry here, so it fails the check
    // below instead of passing as an empty list. A list that is present but empty is returned as
    // it is.
    const QJsonValue v = decoded.toObject().value(key);
    if (!decoded.isObject() || !v.isArray())
        throw JsonDecodeError(tag + QStringLiteral(": no \"") + key + QStringLiteral("\" list in the answer"));
    return v.toArray();
}
}  // namespace

QCoro::Task<QJsonArray> ApiClient::countries()
{
    Call call{Verb::get, url({u"countries"}), false, {}, QStringLiteral("countries")};
    const QJsonValue decoded = co_await strict(std::move(call));
    co_return listUnder(decoded, QStringLiteral("countries"), QStringLiteral("countries"));
}

QCoro::Task<QJsonArray> ApiClient::roomsByCountry(QString countryId)
{
    const QUrlQuery query = LobbyQueries::roomsByCountry(countryId);
    Call call{Verb::get, url({u"rooms"}, query), false, {}, QStringLiteral("rooms")};
    const QJsonValue decoded = co_await strict(std::move(call));
    co_return listUnder(decoded, QStringLiteral("rooms"), QStringLiteral("rooms"));
}

// Fetches the counts in as many requests as LobbyQueries splits the ids into, one after another,
// and merges the answers. With no queries the result is empty; if one request throws, the counts
// gathered so far are lost with it.
QCoro::Task<QJsonObject> ApiClient::roomCounts(QStringList ids)
{
    QJsonObject merged;
    const std::vector<QUrlQuery> queries = LobbyQueries::roomCounts(ids);
    for (const QUrlQuery& query : queries) {
        Call call{Verb::get, url({u"rooms", u"counts"}, query), false, {}, QStringLiteral("roomCounts")};
        const QJsonValue decoded = co_await strict(std::move(call));
        // An answer without a counts object adds nothing and is not an error, unlike the lists
        // read through listUnder.
        const QJsonObject counts = decoded.toObject().value(QLatin1String("counts")).toObject();
        // insert replaces an existing key, so a room present in two answers keeps the later count.
        for (auto it = counts.begin(); it != counts.end(); ++it)
            merged.insert(it.key(), it.value());
    }
    co_return merged;
}

QCoro::Task<QJsonArray> ApiClient::searchRooms(QString query)
{
    // Blank input, such as three spaces, ends here with an empty list and sends no request.
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        co_return QJsonArray();
    const QUrlQuery q = LobbyQueries::searchRooms(trimmed);
    Call call{Verb::get, url({u"rooms", u"search"}, q), false, {}, QStringLiteral("searchRooms")};
    const QJsonValue decoded = co_await strict(std::move(call));
    co_return listUnder(decoded, QStringLiteral("rooms"), QStringLiteral("searchRooms"));
}

QCoro::Task<QJsonObject> ApiClient::ratingsSummary()
{
    Call call{Verb::get, url({u"ratings", u"summary"}), false, {}, QStringLiteral("ratingsSummary")};
    const QJsonValue decoded = co_await strict(std::move(call));
    // The whole object is the result, so only its type is checked; an empty object passes.
    if (!decoded.isObject())
        throw JsonDecodeError(QStringLiteral("ratingsSummary: the answer is not a JSON object"));
    co_return decoded.toObject();
}

}  // namespace kv::core
