#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace kv::standin {

// HS256 JSON Web Tokens, as the backend's auth server signs them.
class Jwt final {
public:
    explicit Jwt(QByteArray secret) : m_secret(std::move(secret)) {}

    [[nodiscard]] QByteArray sign(const QJsonObject& claims) const;
    // The claims of a token with a valid signature; none otherwise. Expiry is the caller's.
    [[nodiscard]] std::optional<QJsonObject> verify(const QByteArray& token) const;

private:
    QByteArray m_secret;
};

}  // namespace kv::standin
