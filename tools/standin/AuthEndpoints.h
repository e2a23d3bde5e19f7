#pragma once

#include "Jwt.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class EncodedRoutes;

class StandIn;

// The backend's HTTP auth API under "/auth/v1", as the real server speaks it: anonymous
// sign-up, refresh with rotating refresh tokens, the current user, logout. Access tokens are
// HS256 JWTs signed with a secret made at each start; their "iss" is the stand-in's URL and
// "/auth/v1". A refresh token is good once: presenting a spent one revokes its session (no
// grace period, stricter than the real server, so a client that refreshes twice shows).
class AuthEndpoints final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTokenLifetimeSecs = 3600;

    AuthEndpoints(EncodedRoutes& routes, StandIn& owner);
    ~AuthEndpoints() override;

    // The anonymous key every request must carry in "apikey".
    void setAnonKey(QString key) { m_anonKey = std::move(key); }
    [[nodiscard]] const QString& anonKey() const { return m_anonKey; }

    // Switches.
    void setDown(bool down) { m_down = down; }                                    // 503 to everything
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }          // answers after a delay
    void setRejectRefresh(bool reject) { m_rejectRefresh = reject; }             // every refresh refused
    void setTokenLifetime(int seconds) { m_lifetimeSecs = seconds; }

    [[nodiscard]] QString issuer() const;
    // A token signed like ours with the given claims (tests forge odd ones with it).
    [[nodiscard]] QByteArray signToken(const QJsonObject& claims) const { return m_jwt.sign(claims); }

    // The user id ("sub") of the request's bearer token when it is a valid token of an active
    // session; none otherwise. The other endpoint groups check their callers with it.
    [[nodiscard]] std::optional<QString> bearerUser(const QHttpServerRequest& request) const;

    [[nodiscard]] int signUps() const { return m_signUps; }
    [[nodiscard]] int refreshes() const { return m_refreshes; }
    [[nodiscard]] int userFetches() const { return m_userFetches; }
    [[nodiscard]] int logouts() const { return m_logouts; }
    [[nodiscard]] int activeSessions() const;
    [[nodiscard]] bool isSessionActive(const QString& sessionId) const;

Q_SIGNALS:
    void requestHandled();

private:
    struct User {
        QJsonObject json;
    };
    struct SessionRecord {
        QString userId;
        bool active = true;
    };
    struct RefreshRecord {
        QString sessionId;
        bool spent = false;
    };
    struct Answer {
        int status = 200;
        QJsonObject body;
        bool empty = false;  // 204
    };
    using Handler = std::function<Answer(const QHttpServerRequest&)>;

    void serve(const QHttpServerRequest& request, QHttpServerResponder&& responder, const Handler& handler);
    [[nodiscard]] std::optional<Answer> checkKey(const QHttpServerRequest& request) const;
    // The claims of a valid, unexpired access token of an active session, or the error answer.
    [[nodiscard]] std::optional<QJsonObject> bearerClaims(const QHttpServerRequest& request, Answer* error) const;
    [[nodiscard]] Answer signUp(const QHttpServerRequest& request);
    [[nodiscard]] Answer token(const QHttpServerRequest& request);
    [[nodiscard]] Answer user(const QHttpServerRequest& request);
    [[nodiscard]] Answer logout(const QHttpServerRequest& request);
    [[nodiscard]] QJsonObject issueSession(const QString& sessionId);
    [[nodiscard]] static Answer error(int status, const QString& code, const QString& message);

    StandIn& m_owner;
    Jwt m_jwt;
    QString m_anonKey;
    bool m_down = false;
    bool m_rejectRefresh = false;
    std::chrono::milliseconds m_delay{0};
    int m_lifetimeSecs = kDefaultTokenLifetimeSecs;
    QHash<QString, User> m_users;
    QHash<QString, SessionRecord> m_sessions;
    QHash<QString, RefreshRecord> m_refreshTokens;
    int m_signUps = 0;
    int m_refreshes = 0;
    int m_userFetches = 0;
    int m_logouts = 0;
    std::vector<std::shared_ptr<QHttpServerResponder>> m_delayed;
};

}  // namespace kv::standin
