/*
 * Talks to the auth API over HTTP and keeps the current session in step with the storage. Sign-in
 * and refresh each run as a spawned coroutine that sends the request, adopts the session and then
 * settles a flight object on which the callers wait. A change counter, read before each such
 * request, tells whether the session was changed in the meantime. Code that resumes after a wait
 * checks a QPointer before it touches the client again, because the client may be destroyed while
 * a request or storage call is pending.
 */
#include "core/backend/AuthClient.h"

#include "core/net/HttpExchange.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthError.h"
#include "core/backend/SessionFlight.h"
#include "core/backend/SessionStorage.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

namespace kv::core::backend {

Q_LOGGING_CATEGORY(lcAuth, "kv.auth")

namespace {
// The server's answers that mean the session is gone already.
bool meansAlreadySignedOut(int status) { return status == 401 || status == 403 || status == 404; }

// An exception_ptr can't be inspected directly, so it is rethrown to give currentExceptionText() a
// handled exception to read.
QString textOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return currentExceptionText();
    }
}
}  // namespace

AuthClient::AuthClient(BackendOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_http(new core::HttpExchange(this))
{
}

AuthClient::~AuthClient() { m_http->close(); }

qint64 AuthClient::now() { return QDateTime::currentSecsSinceEpoch(); }

bool AuthClient::isExpired(const Session& session) const { return session.isExpired(now()); }

QUrl AuthClient::endpoint(const QString& path, const QUrlQuery& query) const
{
    QUrl url = m_options.url;
    QString base = url.path();
    // Trailing slashes go first so that the join has just one: a base path "/api/" with "/token"
    // gives "/api/auth/v1/token", and "/" gives "/auth/v1/token".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QStringLiteral("/auth/v1") + path);
    url.setQuery(query);
    return url;
}

// The parameters are taken by value because the coroutine may outlive the caller's temporaries.
// Callers only ever get a 2xx answer back; a network failure or other status is thrown as
// AuthError. An empty bearer means the anonymous key authorises the request.
QCoro::Task<HttpResponse> AuthClient::send(QByteArray verb, QString path, QUrlQuery query, QString bearer,
                                           std::optional<QJsonObject> body)
{
    core::HttpExchange::Request r;
    r.verb = std::move(verb);
    r.url = endpoint(path, query);
    r.limit = m_options.requestLimit;
    r.headers = {{"apikey", m_options.anonKey.toUtf8()},
                 {"Authorization", "Bearer " + (bearer.isEmpty() ? m_options.anonKey : bearer).toUtf8()},
                 {"Accept", "application/json"}};
    // A POST without a body, such as the sign-out, is still labelled as JSON.
    if (body || r.verb == "POST")
        r.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    if (body)
        r.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    const auto outcome = co_await m_http->run(std::move(r));
    if (const auto* failure = std::get_if<NetworkFailure>(&outcome))
        throw AuthError::fromFailure(*failure);
    const auto& answer = std::get<HttpResponse>(outcome);
    if (answer.status < 200 || answer.status > 299)
        throw AuthError::fromAnswer(answer.status, answer.body);
    co_return answer;
}

Session AuthClient::readSession(const HttpResponse& answer) const
{
    // JSON is UTF-8 whatever the content type says.
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    auto session = Session::fromJson(doc.object(), now());
    // A success status with an unusable body counts as retryable, so runRefresh() keeps the old
    // session instead of treating this as a refusal.
    if (!session || session->refreshToken.isEmpty())
        throw AuthError(AuthError::Kind::retryable, answer.status, QStringLiteral("bad_answer"),
                        QStringLiteral("the auth server sent no usable session"));
    return *session;
}

QCoro::Task<> AuthClient::restore()
{
    std::shared_ptr<SessionStorage> storage = m_options.storage;
    if (!storage)
        co_return;
    QPointer<AuthClient> self(this);
    const std::optional<QString> text = co_await storage->readSession();
    if (!self || !text)
        co_return;
    auto session = Session::fromJson(QJsonDocument::fromJson(text->toUtf8()).object(), now());
    if (!session) {
        qCWarning(lcAuth).noquote() << "[auth] the stored session is unreadable; it is dropped";
        co_await storage->removeSession();
        co_return;
    }
    if (m_session)
        co_return;  // a sign-in made meanwhile wins
    m_session = std::move(session);
    ++m_epoch;
    qCInfo(lcAuth).noquote() << "[auth] restored the stored session";
    Q_EMIT sessionChanged();
}

// Makes the session current only if nothing changed since the caller read the counter. If a
// request starts at epoch 3 and a sign-out moves it to 4, the late session is neither set nor
// stored.
QCoro::Task<> AuthClient::adopt(Session session, quint64 epoch)
{
    if (epoch != m_epoch)
        co_return;
    m_session = session;
    ++m_epoch;
    // Taken before the signal, since a slot may destroy the client; from there on only locals are
    // used.
    std::shared_ptr<SessionStorage> storage = m_options.storage;
    Q_EMIT sessionChanged();
    if (storage) {
        QString text = QString::fromUtf8(QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact));
        co_await storage->writeSession(std::move(text));
    }
}

