#include "SfuTokens.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace kv::standin {

namespace {

constexpr auto kIssuer = "kavelund-standin";
constexpr auto kUrl64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray url64(const QByteArray& bytes) { return bytes.toBase64(kUrl64); }

std::optional<QByteArray> fromUrl64(const QByteArray& text)
{
    auto r = QByteArray::fromBase64Encoding(text, kUrl64 | QByteArray::AbortOnBase64DecodingErrors);
    if (r.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    return std::move(r.decoded);
}

std::optional<QJsonObject> jsonObject(const QByteArray& part)
{
    const auto bytes = fromUrl64(part);
    if (!bytes)
        return std::nullopt;
    QJsonParseError err;
    const auto doc = QJsonDocument::fromJson(*bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Constant time: the comparison does not tell how much of a forged signature was right.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QJsonObject SfuMember::metadata() const
{
    QJsonObject o;
    o.insert(QStringLiteral("role"), role);
    o.insert(QStringLiteral("banned"), banned);
    o.insert(QStringLiteral("hidden"), hidden);
    o.insert(QStringLiteral("royalEntry"), royalEntry);
    o.insert(QStringLiteral("entryEffect"), entryEffect);
    o.insert(QStringLiteral("isRoyal"), isRoyal);
    if (entryVideo)
        o.insert(QStringLiteral("entryVideo"), *entryVideo);
    if (entryMs)
        o.insert(QStringLiteral("entryMs"), *entryMs);
    if (cardDesign)
        o.insert(QStringLiteral("cardDesign"), *cardDesign);
    if (royalFrame)
        o.insert(QStringLiteral("royalFrame"), *royalFrame);
    if (colorKey)
        o.insert(QStringLiteral("colorKey"), *colorKey);
    if (avatar)
        o.insert(QStringLiteral("avatar"), *avatar);
    return o;
}

SfuTokens::SfuTokens()
{
    QList<quint32> words(8);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    m_secret = QByteArray(reinterpret_cast<const char*>(words.constData()), words.size() * qsizetype(sizeof(quint32)));
}

QByteArray SfuTokens::sign(const QByteArray& signingInput) const
{
    return QMessageAuthenticationCode::hash(signingInput, m_secret, QCryptographicHash::Sha256);
}

QString SfuTokens::issue(const SfuMember& member, std::chrono::seconds lifetime) const
{
    return issue(SfuGrant{member.identity, member.name, member.room, member.metadata()}, lifetime);
}

QString SfuTokens::issue(const SfuGrant& grant, std::chrono::seconds lifetime) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")}, {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QJsonObject claims{{QStringLiteral("iss"), QLatin1String(kIssuer)},
                             {QStringLiteral("sub"), grant.identity},
                             {QStringLiteral("name"), grant.name},
                             {QStringLiteral("room"), grant.room},
                             {QStringLiteral("metadata"), grant.metadata},
                             {QStringLiteral("iat"), double(now)},
                             {QStringLiteral("exp"), double(now + lifetime.count())}};
    const QByteArray input = url64(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.' +
                             url64(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(input + '.' + url64(sign(input)));
}

std::optional<SfuGrant> SfuTokens::verify(const QString& token, QString* why) const
{
    const auto refuse = [why](const char* reason) -> std::optional<SfuGrant> {
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (token.size() > 16 * 1024)
        return refuse("token too long");
    const QByteArray raw = token.toLatin1();
    const QList<QByteArray> parts = raw.split('.');
    if (parts.size() != 3)
        return refuse("not a signed token");
    const auto header = jsonObject(parts[0]);
    if (!header || header->value(QStringLiteral("alg")).toString() != QLatin1String("HS256"))
        return refuse("not an HS256 token");
    const auto signature = fromUrl64(parts[2]);
    if (!signature || !sameBytes(*signature, sign(parts[0] + '.' + parts[1])))
        return refuse("bad signature");
    const auto claims = jsonObject(parts[1]);
    if (!claims)
        return refuse("unreadable claims");
    if (claims->value(QStringLiteral("iss")).toString() != QLatin1String(kIssuer))
        return refuse("foreign issuer");
    const QJsonValue exp = claims->value(QStringLiteral("exp"));
    if (!exp.isDouble() || exp.toDouble() <= double(QDateTime::currentSecsSinceEpoch()))
        return refuse("expired");
    SfuGrant g;
    g.identity = claims->value(QStringLiteral("sub")).toString();
    g.name = claims->value(QStringLiteral("name")).toString();
    g.room = claims->value(QStringLiteral("room")).toString();
    g.metadata = claims->value(QStringLiteral("metadata")).toObject();
    if (g.identity.isEmpty() || g.room.isEmpty() || g.identity.size() > 256 || g.identity.contains(QLatin1Char('\n')))
        return refuse("no identity or room");
    return g;
}

}  // namespace kv::standin
