#pragma once

#include "core/net/HttpResponse.h"
#include "core/api/ReportingHttpClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>

namespace kv::core::backend {
class AuthClient;
}

namespace kv::core {

class ConnectivityMonitor;

// The one client of the maker's HTTP API: what every call shares (base URL, encoded paths,
// the token, the time limit and the error rules). The endpoints live with their features, each
// a small class over this one, whose coroutines build a Call with url() and send it through the
// error rule the feature names:
//
//     QCoro::Task<QJsonValue> LobbyCalls::countries()
//     {
//         ApiClient& api = m_api;  // the frame keeps the client, not the short-lived caller
//         Call call{Verb::get, api.url({u"countries"}), false, {}, QStringLiteral("countries")};
//         co_return co_await api.strict(std::move(call));
//     }
//
// The Call is a named local on purpose: GCC 12 frees a braced temporary twice when it is an
// argument inside co_await.
//
// Failures are exceptions: NetworkException (no answer), ApiError (an answer that was not a
// success), JsonDecodeError (a body that is not the expected JSON).
class ApiClient final {
public:
    struct Options {
        QUrl baseUrl;  // empty: the build's API host
        std::chrono::milliseconds limit = ReportingHttpClient::kDefaultLimit;
    };

    enum class Verb { get, post, put, patch, del };

    struct Call {
        Verb verb = Verb::get;
        QUrl url;
        bool authorized = true;
        std::optional<QByteArray> body;  // JSON text, see jsonBody()
        QString tag;                     // names the call in error texts
    };

    // Without a monitor (short-lived clients) nothing is reported; without an auth client no
    // request carries a token.
    explicit ApiClient(backend::AuthClient* auth = nullptr, ConnectivityMonitor* monitor = nullptr);
    ApiClient(backend::AuthClient* auth, ConnectivityMonitor* monitor, Options options);
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    [[nodiscard]] const QUrl& baseUrl() const { return m_baseUrl; }

    // The base URL joined with the path segments, each percent-encoded as a whole ("/", "?"
    // and "#" included), and the query. Every endpoint builds its URL here, so an id from
    // outside can never change which endpoint receives the token. An empty segment, ".", or
    // ".." throws std::invalid_argument.
    [[nodiscard]] QUrl url(std::initializer_list<QStringView> segments, const QUrlQuery& query = {}) const;
    [[nodiscard]] QUrl url(const QStringList& segments, const QUrlQuery& query = {}) const;

    // "Content-Type: application/json", and with authorized the current session's token as
    // "Authorization: Bearer ..." (no refresh here; the transport does that).
    [[nodiscard]] ReportingHttpClient::HeaderList headers(bool authorized = false) const;

    // A body in the caller's key order, as compact UTF-8 JSON.
    [[nodiscard]] static QByteArray jsonBody(const nlohmann::ordered_json& body);

    // The list under key of a JSON object body: absent or null gives an empty list; every
    // element must be an object.
    [[nodiscard]] static QList<QVariantMap> decodeList(const QByteArray& body, const QString& key);
    [[nodiscard]] static QList<QVariantMap> decodeList(const QJsonValue& decoded, const QString& key);

    // The error rules. Success is status 200.
    // Strict: the decoded JSON; otherwise ApiError "<tag>: <status>" (the body is not read).
    QCoro::Task<QJsonValue> strict(Call call);
    // Server reason: the body is decoded first; otherwise ApiError with its "reason", else its
    // "error", else "<tag> <status>".
    QCoro::Task<QJsonObject> serverReason(Call call);
    // Reason and body: otherwise ApiError "<tag>: <status> reason=<reason> <body text>".
    QCoro::Task<QJsonObject> reasonAndBody(Call call);
    // The decoded object whatever the status.
    QCoro::Task<QJsonObject> anyStatus(Call call);
    // The room logins: loginRule below.
    QCoro::Task<QJsonObject> login(Call call);
    // The decoded JSON on 200; none on any other status (the caller gives its default).
    QCoro::Task<std::optional<QJsonValue>> orDefault(Call call);
    // The decoded object whatever the status; every failure gives {"ok": false, "reason": "network"}.
    QCoro::Task<QJsonObject> neverFails(Call call);
    // Whether the status was 200; every failure gives false.
    QCoro::Task<bool> yesNo(Call call);

    // The login rule: the server's reason; a refusal whose body is not JSON (a proxy's page)
    // gives "<tag> <status>" and never the page.
    [[nodiscard]] static QJsonObject loginRule(const HttpResponse& answer, const QString& tag);

    // Sends one call through the transport and gives the raw answer.
    QCoro::Task<HttpResponse> send(Call call);

    // Closes the transport; calls in flight fail with NetworkException.
    void dispose();
    [[nodiscard]] ReportingHttpClient& transport() { return *m_transport; }

    // The rules applied to an answer (public for the few callers that send on their own).
    [[nodiscard]] static QJsonValue decode(const HttpResponse& answer);
    [[nodiscard]] static QJsonObject decodeObject(const HttpResponse& answer);
    [[nodiscard]] static QJsonValue strictRule(const HttpResponse& answer, const QString& tag);
    [[nodiscard]] static QJsonObject serverReasonRule(const HttpResponse& answer, const QString& tag);
    [[nodiscard]] static QJsonObject reasonAndBodyRule(const HttpResponse& answer, const QString& tag);

private:
    QUrl m_baseUrl;
    QPointer<backend::AuthClient> m_auth;
    std::unique_ptr<ReportingHttpClient> m_transport;
};

}  // namespace kv::core
