/*
 * Wraps the room's game requests as coroutines: each builds a Call, awaits ApiClient::send() and
 * turns the answer into a plain JSON object. The parameters are taken by value, so they live in
 * the coroutine frame across the wait. Only getGameStatus() looks at the HTTP status; the other
 * requests also hand back the body of an error answer, where the caller can read the reason for a
 * refusal.
 */
#include "games/GamesApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

namespace kv::games {

using core::ApiClient;

namespace {
// A body that is not a JSON object (a proxy's page) reads as {}.
QJsonObject objectOrEmpty(const core::HttpResponse& answer)
{
    try {
        return ApiClient::decodeObject(answer);
    } catch (const core::JsonDecodeError&) {
        // Only the decode error ends here; any other exception goes on to the awaiting caller.
        return {};
    }
}
}  // namespace

QCoro::Task<QJsonObject> GamesApi::getGameStatus(QString roomId, bool light)
{
    // Members must not be touched after the first co_await, because this may by then point to a
    // destroyed temporary.
    ApiClient& api = m_api;
    QUrlQuery query;
    if (light)
        query.addQueryItem(QStringLiteral("light"), QStringLiteral("1"));
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"game"}, query), true, std::nullopt,
                         QStringLiteral("game status")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    // In the empty object given for any other status, pollGame() finds no active game.
    if (answer.status != 200)
        co_return QJsonObject{};
    co_return objectOrEmpty(answer);
}

QCoro::Task<QJsonObject> GamesApi::openGame(QString roomId, QString kind)
{
    ApiClient& api = m_api;
    const nlohmann::ordered_json body{{"game", kind.toStdString()}};
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"game", u"open"}), true,
                         ApiClient::jsonBody(body), QStringLiteral("game open")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return objectOrEmpty(answer);
}

QCoro::Task<QJsonObject> GamesApi::joinGame(QString roomId, QString kind)
{
    ApiClient& api = m_api;
    const nlohmann::ordered_json body{{"game", kind.toStdString()}};
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"game", u"join"}), true,
                         ApiClient::jsonBody(body), QStringLiteral("game join")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return objectOrEmpty(answer);
}

QCoro::Task<QJsonObject> GamesApi::closeGame(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::del, api.url({u"rooms", roomId, u"game"}), true, std::nullopt,
                         QStringLiteral("game close")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return objectOrEmpty(answer);
}

}  // namespace kv::games
