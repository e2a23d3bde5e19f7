#pragma once

#include "core/net/HttpExchange.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace kv::core::backend {
class AuthClient;
}

namespace kv::core {

// The API's transport: a request that carries "Authorization" goes with a freshly refreshed
// token; every request has the time limit (20 s unless told); every answer, whatever its
// status, is reported through onSuccess and every request that got none through onFailure,
// which then surfaces as NetworkException.
class ReportingHttpClient final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{20000};
    using HeaderList = HttpExchange::HeaderList;

    struct Callbacks {
        std::function<void()> onSuccess;
        std::function<void()> onFailure;
    };

    ReportingHttpClient(backend::AuthClient* auth, Callbacks callbacks,
                        std::chrono::milliseconds limit = kDefaultLimit, QObject* parent = nullptr);
    ~ReportingHttpClient() override;

    QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers,
                                   std::optional<QByteArray> body = std::nullopt);
    QCoro::Task<HttpResponse> get(QUrl url, HeaderList headers) { return send(QByteArray("GET"), std::move(url), std::move(headers)); }
    QCoro::Task<HttpResponse> post(QUrl url, HeaderList headers, std::optional<QByteArray> body = std::nullopt)
    {
        return send(QByteArray("POST"), std::move(url), std::move(headers), std::move(body));
    }
    QCoro::Task<HttpResponse> put(QUrl url, HeaderList headers, std::optional<QByteArray> body = std::nullopt)
    {
        return send(QByteArray("PUT"), std::move(url), std::move(headers), std::move(body));
    }
    QCoro::Task<HttpResponse> patch(QUrl url, HeaderList headers, std::optional<QByteArray> body = std::nullopt)
    {
        return send(QByteArray("PATCH"), std::move(url), std::move(headers), std::move(body));
    }
    QCoro::Task<HttpResponse> del(QUrl url, HeaderList headers, std::optional<QByteArray> body = std::nullopt)
    {
        return send(QByteArray("DELETE"), std::move(url), std::move(headers), std::move(body));
    }

    // Aborts what is in flight; later requests fail with NetworkException. Closing reports
    // nothing to the callbacks: the client is going away, not the network.
    void close();
    [[nodiscard]] bool isClosed() const { return m_inner->isClosed(); }
    [[nodiscard]] std::chrono::milliseconds limit() const { return m_limit; }

private:
    QPointer<backend::AuthClient> m_auth;
    Callbacks m_callbacks;
    std::chrono::milliseconds m_limit;
    HttpExchange* m_inner;
};

// The current session's access token when that session has expired and a refresh gave a new
// one; nothing otherwise (no session, not expired, no refresh token, a failed refresh).
// Never fails. Refreshes are shared: requests that find the session expired together wait
// for one refresh.
QCoro::Task<std::optional<QString>> freshAccessToken(QPointer<backend::AuthClient> auth);

}  // namespace kv::core
