#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::standin {

// HS256 JSON Web Tokens, as the backend's auth server signs them.
class Jwt final {
public:
    explicit Jwt(QByteArray secret) : m_secret(std::move(secret)) {}

    [[nodiscard]] QByteArray sign(const QJsonObject& claims) const;
    // The claims of a token with a valid signature; none otherwise, with the reason ("not a
    // signed token", "not an HS256 token", "bad signature", "unreadable claims"). Expiry and
    // issuer are the caller's.
    [[nodiscard]] std::optional<QJsonObject> verify(const QByteArray& token, QString* why = nullptr) const;

private:
    QByteArray m_secret;
};

}  // namespace kv::standin
