/*
 * Sorts a caught exception into a kind by rethrowing it, then picks the translated sentence for
 * that kind. A refusal is looked at twice, since its message may be a reason code with a sentence
 * of its own. currentUserErrorText() logs the technical text first and then takes the same path.
 */
#include "core/api/UserErrorText.h"

#include "core/api/ApiError.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthError.h"
#include "core/net/JsonDecodeError.h"
#include "core/net/NetworkException.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace kv::core {

namespace {

Q_LOGGING_CATEGORY(lcErrors, "kv.errors")

// The status of an API refusal in its text forms "tag: 500", "tag 500", "tag: 500 reason=...".
int statusOf(const QString& message)
{
    // The tag may hold no whitespace, and the status must be exactly three digits. "rooms: 503
    // reason=full" gives 503; a bare code such as "room_full" does not match and gives 0, which
    // counts as a refusal.
    static const QRegularExpression form(QStringLiteral("^\\S+:? (\\d{3})(?:\\s|$)"));
    const auto m = form.match(message);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

UserErrorKind ofNetwork(const NetworkFailure& failure)
{
    return failure.kind == NetworkFailure::Kind::timeout ? UserErrorKind::timeout : UserErrorKind::connection;
}

}  // namespace

UserErrorKind userErrorKindOf(std::exception_ptr error)
{
    if (!error)
        return UserErrorKind::other;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException& e) {
        return ofNetwork(e.cause());
    } catch (const backend::AuthError& e) {
        if (e.kind() != backend::AuthError::Kind::retryable)
            return UserErrorKind::refused;
        // The status is tested before the text: a retryable 503 is a server error whatever its
        // message says. Below 500 only the message can tell a time-out from a lost connection.
        if (e.status() >= 500)
            return UserErrorKind::server;
        return e.message().contains(QLatin1String("Timeout"), Qt::CaseInsensitive) ? UserErrorKind::timeout
                                                                                    : UserErrorKind::connection;
    } catch (const ApiError& e) {
        return statusOf(e.message()) >= 500 ? UserErrorKind::server : UserErrorKind::refused;
    } catch (const JsonDecodeError&) {
        return UserErrorKind::badAnswer;
    } catch (...) {
        return UserErrorKind::other;
    }
}

QString userErrorText(UserErrorKind kind, const Translator& t)
{
    switch (kind) {
    case UserErrorKind::connection: return t.tr("err_no_connection");
    case UserErrorKind::timeout: return t.tr("err_timeout");
    case UserErrorKind::server: return t.tr("err_server");
    case UserErrorKind::badAnswer: return t.tr("err_bad_answer");
    // Both kinds share the general sentence after the switch.
    case UserErrorKind::refused:
    case UserErrorKind::other: break;
    }
    return t.tr("action_failed");
}

QString userErrorText(std::exception_ptr error, const Translator& t)
{
    const UserErrorKind kind = userErrorKindOf(error);
    if (kind == UserErrorKind::refused) {
        // Rethrown to reach the message, which the kind does not carry. A refused AuthError lands
        // in the catch-all and gets the general sentence.
        try {
            std::rethrow_exception(error);
        } catch (const ApiError& e) {
            // A bare reason code the table knows reads as its own sentence.
            const QString known = t.serverError(e.message());
            // A result that is the general sentence plus ": " and more is dropped, so its tail
            // never reaches the user.
            if (!known.startsWith(t.tr("action_failed") + QStringLiteral(": ")))
                return known;
        } catch (...) {
        }
    }
    return userErrorText(kind, t);
}

QString currentUserErrorText(const Translator& t, const char* area)
{
    // Outside a catch block this is null, which ends as kind other.
    const std::exception_ptr error = std::current_exception();
    qCWarning(lcErrors).noquote() << QStringLiteral("[%1]").arg(QString::fromUtf8(area)) << currentExceptionText();
    return userErrorText(error, t);
}

}  // namespace kv::core