QCoro::Task<Session> AuthClient::signInAnonymously()
{
    std::shared_ptr<SessionFlight> flight = m_signIn;
    if (!flight) {
        // The flight must be in m_signIn before the spawn, which runs the coroutine up to its
        // first wait. Callers that arrive during the request then find it and join.
        flight = m_signIn = std::make_shared<SessionFlight>();
        spawn(runSignIn(flight));
    }
    co_return co_await SessionFlight::result(flight);
}

QCoro::Task<> AuthClient::runSignIn(std::shared_ptr<SessionFlight> flight)
{
    QPointer<AuthClient> self(this);
    // Read before the request goes out, so that any session change during the wait shows up in
    // adopt().
    const quint64 epoch = m_epoch;
    std::exception_ptr error;
    std::optional<Session> session;
    try {
        // Temporaries stay out of the awaited expression (GCC 12 mishandles arrays there).
        const QString path = QStringLiteral("/signup");
        const QJsonObject body{{QStringLiteral("data"), QJsonObject()}};
        const HttpResponse answer = co_await send(QByteArray("POST"), path, QUrlQuery(), QString(), body);
        if (!self)
            throw AuthError::fromFailure({NetworkFailure::Kind::client, QStringLiteral("the client was closed")});
        session = readSession(answer);
    } catch (...) {
        error = std::current_exception();
    }
    // Adopting comes before the flight is settled, so the waiters resume when the session has
    // already been made current and written to the storage, unless a newer change won.
    if (self && session) {
        qCInfo(lcAuth).noquote() << "[auth] signed in anonymously";
        co_await adopt(*session, epoch);
    }
    // Cleared before the waiters resume, so that one of them asking again starts a new request
    // rather than joining a finished flight.
    if (self && self->m_signIn == flight)
        self->m_signIn.reset();
    if (error) {
        qCWarning(lcAuth).noquote() << "[auth] anonymous sign-in failed:" << textOf(error);
        flight->fail(error);
    } else {
        flight->succeed(*session);
    }
}

QCoro::Task<Session> AuthClient::refreshSession()
{
    std::shared_ptr<SessionFlight> flight = m_refresh;
    if (!flight) {
        // Only a caller that starts a flight needs a refresh token. One that joins a running
        // flight gets its result even if the session has gone since.
        if (!m_session || m_session->refreshToken.isEmpty())
            throw AuthError::missingSession();
        flight = m_refresh = std::make_shared<SessionFlight>();
        spawn(runRefresh(flight, m_session->refreshToken));
    }
    co_return co_await SessionFlight::result(flight);
}

