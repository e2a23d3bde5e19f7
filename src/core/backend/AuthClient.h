#pragma once

#include "core/net/HttpResponse.h"
#include "core/backend/AuthUser.h"
#include "core/backend/BackendOptions.h"
#include "core/backend/Session.h"

#include <QJsonObject>
#include <QObject>
#include <QUrlQuery>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kv::core {
class HttpExchange;
}

namespace kv::core::backend {

class SessionFlight;

// Our client of the backend's HTTP auth API under <url>/auth/v1: anonymous sign-in, refresh
// with the refresh token, the current user, sign-out. It holds the current session and keeps
// it in the given storage. Failures are AuthError. Refresh and sign-in are single-flight:
// callers that ask while one runs share its result, so a spent refresh token is never sent.
class AuthClient final : public QObject {
    Q_OBJECT
public:
    explicit AuthClient(BackendOptions options, QObject* parent = nullptr);
    ~AuthClient() override;

    // Reads the stored session once; an unreadable one is dropped from the storage.
    QCoro::Task<> restore();

    [[nodiscard]] const std::optional<Session>& currentSession() const { return m_session; }
    [[nodiscard]] bool isExpired(const Session& session) const;
    [[nodiscard]] const QUrl& url() const { return m_options.url; }
    [[nodiscard]] AuthFlow flow() const { return m_options.flow; }

    // Creates a user without credentials and makes its session current.
    QCoro::Task<Session> signInAnonymously();
    // A new session for the current one's refresh token. A refused refresh drops the
    // session: that token will never work again.
    QCoro::Task<Session> refreshSession();
    // The current user as the auth server sees it (authorised by the access token).
    QCoro::Task<AuthUser> fetchUser();
    // Forgets the session here and revokes it on the server. An answer saying the session is
    // already gone counts as done.
    QCoro::Task<> signOut();

Q_SIGNALS:
    void sessionChanged();

private:
    QCoro::Task<HttpResponse> send(QByteArray verb, QString path, QUrlQuery query, QString bearer,
                                   std::optional<QJsonObject> body);
    QCoro::Task<> runSignIn(std::shared_ptr<SessionFlight> flight);
    QCoro::Task<> runRefresh(std::shared_ptr<SessionFlight> flight, QString refreshToken);
    QCoro::Task<> adopt(Session session, quint64 epoch);
    [[nodiscard]] Session readSession(const HttpResponse& answer) const;
    [[nodiscard]] QUrl endpoint(const QString& path, const QUrlQuery& query) const;
    [[nodiscard]] static qint64 now();

    BackendOptions m_options;
    core::HttpExchange* m_http;
    std::optional<Session> m_session;
    // Counts session changes; a flight that finishes after a newer change keeps its result
    // to its waiters instead of bringing back an older session.
    quint64 m_epoch = 0;
    std::shared_ptr<SessionFlight> m_refresh;
    std::shared_ptr<SessionFlight> m_signIn;
};

}  // namespace kv::core::backend
