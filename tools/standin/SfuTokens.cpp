/*
 * Turns a login's knowledge of a member into a signed token and a presented token back into a
 * grant. Both issue() overloads end in the same claims, and verify() reads those claims back under
 * the same names. Signing and checking share the one random secret made in the constructor, so
 * tokens from an earlier run fail.
 */
#include "SfuTokens.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QRandomGenerator>

namespace kv::standin {

namespace {

constexpr auto kIssuer = "kavelund-standin";

// Eight 32-bit words from the system generator give 8 * 4 = 32 bytes of secret.
QByteArray randomSecret()
{
    QList<quint32> words(8);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.constData()), words.size() * qsizetype(sizeof(quint32)));
}

}  // namespace

// The flags and the role are written even when false or at their default; an optional key is left
// out when unset, so a reader can tell "not given" from an empty value.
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

SfuTokens::SfuTokens() : m_jwt(randomSecret()) {}

QString SfuTokens::issue(const SfuMember& member, std::chrono::seconds lifetime) const
{
    return issue(SfuGrant{member.identity, member.name, member.room, member.metadata()}, lifetime);
}

QString SfuTokens::issue(const SfuGrant& grant, std::chrono::seconds lifetime) const
{
    // Times are whole seconds since the epoch; with the default six hours, "exp" is "iat" plus
    // 21600.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject claims{{QStringLiteral("iss"), QLatin1String(kIssuer)},
                             {QStringLiteral("sub"), grant.identity},
                             {QStringLiteral("name"), grant.name},
                             {QStringLiteral("room"), grant.room},
                             {QStringLiteral("metadata"), grant.metadata},
                             {QStringLiteral("iat"), double(now)},
                             {QStringLiteral("exp"), double(now + lifetime.count())}};
    return QString::fromLatin1(m_jwt.sign(claims));
}

std::optional<SfuGrant> SfuTokens::verify(const QString& token, QString* why) const
{
    const auto refuse = [why](const char* reason) -> std::optional<SfuGrant> {
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    // Oversized input is turned away before any decoding or signature work.
    if (token.size() > 16 * 1024)
        return refuse("token too long");
    // The JWT check is handed "why" itself, so its failure returns without going through refuse().
    const auto claims = m_jwt.verify(token.toLatin1(), why);
    if (!claims)
        return std::nullopt;
    if (claims->value(QStringLiteral("iss")).toString() != QLatin1String(kIssuer))
        return refuse("foreign issuer");
    const QJsonValue exp = claims->value(QStringLiteral("exp"));
    // A token is already expired in the very second "exp" names, and one without a numeric "exp"
    // counts as expired too.
    if (!exp.isDouble() || exp.toDouble() <= double(QDateTime::currentSecsSinceEpoch()))
        return refuse("expired");
    SfuGrant g;
    g.identity = claims->value(QStringLiteral("sub")).toString();
    g.name = claims->value(QStringLiteral("name")).toString();
    g.room = claims->value(QStringLiteral("room")).toString();
    g.metadata = claims->value(QStringLiteral("metadata")).toObject();
    // Rooms and identities are lookup keys later, so neither may be empty. An identity over 256
    // characters or with a line break is refused for the same stated reason.
    if (g.identity.isEmpty() || g.room.isEmpty() || g.identity.size() > 256 || g.identity.contains(QLatin1Char('\n')))
        return refuse("no identity or room");
    return g;
}

}  // namespace kv::standin
