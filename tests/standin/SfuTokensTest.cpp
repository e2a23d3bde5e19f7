// The stand-in's SFU tokens: what a login hands out is exactly what the signal server takes.
#include "SfuTokens.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::chrono_literals;
using kv::standin::SfuGrant;
using kv::standin::SfuMember;
using kv::standin::SfuTokens;

// JWT parts use the URL-safe alphabet without padding, so a rebuilt part must be encoded the same
// way.
QByteArray url64(const QByteArray& b) { return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals); }

// Reads the middle part of the token without checking the signature. value(1) gives an empty array
// when there is no such part, so a malformed token yields an empty object and no out-of-range
// access.
QJsonObject claimsOf(const QString& token)
{
    const auto part = token.toLatin1().split('.').value(1);
    return QJsonDocument::fromJson(QByteArray::fromBase64(part, QByteArray::Base64UrlEncoding)).object();
}

// A member with every optional text and number filled in. The flags banned, hidden and entryEffect
// keep their defaults, which the metadata test expects to be false.
SfuMember royalSupport()
{
    SfuMember m;
    m.identity = "u-17";
    m.name = "سارة";
    m.room = "room-3";
    m.role = "support";
    m.isRoyal = true;
    m.royalEntry = true;
    m.entryVideo = "https://cdn.example/entry.mp4";
    m.entryMs = 4200;
    m.cardDesign = "gold";
    m.royalFrame = "frame-2";
    m.colorKey = "support";
    m.avatar = "https://cdn.example/a.png";
    return m;
}

TEST(SfuTokens, IssuedTokenVerifiesWithItsIdentityNameRoomAndMetadata)
{
    SfuTokens tokens;
    const SfuMember member = royalSupport();
    // The same SfuTokens object must issue and verify, as another instance refuses the signature.
    const auto grant = tokens.verify(tokens.issue(member));
    ASSERT_TRUE(grant.has_value());
    EXPECT_EQ(grant->identity, "u-17");
    EXPECT_EQ(grant->name, QString::fromUtf8("سارة"));
    EXPECT_EQ(grant->room, "room-3");
    EXPECT_EQ(grant->metadata, member.metadata());
}

TEST(SfuTokens, MetadataHoldsTheKeysTheRoomReadsAndOnlyThoseWithAValue)
{
    const QJsonObject full = royalSupport().metadata();
    // The comparison is of whole objects, so an extra key fails it just as a missing one does.
    EXPECT_EQ(full, QJsonObject({{"role", "support"},
                                 {"banned", false},
                                 {"hidden", false},
                                 {"royalEntry", true},
                                 {"entryEffect", false},
                                 {"isRoyal", true},
                                 {"entryVideo", "https://cdn.example/entry.mp4"},
                                 {"entryMs", 4200},
                                 {"cardDesign", "gold"},
                                 {"royalFrame", "frame-2"},
                                 {"colorKey", "support"},
                                 {"avatar", "https://cdn.example/a.png"}}));
    // With only identity, room and banned set, the role falls back to guest. The role and the
    // flags are still written, even when false, while the unset texts and entryMs leave no key.
    SfuMember guest;
    guest.identity = "g";
    guest.room = "r";
    guest.banned = true;
    EXPECT_EQ(guest.metadata(), QJsonObject({{"role", "guest"},
                                             {"banned", true},
                                             {"hidden", false},
                                             {"royalEntry", false},
                                             {"entryEffect", false},
                                             {"isRoyal", false}}));
}

TEST(SfuTokens, TokenIsAnHs256JwtThatExpires)
{
    SfuTokens tokens;
    const QString token = tokens.issue(royalSupport(), 60s);
    const auto header = QJsonDocument::fromJson(
        QByteArray::fromBase64(token.toLatin1().split('.')[0], QByteArray::Base64UrlEncoding)).object();
    EXPECT_EQ(header.value("alg").toString(), "HS256");
    const QJsonObject claims = claimsOf(token);
    EXPECT_EQ(claims.value("sub").toString(), "u-17");
    // Comparing the two claims with each other gives exactly 60 whatever the clock says.
    EXPECT_EQ(claims.value("exp").toInteger() - claims.value("iat").toInteger(), 60);
    QString why;
    // A lifetime of minus one second makes a correctly signed token that is already out of date,
    // so expiry is the sole reason for refusal.
    EXPECT_FALSE(tokens.verify(tokens.issue(royalSupport(), -1s), &why).has_value());
    EXPECT_EQ(why, "expired");
}

// One row of the table: forge receives a valid token and returns the one to try, and why is the
// exact reason verify must report. The name becomes part of the test name, so it may hold only
// letters and digits.
struct Forged {
    const char* name;
    std::function<QString(const QString& good)> forge;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Forged.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Forged& f, std::ostream* os) { *os << f.name; }

class SfuTokensRefuse : public ::testing::TestWithParam<Forged> {};

TEST_P(SfuTokensRefuse, AForgedToken)
{
    // The valid token comes from the instance that verifies the forged one, so a refusal is due to
    // the forging and not to a different key.
    SfuTokens tokens;
    QString why;
    EXPECT_FALSE(tokens.verify(GetParam().forge(tokens.issue(royalSupport())), &why).has_value());
    EXPECT_EQ(why, QString::fromUtf8(GetParam().why));
}

// The expected reasons also fix the order of the checks. Two parts or an empty text fail as
// unsigned; a.b.c has three parts, so it gets as far as the header and fails there.
INSTANTIATE_TEST_SUITE_P(
    Table, SfuTokensRefuse,
    ::testing::Values(
        Forged{"OtherStart", [](const QString&) { return SfuTokens().issue(royalSupport()); }, "bad signature"},
        Forged{"ChangedClaims",
               [](const QString& good) {
                   auto parts = good.toLatin1().split('.');
                   QJsonObject claims = claimsOf(good);
                   claims["sub"] = "admin";
                   // Only the claims are replaced. The old signature stays in place and no longer
                   // matches them.
                   parts[1] = url64(QJsonDocument(claims).toJson(QJsonDocument::Compact));
                   return QString::fromLatin1(parts.join('.'));
               },
               "bad signature"},
        Forged{"AlgNone",
               [](const QString& good) {
                   auto parts = good.toLatin1().split('.');
                   parts[0] = url64(R"({"alg":"none","typ":"JWT"})");
                   // The signature is emptied but its part is kept, so the joined token still has
                   // two dots and is refused for its algorithm, not for a missing part.
                   parts[2] = "";
                   return QString::fromLatin1(parts.join('.'));
               },
               "not an HS256 token"},
        Forged{"NoSignature", [](const QString& good) { return good.section('.', 0, 1); }, "not a signed token"},
        Forged{"Garbage", [](const QString&) { return QStringLiteral("a.b.c"); }, "not an HS256 token"},
        Forged{"Empty", [](const QString&) { return QString(); }, "not a signed token"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
