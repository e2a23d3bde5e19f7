#pragma once

#include "core/net/NetworkFailure.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace kv::core::backend {

// A failure of the auth client, in the two groups callers tell apart: retryable (no answer,
// or a server error of status 500 and above) and the rest (the server refused: a 4xx answer,
// or there is no session to act on).
class AuthError : public std::runtime_error {
public:
    enum class Kind { retryable, refused, sessionMissing };

    AuthError(Kind kind, int status, QString code, QString message);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isRetryable() const { return m_kind == Kind::retryable; }
    [[nodiscard]] int status() const { return m_status; }  // 0 without an answer
    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const QString& message() const { return m_message; }

    // From an answer that was not a success: reads {"error_code", "msg"} or the older
    // {"error", "error_description"} (and a gateway's {"message"}).
    [[nodiscard]] static AuthError fromAnswer(int status, const QByteArray& body);
    [[nodiscard]] static AuthError fromFailure(const NetworkFailure& failure);
    [[nodiscard]] static AuthError missingSession();

private:
    Kind m_kind;
    int m_status;
    QString m_code;
    QString m_message;
};

}  // namespace kv::core::backend