QCoro::Task<> AuthClient::runRefresh(std::shared_ptr<SessionFlight> flight, QString refreshToken)
{
    QPointer<AuthClient> self(this);
    const quint64 epoch = m_epoch;
    std::exception_ptr error;
    std::optional<Session> session;
    bool refused = false;
    try {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
        const QString path = QStringLiteral("/token");
        const QJsonObject body{{QStringLiteral("refresh_token"), refreshToken}};
        const HttpResponse answer = co_await send(QByteArray("POST"), path, query, QString(), body);
        if (!self)
            throw AuthError::fromFailure({NetworkFailure::Kind::client, QStringLiteral("the client was closed")});
        session = readSession(answer);
    } catch (const AuthError& e) {
        // Only a refusal may cost the user the session. A 400 sets this flag; a 503 or a lost
        // connection doesn't, and the same refresh token can be tried again later.
        refused = !e.isRetryable();
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    if (self && session) {
        qCInfo(lcAuth).noquote() << "[auth] session refreshed";
        co_await adopt(*session, epoch);
    }
    // The epoch must be unchanged: after a sign-out or new sign-in during the request, the refusal
    // concerns the old token and must not remove the newer session.
    if (self && refused && self->m_epoch == epoch && self->m_session) {
        // That refresh token is spent or revoked: keeping it would only be refused again.
        self->m_session.reset();
        ++self->m_epoch;
        std::shared_ptr<SessionStorage> storage = self->m_options.storage;
        Q_EMIT self->sessionChanged();
        if (storage)
            co_await storage->removeSession();
    }
    if (self && self->m_refresh == flight)
        self->m_refresh.reset();
    if (error) {
        qCWarning(lcAuth).noquote() << "[auth] refresh failed:" << textOf(error);
        flight->fail(error);
    } else {
        flight->succeed(*session);
    }
}

// Sends the access token as it stands, without checking its expiry, and leaves the current session
// untouched whatever the answer. Callers that need a fresh token refresh first.
QCoro::Task<AuthUser> AuthClient::fetchUser()
{
    if (!m_session)
        throw AuthError::missingSession();
    const QString path = QStringLiteral("/user");
    const QString token = m_session->accessToken;
    const HttpResponse answer = co_await send(QByteArray("GET"), path, QUrlQuery(), token, std::nullopt);
    auto user = AuthUser::fromJson(QJsonDocument::fromJson(answer.body).object());
    if (!user)
        throw AuthError(AuthError::Kind::retryable, answer.status, QStringLiteral("bad_answer"),
                        QStringLiteral("the auth server sent no usable user"));
    co_return *user;
}

// Signs out locally before the first wait, so the session is gone here even if the storage or
// server call fails later. Raising the epoch, even with no session held, also stops a running
// sign-in or refresh from bringing one back.
QCoro::Task<> AuthClient::signOut()
{
    QPointer<AuthClient> self(this);
    // Copied before the reset below, because the server call still needs it to name the session to
    // revoke.
    const QString token = m_session ? m_session->accessToken : QString();
    std::shared_ptr<SessionStorage> storage = m_options.storage;
    const bool had = m_session.has_value();
    m_session.reset();
    ++m_epoch;
    if (had)
        Q_EMIT sessionChanged();
    if (storage)
        co_await storage->removeSession();
    // Without a token there is nothing to revoke on the server.
    if (token.isEmpty() || !self)
        co_return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("local"));
    try {
        const QString path = QStringLiteral("/logout");
        (void)co_await self->send(QByteArray("POST"), path, query, token, std::nullopt);
        qCInfo(lcAuth).noquote() << "[auth] signed out";
    } catch (const AuthError& e) {
        // Other failures, such as a 500 or no answer, reach the caller, although the local session
        // has already been dropped.
        if (!meansAlreadySignedOut(e.status()))
            throw;
        qCInfo(lcAuth).noquote() << "[auth] signed out (the server had already ended the session)";
    }
}

}  // namespace kv::core::backend
