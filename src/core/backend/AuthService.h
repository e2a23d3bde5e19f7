#pragma once

#include "core/backend/Session.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core::backend {
class AuthClient;
}

namespace kv::core {

// The "iss" claim of an access token (the middle, base64url part of a JWT), or none when the
// token has fewer than two parts or the claim is not readable text.
[[nodiscard]] std::optional<QString> sessionIssuer(const QString& accessToken);

// The first dot-separated part of a URL's host ("" for an empty host), or none for a text
// that is not a URL.
[[nodiscard]] std::optional<QString> projectLabel(const QString& urlText);

// The anonymous backend session as the client uses it: whether the stored one is usable and
// belongs to the configured backend project, and making sure one exists.
class AuthService final {
public:
    explicit AuthService(backend::AuthClient& client);

    [[nodiscard]] backend::AuthClient& client() const { return m_client; }
    [[nodiscard]] std::optional<backend::Session> currentSession() const;
    [[nodiscard]] std::optional<QString> currentUserId() const;
    // A session whose token names no issuer is accepted; otherwise the issuer's project label
    // must be non-empty and equal the configured backend's.
    [[nodiscard]] bool sessionMatchesProject() const;
    [[nodiscard]] bool hasProjectSession() const;
    // Refreshes an expired session, then asks the auth server for the user. No answer or a
    // server error keeps the session (true); a refusal signs out (false).
    QCoro::Task<bool> hasValidSession();
    // Done when a session of this project exists; one of another project is signed out
    // first. Fails when the anonymous sign-in fails.
    QCoro::Task<> ensureGuestSession();

private:
    backend::AuthClient& m_client;
};

}  // namespace kv::core
