/*
 * Decides whether the client's session can be used for the configured project, and replaces it
 * with an anonymous one when needed. The project check works offline by comparing the host in the
 * token's issuer with the client's own URL; the validity check asks the server. Only a refusal
 * ends a session, while doubt, such as a network failure, keeps it.
 */
#include "core/backend/AuthService.h"

#include "core/async/Spawn.h"
#include "core/backend/AuthClient.h"
#include "core/backend/AuthError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>

namespace kv::core {

Q_LOGGING_CATEGORY(lcAuthService, "kv.auth.service")

std::optional<QString> sessionIssuer(const QString& accessToken)
{
    // The issuer sits in the second dot-separated part of a JWT. Any step that fails below gives
    // no issuer instead of an error.
    const QStringList parts = accessToken.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    QByteArray payload = parts[1].toLatin1();
    // JWTs leave out the Base64 padding, so it is restored to a multiple of four: 10 characters
    // get two "=" and become 12.
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue iss = doc.object().value(QLatin1String("iss"));
    if (!iss.isString())
        return std::nullopt;
    return iss.toString();
}

std::optional<QString> projectLabel(const QString& urlText)
{
    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    // Only the first host label counts, so host "a.b.c" gives "a". A URL without a host gives an
    // empty label, not nullopt, which is why sessionMatchesProject() also tests for empty.
    return url.host().section(QLatin1Char('.'), 0, 0);
}

AuthService::AuthService(backend::AuthClient& client) : m_client(client) {}

std::optional<backend::Session> AuthService::currentSession() const { return m_client.currentSession(); }

std::optional<QString> AuthService::currentUserId() const
{
    const auto& s = m_client.currentSession();
    if (!s || s->user.id.isEmpty())
        return std::nullopt;
    return s->user.id;
}

bool AuthService::sessionMatchesProject() const
{
    const auto& s = m_client.currentSession();
    if (!s || s->accessToken.isEmpty())
        return false;
    const auto issuer = sessionIssuer(s->accessToken);
    // An unreadable issuer is no proof of another project, so the session is kept. An issuer that
    // can be read but gives no label counts as a mismatch.
    if (!issuer)
        return true;
    const auto issuerLabel = projectLabel(*issuer);
    const auto ownLabel = projectLabel(m_client.url().toString());
    return issuerLabel && !issuerLabel->isEmpty() && ownLabel && *issuerLabel == *ownLabel;
}

bool AuthService::hasProjectSession() const { return m_client.currentSession().has_value() && sessionMatchesProject(); }

QCoro::Task<bool> AuthService::hasValidSession()
{
    if (!hasProjectSession())
        co_return false;
    // The client outlives this service's callers; hold it, not this object, across waits.
    QPointer<backend::AuthClient> client(&m_client);
    // co_await isn't allowed in a catch block, so the handlers only record the outcome and the
    // sign-out follows after them.
    bool refused = false;
    QString failure;
    try {
        // An expired access token is refreshed first, as fetchUser() would otherwise send it and
        // be refused.
        if (client->currentSession() && client->isExpired(*client->currentSession()))
            (void)co_await client->refreshSession();
        if (!client)
            co_return true;
        (void)co_await client->fetchUser();
        co_return true;
    } catch (const backend::AuthError& e) {
        refused = !e.isRetryable();
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!refused) {
        qCInfo(lcAuthService).noquote() << "[auth] could not confirm the session, keeping it (non-fatal):" << failure;
        co_return true;
    }
    qCInfo(lcAuthService).noquote() << "[auth] the session was refused; signing out:" << failure;
    // After a refused refresh the client has usually dropped the session itself, and signOut()
    // then sends no request. Its errors don't change the result, since it clears the local session
    // before its first wait.
    if (client) {
        try {
            co_await client->signOut();
        } catch (...) {
        }
    }
    co_return false;
}

QCoro::Task<> AuthService::ensureGuestSession()
{
    // Expiry isn't checked here: an expired session of this project still counts, and no new guest
    // is created for it.
    if (m_client.currentSession() && sessionMatchesProject())
        co_return;
    QPointer<backend::AuthClient> client(&m_client);
    if (client->currentSession()) {
        qCInfo(lcAuthService).noquote() << "[auth] the stored session belongs to another project; signing out";
        try {
            co_await client->signOut();
        } catch (...) {
        }
    }
    // Sign-out errors are ignored above, but a client lost during that wait, or a failed sign-in,
    // is reported to the caller, who would otherwise assume a session exists.
    if (!client)
        throw backend::AuthError::missingSession();
    (void)co_await client->signInAnonymously();
}

}  // namespace kv::core
