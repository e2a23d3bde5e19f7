/*
 * Answers the lobby's questions with GET requests and hands back raw JSON. Each method builds a
 * call, awaits the client's strict() and checks the shape of the answer before returning it. The
 * list methods share listUnder(), which throws on a wrong shape, while roomCounts() accepts
 * missing counts and merges several answers into one.
 */
#include "lobby/ApiLobbyApi.h"

#include "core/api/ServiceProviders.h"
#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"
#include "lobby/LobbyQueries.h"

namespace kv::lobby {

using core::ApiClient;

namespace {
// The list under key of a strict answer; anything else is a decoding failure.
QJsonArray listUnder(const QJsonValue& decoded, const QString& key, const QString& tag)
{
    // toObject() gives an empty object for any other JSON type, so this lookup is harmless before
    // the check. An empty list passes; a missing one in a search throws with the text:
    // searchRooms: no "rooms" list in the answer.
    const QJsonValue v = decoded.toObject().value(key);
    if (!decoded.isObject() || !v.isArray())
        throw core::JsonDecodeError(tag + QStringLiteral(": no \"") + key + QStringLiteral("\" list in the answer"));
    return v.toArray();
}
}  // namespace

QCoro::Task<QJsonArray> ApiLobbyApi::countries()
{
    // Held in the coroutine frame, so the code after co_await does not reach through this object.
    // The other methods do the same.
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"countries"}), false, {}, QStringLiteral("countries")};
    const QJsonValue decoded = co_await api.strict(std::move(call));
    co_return listUnder(decoded, QStringLiteral("countries"), QStringLiteral("countries"));
}

QCoro::Task<QJsonArray> ApiLobbyApi::roomsByCountry(QString countryId)
{
    ApiClient& api = m_api;
    const QUrlQuery query = LobbyQueries::roomsByCountry(countryId);
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms"}, query), false, {}, QStringLiteral("rooms")};
    const QJsonValue decoded = co_await api.strict(std::move(call));
    co_return listUnder(decoded, QStringLiteral("rooms"), QStringLiteral("rooms"));
}

QCoro::Task<QJsonObject> ApiLobbyApi::roomCounts(QStringList ids)
{
    ApiClient& api = m_api;
    QJsonObject merged;
    // The ids may be spread over several queries, which run one after another. If one throws, the
    // counts merged so far are lost with it.
    const std::vector<QUrlQuery> queries = LobbyQueries::roomCounts(ids);
    for (const QUrlQuery& query : queries) {
        ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", u"counts"}, query), false, {}, QStringLiteral("roomCounts")};
        const QJsonValue decoded = co_await api.strict(std::move(call));
        // An answer without a "counts" object adds nothing and is no error.
        const QJsonObject counts = decoded.toObject().value(QLatin1String("counts")).toObject();
        // Answers {"a":2} and {"b":5} merge to {"a":2,"b":5}; for a repeated id the later answer
        // wins.
        for (auto it = counts.begin(); it != counts.end(); ++it)
            merged.insert(it.key(), it.value());
    }
    co_return merged;
}

QCoro::Task<QJsonArray> ApiLobbyApi::searchRooms(QString query)
{
    ApiClient& api = m_api;
    const QString trimmed = query.trimmed();
    // A blank search, such as two spaces, gives an empty list without a request.
    if (trimmed.isEmpty())
        co_return QJsonArray();
    const QUrlQuery q = LobbyQueries::searchRooms(trimmed);
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", u"search"}, q), false, {}, QStringLiteral("searchRooms")};
    const QJsonValue decoded = co_await api.strict(std::move(call));
    co_return listUnder(decoded, QStringLiteral("rooms"), QStringLiteral("searchRooms"));
}

QCoro::Task<QJsonObject> ApiLobbyApi::ratingsSummary()
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"ratings", u"summary"}), false, {}, QStringLiteral("ratingsSummary")};
    const QJsonValue decoded = co_await api.strict(std::move(call));
    // Only the outer type is checked; an empty object passes.
    if (!decoded.isObject())
        throw core::JsonDecodeError(QStringLiteral("ratingsSummary: the answer is not a JSON object"));
    co_return decoded.toObject();
}

const core::Provider<LobbyApi> lobbyApiProvider{"lobbyApi", [](core::Scope& s) -> std::unique_ptr<LobbyApi> {
    return std::make_unique<ApiLobbyApi>(s.read(core::apiClientProvider));
}};

}  // namespace kv::lobby
