/*
 * Checks a rating, builds its JSON body and awaits the POST, reporting every problem by exception.
 */
#include "lobby/RatingApi.h"

#include "core/api/ApiClient.h"
#include "core/api/ApiError.h"

#include <stdexcept>

namespace kv::lobby {

using core::ApiClient;

QCoro::Task<> RatingApi::submitRating(QString kind, int stars, QString comment)
{
    // Lives in the coroutine frame; nothing after the co_await may read a member, as the object
    // may be gone by then.
    ApiClient& api = m_api;
    // Thrown inside a coroutine, so it surfaces when the task is awaited, not at the call.
    if (stars < 1 || stars > 5)
        throw std::invalid_argument("rating: stars must be 1 to 5");
    nlohmann::ordered_json body{{"kind", kind.toStdString()}, {"stars", stars}};
    const QString trimmed = comment.trimmed();
    if (!trimmed.isEmpty())
        body["comment"] = trimmed.toStdString();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"me", u"rating"}), true, ApiClient::jsonBody(body),
                         QStringLiteral("rating")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    if (answer.status != 200)
        throw core::ApiError(QStringLiteral("rating ") + QString::number(answer.status));
}

}  // namespace kv::lobby
