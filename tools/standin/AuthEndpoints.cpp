/*
 * Answers sign-up, token refresh, user and logout requests from users, sessions and refresh tokens
 * kept in memory. Each route goes through serve(), which handles outages, the API key and delayed
 * replies before and after the route's own handler. Sign-up creates a user and a session, and
 * issueSession() then signs an access token and adds a refresh token for it. Both kinds of token
 * name their session, so marking a session inactive disables them all at once. Records are marked
 * rather than removed, which lets a spent refresh token be told from an unknown one.
 */
#include "AuthEndpoints.h"

#include "EncodedRoutes.h"

#include "StandIn.h"

#include <QDateTime>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>
#include <QUuid>

namespace kv::standin {

namespace {

// 32 bytes from the system generator. Each instance has its own secret, so it does not accept
// access tokens signed by another.
QByteArray randomSecret()
{
    QByteArray secret(32, '\0');
    QRandomGenerator::system()->generate(secret.begin(), secret.end());
    return secret;
}

QString randomToken()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    // sizeof counts the closing NUL, so 63 - 1 gives bounded(62) and indexes 0 to 61.
    for (int i = 0; i < 22; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return out;
}

QString isoNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// An empty result stands for a missing header, another scheme and an empty token alike. The prefix
// is case-sensitive and 7 characters long: "Bearer abc" gives "abc".
QByteArray bearerOf(const QHttpServerRequest& request)
{
    const QByteArray auth = request.value("Authorization");
    if (!auth.startsWith("Bearer "))
        return {};
    return auth.mid(7).trimmed();
}

}  // namespace

AuthEndpoints::AuthEndpoints(EncodedRoutes& routes, StandIn& owner) : m_owner(owner), m_jwt(randomSecret())
{
    using Method = QHttpServerRequest::Method;
    struct Route {
        const char* path;
        Method method;
        Answer (AuthEndpoints::*handler)(const QHttpServerRequest&);
    };
    static const Route all[] = {
        {"/auth/v1/signup", Method::Post, &AuthEndpoints::signUp},
        {"/auth/v1/token", Method::Post, &AuthEndpoints::token},
        {"/auth/v1/user", Method::Get, &AuthEndpoints::user},
        {"/auth/v1/logout", Method::Post, &AuthEndpoints::logout},
    };
    for (const Route& r : all) {
        // The route is captured by value, as the lambda outlives the loop. The method check runs
        // inside serve(), so a GET to sign-up with a wrong API key gets 401, not 405.
        routes.add(QString::fromLatin1(r.path), [this, r](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            serve(req, std::move(resp), [this, r](const QHttpServerRequest& q) {
                if (q.method() != r.method)
                    return error(405, QStringLiteral("method_not_allowed"), QStringLiteral("method not allowed"));
                return (this->*r.handler)(q);
            });
        });
    }
}

AuthEndpoints::~AuthEndpoints() = default;

// Becomes the iss claim, so it follows the base URL at the time of signing.
QString AuthEndpoints::issuer() const { return m_owner.baseUrl().toString() + QStringLiteral("/auth/v1"); }

int AuthEndpoints::activeSessions() const
{
    int n = 0;
    // Ended sessions stay in the map, so its size would count too many.
    for (const SessionRecord& s : m_sessions)
        n += s.active ? 1 : 0;
    return n;
}

// An unknown id and an ended session give the same answer.
bool AuthEndpoints::isSessionActive(const QString& sessionId) const
{
    auto it = m_sessions.constFind(sessionId);
    return it != m_sessions.constEnd() && it->active;
}

AuthEndpoints::Answer AuthEndpoints::error(int status, const QString& code, const QString& message)
{
    return {status, QJsonObject{{QStringLiteral("code"), status},
                                {QStringLiteral("error_code"), code},
                                {QStringLiteral("msg"), message}}};
}

// The order decides which answer wins: a swallowed request, then an outage, then a bad API key,
// and only then the handler. Requests stopped early therefore change no counter and no session.
void AuthEndpoints::serve(const QHttpServerRequest& request, QHttpServerResponder&& responder, const Handler& handler)
{
    // Nothing more happens for a swallowed request here, and requestHandled is not emitted.
    if (m_owner.swallow(responder))
        return;
    Answer answer;
    if (m_down)
        answer = error(503, QStringLiteral("unexpected_failure"), QStringLiteral("the auth service is unavailable"));
    else if (auto refused = checkKey(request))
        answer = *refused;
    else
        answer = handler(request);

    // Holds its own copy of the answer, because with a delay it runs after serve() has returned.
    auto write = [answer](QHttpServerResponder& r) {
        if (answer.empty) {
            r.write(QHttpServerResponder::StatusCode::NoContent);
            return;
        }
        r.write(QJsonDocument(answer.body), static_cast<QHttpServerResponder::StatusCode>(answer.status));
    };
    if (m_delay.count() <= 0) {
        write(responder);
        Q_EMIT requestHandled();
        return;
    }
    // The handler has already run, so its effects are immediate and only the reply waits: a
    // delayed logout ends the session at once. The responder can only be moved, so a shared
    // pointer lets both the timer's lambda and m_delayed hold it.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    m_delayed.push_back(held);
    // Passing this as context cancels the timer if the object is destroyed first.
    QTimer::singleShot(m_delay, this, [this, held, write] {
        write(*held);
        // Compares pointers, so only this reply is dropped, even when others are waiting.
        std::erase(m_delayed, held);
        Q_EMIT requestHandled();
    });
}

// With no key configured each request is refused, rather than let through.
std::optional<AuthEndpoints::Answer> AuthEndpoints::checkKey(const QHttpServerRequest& request) const
{
    // The gateway in front of the real auth server answers this one without the usual shape.
    if (m_anonKey.isEmpty() || request.value("apikey") != m_anonKey.toUtf8())
        return Answer{401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Invalid API key")}}};
    return std::nullopt;
}

// Checks run from missing token to bad signature, expiry and ended session, and the first failure
// sets the answer. errorOut is written only when nothing is returned, so callers must test the
// result before using it.
std::optional<QJsonObject> AuthEndpoints::bearerClaims(const QHttpServerRequest& request, Answer* errorOut) const
{
    const QByteArray token = bearerOf(request);
    if (token.isEmpty()) {
        *errorOut = error(401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a Bearer token"));
        return std::nullopt;
    }
    const auto claims = m_jwt.verify(token);
    if (!claims) {
        *errorOut = error(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid JWT: unable to parse or verify signature"));
        return std::nullopt;
    }
    // A token is already expired in the second named by exp: with exp 1000 it works at 999 and is
    // refused at 1000.
    if (qint64(claims->value(QLatin1String("exp")).toDouble()) <= QDateTime::currentSecsSinceEpoch()) {
        *errorOut = error(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid JWT: token is expired"));
        return std::nullopt;
    }
    // Lets a logout or a reused refresh token cut off access tokens that have not yet expired.
    if (!isSessionActive(claims->value(QLatin1String("session_id")).toString())) {
        *errorOut = error(403, QStringLiteral("session_not_found"),
                          QStringLiteral("Session from session_id claim in JWT does not exist"));
        return std::nullopt;
    }
    return claims;
}

// For callers that need only the user's id; the reason for a refusal is dropped.
std::optional<QString> AuthEndpoints::bearerUser(const QHttpServerRequest& request) const
{
    Answer ignored;
    const auto claims = bearerClaims(request, &ignored);
    if (!claims)
        return std::nullopt;
    return claims->value(QLatin1String("sub")).toString();
}

// The session and its user must be stored beforehand, because operator[] would silently add empty
// records for unknown ids. A refresh comes through here too and keeps the session id while both
// tokens change.
QJsonObject AuthEndpoints::issueSession(const QString& sessionId)
{
    const SessionRecord& record = m_sessions[sessionId];
    const QJsonObject& user = m_users[record.userId].json;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 exp = now + m_lifetimeSecs;
    // A fresh jti makes tokens differ even when signed for one session in the same second. Times
    // go in as doubles, which hold whole seconds exactly.
    const QJsonObject claims{{QStringLiteral("iss"), issuer()},
                             {QStringLiteral("sub"), record.userId},
                             {QStringLiteral("aud"), QStringLiteral("authenticated")},
                             {QStringLiteral("exp"), double(exp)},
                             {QStringLiteral("iat"), double(now)},
                             {QStringLiteral("email"), QString()},
                             {QStringLiteral("phone"), QString()},
                             {QStringLiteral("app_metadata"), user.value(QLatin1String("app_metadata"))},
                             {QStringLiteral("user_metadata"), user.value(QLatin1String("user_metadata"))},
                             {QStringLiteral("role"), QStringLiteral("authenticated")},
                             {QStringLiteral("aal"), QStringLiteral("aal1")},
                             {QStringLiteral("session_id"), sessionId},
                             {QStringLiteral("jti"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                             {QStringLiteral("is_anonymous"), true}};
    const QString refresh = randomToken();
    // sessionId may refer to a record inside m_refreshTokens, as token() passes it->sessionId. The
    // insert can invalidate that reference, so sessionId must not be read after this line.
    m_refreshTokens.insert(refresh, RefreshRecord{sessionId, false});
    return QJsonObject{{QStringLiteral("access_token"), QString::fromLatin1(m_jwt.sign(claims))},
                       {QStringLiteral("token_type"), QStringLiteral("bearer")},
                       {QStringLiteral("expires_in"), m_lifetimeSecs},
                       {QStringLiteral("expires_at"), double(exp)},
                       {QStringLiteral("refresh_token"), refresh},
                       {QStringLiteral("user"), user}};
}

AuthEndpoints::Answer AuthEndpoints::signUp(const QHttpServerRequest& request)
{
    // Counted before the checks below, so sign-ups refused here are included.
    ++m_signUps;
    const QByteArray bearer = bearerOf(request);
    // Only the presence of a bearer token is tested, as no session exists yet to match it with.
    if (bearer.isEmpty())
        return error(401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a Bearer token"));
    QJsonParseError parse{};
    // An empty body counts as {}, so a sign-up without data succeeds; broken JSON or a top-level
    // array gets 400.
    const QJsonDocument body = QJsonDocument::fromJson(request.body().isEmpty() ? QByteArray("{}") : request.body(), &parse);
    if (parse.error != QJsonParseError::NoError || !body.isObject())
        return error(400, QStringLiteral("bad_json"), QStringLiteral("Could not parse request body as JSON"));
    const QJsonObject o = body.object();
    for (const char* credential : {"email", "phone", "password"}) {
        // The key's presence is enough: even an empty or null email is refused.
        if (o.contains(QLatin1String(credential)))
            return error(422, QStringLiteral("signup_disabled"), QStringLiteral("Only anonymous sign-ins are served here"));
    }
    const QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString created = isoNow();
    // Must come before issueSession(), which copies the metadata and the user object from this
    // record.
    m_users.insert(userId, User{QJsonObject{
                               {QStringLiteral("id"), userId},
                               {QStringLiteral("aud"), QStringLiteral("authenticated")},
                               {QStringLiteral("role"), QStringLiteral("authenticated")},
                               {QStringLiteral("email"), QString()},
                               {QStringLiteral("phone"), QString()},
                               {QStringLiteral("app_metadata"), QJsonObject()},
                               {QStringLiteral("user_metadata"), o.value(QLatin1String("data")).toObject()},
                               {QStringLiteral("identities"), QJsonArray()},
                               {QStringLiteral("created_at"), created},
                               {QStringLiteral("updated_at"), created},
                               {QStringLiteral("is_anonymous"), true},
                           }});
    const QString sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_sessions.insert(sessionId, SessionRecord{userId, true});
    return {200, issueSession(sessionId)};
}

AuthEndpoints::Answer AuthEndpoints::token(const QHttpServerRequest& request)
{
    if (request.query().queryItemValue(QStringLiteral("grant_type")) != QLatin1String("refresh_token"))
        return error(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("unsupported grant type"));
    // Counts only requests with the right grant type, including those refused below.
    ++m_refreshes;
    const QJsonDocument body = QJsonDocument::fromJson(request.body());
    const QString presented = body.object().value(QLatin1String("refresh_token")).toString();
    // Malformed JSON also ends here, since it yields an empty token.
    if (presented.isEmpty())
        return error(400, QStringLiteral("validation_failed"), QStringLiteral("refresh_token required"));
    // Refuses without marking the token as spent, so the same token can still work once the flag
    // is cleared.
    if (m_rejectRefresh)
        return error(400, QStringLiteral("refresh_token_not_found"),
                     QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    auto it = m_refreshTokens.find(presented);
    // Tested before spent, so once a session has ended, its used and unused tokens get the same
    // "not found" answer.
    if (it == m_refreshTokens.end() || !isSessionActive(it->sessionId))
        return error(400, QStringLiteral("refresh_token_not_found"),
                     QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    // Using a token twice ends its whole session. If A was exchanged for B and A comes again, the
    // session goes inactive; B is then refused as not found, and the session's access tokens get
    // 403.
    if (it->spent) {
        m_sessions[it->sessionId].active = false;
        return error(400, QStringLiteral("refresh_token_already_used"), QStringLiteral("Invalid Refresh Token: Already Used"));
    }
    // Set before the new token is issued, since it may no longer be valid after issueSession()
    // inserts into the same container.
    it->spent = true;
    return {200, issueSession(it->sessionId)};
}

AuthEndpoints::Answer AuthEndpoints::user(const QHttpServerRequest& request)
{
    ++m_userFetches;
    Answer refused;
    const auto claims = bearerClaims(request, &refused);
    if (!claims)
        return refused;
    const QString userId = claims->value(QLatin1String("sub")).toString();
    // A valid token can still name a user who is not stored, which gives 404 instead of an empty
    // user.
    auto it = m_users.constFind(userId);
    if (it == m_users.constEnd())
        return error(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    return {200, it->json};
}

AuthEndpoints::Answer AuthEndpoints::logout(const QHttpServerRequest& request)
{
    ++m_logouts;
    Answer refused;
    const auto claims = bearerClaims(request, &refused);
    if (!claims)
        return refused;
    const QString scope = request.query().queryItemValue(QStringLiteral("scope"));
    const QString sessionId = claims->value(QLatin1String("session_id")).toString();
    const QString userId = claims->value(QLatin1String("sub")).toString();
    // Touches only the caller's sessions. With S1 calling and S2 also open, "local" ends S1,
    // "others" ends S2, and "global" or no scope ends both.
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
        if (it->userId != userId)
            continue;
        const bool own = it.key() == sessionId;
        if ((scope == QLatin1String("others") && !own) || (scope == QLatin1String("local") && own) ||
            (scope.isEmpty() || scope == QLatin1String("global")))
            it->active = false;
    }
    // The empty flag makes serve() send 204 without a JSON body.
    Answer done;
    done.status = 204;
    done.empty = true;
    return done;
}

}  // namespace kv::standin
