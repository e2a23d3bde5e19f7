/*
 * Builds auth errors from server answers, network failures or a missing session, and sorts them
 * into the kinds that callers act on. Each factory ends in the one constructor, which also
 * composes the text for what().
 */
#include "core/backend/AuthError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::core::backend {

namespace {
// Status 400 with code "bad_code" and message "no" gives "AuthApiError (status 400, bad_code):
// no". Without status and code the brackets are left out, as in "AuthSessionMissingError: no
// session".
std::string describe(AuthError::Kind kind, int status, const QString& code, const QString& message)
{
    QString out;
    switch (kind) {
    case AuthError::Kind::retryable: out = QStringLiteral("AuthRetryableError"); break;
    case AuthError::Kind::refused: out = QStringLiteral("AuthApiError"); break;
    case AuthError::Kind::sessionMissing: out = QStringLiteral("AuthSessionMissingError"); break;
    }
    QStringList detail;
    if (status > 0)
        detail << QStringLiteral("status %1").arg(status);
    if (!code.isEmpty())
        detail << code;
    if (!detail.isEmpty())
        out += QStringLiteral(" (") + detail.join(QStringLiteral(", ")) + QLatin1Char(')');
    out += QStringLiteral(": ") + message;
    return out.toStdString();
}

QString textField(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}
}  // namespace

// The base class is initialised before the members, so describe() reads code and message before
// they are moved from.
AuthError::AuthError(Kind kind, int status, QString code, QString message)
    : std::runtime_error(describe(kind, status, code, message)),
      m_kind(kind),
      m_status(status),
      m_code(std::move(code)),
      m_message(std::move(message))
{
}

AuthError AuthError::fromAnswer(int status, const QByteArray& body)
{
    // A body that isn't a JSON object, such as a proxy's HTML page, gives an empty object. All
    // fields then read as empty and the message falls back to the status.
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    QString code = textField(o, "error_code");
    if (code.isEmpty())
        code = textField(o, "error");
    QString message = textField(o, "msg");
    if (message.isEmpty())
        message = textField(o, "error_description");
    if (message.isEmpty())
        message = textField(o, "message");
    if (message.isEmpty())
        message = QStringLiteral("the auth server answered %1").arg(status);
    return AuthError(status >= 500 ? Kind::retryable : Kind::refused, status, code, message);
}

AuthError AuthError::fromFailure(const NetworkFailure& failure)
{
    return AuthError(Kind::retryable, 0, QString(), failure.text());
}

AuthError AuthError::missingSession()
{
    return AuthError(Kind::sessionMissing, 0, QString(), QStringLiteral("no session"));
}

}  // namespace kv::core::backend
