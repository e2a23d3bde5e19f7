/*
 * Sends a request, renewing an expired token beforehand, and tells the callbacks whether an answer
 * came. send() waits for the refresh and then for the exchange; the client can be closed or
 * destroyed during either wait, so its state is checked again after each. The HTTP status is not
 * judged here: a 500 is returned like a 200.
 */
#include "core/api/ReportingHttpClient.h"

#include "core/net/NetworkException.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthClient.h"

#include <QLoggingCategory>

namespace kv::core {

Q_LOGGING_CATEGORY(lcApi, "kv.api")

QCoro::Task<std::optional<QString>> freshAccessToken(QPointer<backend::AuthClient> auth)
{
    if (!auth)
        co_return std::nullopt;
    const auto& session = auth->currentSession();
    // An empty result means "keep the header as it is", so a token that is still valid costs no
    // refresh.
    if (!session || !auth->isExpired(*session) || session->refreshToken.isEmpty())
        co_return std::nullopt;
    QString failure;
    try {
        const backend::Session fresh = co_await auth->refreshSession();
        co_return fresh.accessToken;
    } catch (...) {
        failure = currentExceptionText();
    }
    qCInfo(lcApi).noquote() << "[api] token refresh failed (non-fatal):" << failure;
    co_return std::nullopt;
}

ReportingHttpClient::ReportingHttpClient(backend::AuthClient* auth, Callbacks callbacks,
                                         std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), m_auth(auth), m_callbacks(std::move(callbacks)), m_limit(limit), m_inner(new HttpExchange(this))
{
}

ReportingHttpClient::~ReportingHttpClient() { close(); }

void ReportingHttpClient::close() { m_inner->close(); }

QCoro::Task<HttpResponse> ReportingHttpClient::send(QByteArray verb, QUrl url, HeaderList headers,
                                                    std::optional<QByteArray> body)
{
    QPointer<ReportingHttpClient> self(this);
    qsizetype authorization = -1;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (headers[i].first.compare("Authorization", Qt::CaseInsensitive) == 0) {
            authorization = i;
            break;
        }
    }
    // The caller's header list decides: without an Authorization header no refresh is started and
    // no token is added.
    if (authorization >= 0) {
        QPointer<backend::AuthClient> auth = m_auth;
        const std::optional<QString> token = co_await freshAccessToken(auth);
        // After a failed refresh the request still goes out with the caller's old token, and the
        // server decides.
        if (token)
            headers[authorization].second = "Bearer " + token->toUtf8();
    }
    // m_inner belongs to this object, so it must not be touched if the client went away during the
    // refresh.
    if (!self || self->isClosed())
        throw NetworkException({NetworkFailure::Kind::client, QStringLiteral("the client was closed")});

    // Copied before url is moved into the request; the failure log needs it, and a path leaves out
    // the query.
    const QString path = url.path();
    // Named, not braced in the awaited call: GCC 12 mishandles aggregate temporaries there.
    HttpExchange::Request request;
    request.verb = verb;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.limit = m_limit;
    const auto outcome = co_await m_inner->run(std::move(request));
    // Read after the wait, so a request cut off by close() still throws below but is not reported
    // as a network failure.
    const bool report = self && !self->isClosed();
    if (const auto* answer = std::get_if<HttpResponse>(&outcome)) {
        if (report && self->m_callbacks.onSuccess)
            self->m_callbacks.onSuccess();
        co_return *answer;
    }
    const auto& failure = std::get<NetworkFailure>(outcome);
    qCInfo(lcApi).noquote() << "[api]" << verb << path << "got no answer:" << failure.text();
    if (report && self->m_callbacks.onFailure)
        self->m_callbacks.onFailure();
    throw NetworkException(failure);
}

}  // namespace kv::core
