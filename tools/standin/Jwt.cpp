/*
 * Signs claims into a three-part token and checks such tokens against the same secret. Both
 * directions compute the HMAC over the encoded header, a dot and the encoded claims. Verification
 * goes from shape to algorithm to signature to claims, and the first step that fails decides the
 * reason.
 */
#include "Jwt.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace kv::standin {

namespace {
constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Takes the key first, while Qt's hash takes the message first, hence the swap.
QByteArray mac(const QByteArray& secret, const QByteArray& data)
{
    return QMessageAuthenticationCode::hash(data, secret, QCryptographicHash::Sha256);
}

std::optional<QJsonObject> jsonObject(const QByteArray& part)
{
    const auto bytes = QByteArray::fromBase64Encoding(part, kB64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Constant time: the comparison does not tell how much of a forged signature was right.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of all bytes, so the loop has no early exit.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

QByteArray Jwt::sign(const QJsonObject& claims) const
{
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")}, {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QByteArray input = QJsonDocument(header).toJson(QJsonDocument::Compact).toBase64(kB64) + '.' +
                             QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(kB64);
    return input + '.' + mac(m_secret, input).toBase64(kB64);
}

std::optional<QJsonObject> Jwt::verify(const QByteArray& token, QString* why) const
{
    const auto refuse = [why](const char* reason) -> std::optional<QJsonObject> {
        // The reason is optional for the caller; on success the string is left untouched.
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return refuse("not a signed token");
    const auto header = jsonObject(parts[0]);
    // The algorithm is pinned before the signature is looked at, so a header naming "none" or
    // another method ends here.
    if (!header || header->value(QLatin1String("alg")).toString() != QLatin1String("HS256"))
        return refuse("not an HS256 token");
    const auto signature = QByteArray::fromBase64Encoding(parts[2], kB64 | QByteArray::AbortOnBase64DecodingErrors);
    // The MAC covers the parts as received. Serialising the parsed JSON again could change spacing
    // or key order and so the bytes.
    if (!signature || !sameBytes(*signature, mac(m_secret, parts[0] + '.' + parts[1])))
        return refuse("bad signature");
    // Claims are parsed after the signature matched, so "unreadable claims" implies a correctly
    // signed token.
    const auto claims = jsonObject(parts[1]);
    if (!claims)
        return refuse("unreadable claims");
    return claims;
}

}  // namespace kv::standin
