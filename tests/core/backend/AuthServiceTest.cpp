#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "core/backend/AuthService.h"
#include "core/backend/AuthClient.h"
#include "core/backend/AuthError.h"

#include <QJsonDocument>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::AuthService;
using kv::core::sessionIssuer;
using kv::core::backend::AuthClient;
using kv::core::backend::BackendOptions;
using kv::core::backend::Session;

QByteArray b64url(const QByteArray& raw) { return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals); }

QString tokenWithPayload(const QByteArray& payloadJson)
{
    return QString::fromLatin1(b64url(R"({"alg":"HS256","typ":"JWT"})") + '.' + b64url(payloadJson) + ".c2ln");
}

struct IssuerCase {
    const char* name;
    QString token;
    // nullopt means that no issuer could be read.
    std::optional<QString> issuer;
};

class SessionIssuer : public ::testing::TestWithParam<IssuerCase> {};

TEST_P(SessionIssuer, ReadsTheIssClaimOrNothing)
{
    EXPECT_EQ(sessionIssuer(GetParam().token), GetParam().issuer);
}

// The rows that expect nullopt stop at different stages: too few parts, text that is not base64,
// bytes that are not JSON or not UTF-8, and an iss that is missing or a number. The case names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tokens, SessionIssuer,
    ::testing::Values(
        IssuerCase{"Url", tokenWithPayload(R"({"iss":"https://abc.supabase.co/auth/v1","sub":"u"})"),
                   QStringLiteral("https://abc.supabase.co/auth/v1")},
        // 13 bytes of JSON: their base64 ends in "==", which tokens leave out.
        IssuerCase{"UnpaddedPayload", QStringLiteral("h.") + QString::fromLatin1(b64url(R"({"iss":"xy1"})")) + ".s",
                   QStringLiteral("xy1")},
        IssuerCase{"TwoPartsAreEnough", QStringLiteral("h.") + QString::fromLatin1(b64url(R"({"iss":"a"})")), QStringLiteral("a")},
        IssuerCase{"NoIss", tokenWithPayload(R"({"sub":"u"})"), std::nullopt},
        IssuerCase{"IssNotText", tokenWithPayload(R"({"iss":42})"), std::nullopt},
        IssuerCase{"OnePart", QStringLiteral("eyJpc3MiOiJ4In0"), std::nullopt},
        IssuerCase{"NotBase64", QStringLiteral("a.%%%%.b"), std::nullopt},
        IssuerCase{"NotJson", QStringLiteral("a.") + QString::fromLatin1(b64url("not json")) + ".b", std::nullopt},
        IssuerCase{"NotUtf8", QStringLiteral("a.") + QString::fromLatin1(b64url("{\"iss\":\"\xff\xfe\"}")) + ".b", std::nullopt},
        IssuerCase{"Empty", QString(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A session text as the backend client stores it, with the given access token.
QString storedSession(const QString& accessToken, qint64 expiresAt, const QString& refresh = QStringLiteral("r1"))
{
    Session s;
    s.accessToken = accessToken;
    s.tokenType = QStringLiteral("bearer");
    s.expiresIn = 3600;
    // Absolute time in seconds since the epoch. expiresIn stays 3600 whatever is passed here.
    s.expiresAt = expiresAt;
    s.refreshToken = refresh;
    s.user.id = QStringLiteral("00000000-0000-4000-8000-000000000001");
    // Going through Session::toJson() keeps the field names those of the real type instead of a
    // second copy written out here.
    return QString::fromUtf8(QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact));
}

class AuthServiceTest : public kv::test::StandInFixture {
protected:
    AuthService& service(QUrl backendUrl = {})
    {
        m_client = std::make_unique<AuthClient>(BackendOptions{backendUrl.isEmpty() ? baseUrl() : backendUrl,
                                                               QString::fromUtf8(kv::build::kDevAnonKey),
                                                               kv::core::backend::AuthFlow::pkce, storage, 2s});
        kv::test::await(m_client->restore());
        m_service = std::make_unique<AuthService>(*m_client);
        return *m_service;
    }
    // Signs in against the stand-in and keeps only the stored text, as a previous run would.
    QString previousRunSession()
    {
        // This client is gone when the function returns, but the storage it wrote to is shared
        // with the later one. The sign-in is a real request, so faults such as setSilent() or
        // setDown() must be switched on after this call, and it already counts as a sign-up.
        auto c = std::make_unique<AuthClient>(BackendOptions{baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey),
                                                             kv::core::backend::AuthFlow::pkce, storage});
        (void)kv::test::await(c->signInAnonymously());
        return *storage->text;
    }
    static qint64 inAnHour() { return QDateTime::currentSecsSinceEpoch() + 3600; }

    std::shared_ptr<kv::test::MemorySessionStorage> storage = std::make_shared<kv::test::MemorySessionStorage>();
    // The service is built from *m_client, so it is declared after the client and therefore
    // destroyed before it.
    std::unique_ptr<AuthClient> m_client;
    std::unique_ptr<AuthService> m_service;
};

struct ProjectCase {
    const char* name;
    const char* backendUrl;
    QString token;
    bool matches;
};

class SessionProject : public AuthServiceTest, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(SessionProject, MatchesByTheFirstLabelOfTheIssuersHost)
{
    storage->text = storedSession(GetParam().token, inAnHour());
    AuthService& s = service(QUrl(QString::fromLatin1(GetParam().backendUrl)));
    EXPECT_EQ(s.sessionMatchesProject(), GetParam().matches);
    EXPECT_EQ(s.hasProjectSession(), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Issuers, SessionProject,
    ::testing::Values(
        ProjectCase{"SameProject", "https://abc.supabase.co", tokenWithPayload(R"({"iss":"https://abc.supabase.co/auth/v1"})"), true},
        ProjectCase{"OtherProject", "https://abc.supabase.co", tokenWithPayload(R"({"iss":"https://xyz.supabase.co/auth/v1"})"), false},
        ProjectCase{"NoIssuerIsAccepted", "https://abc.supabase.co", tokenWithPayload(R"({"sub":"u"})"), true},
        ProjectCase{"PlainWordNeverMatches", "https://abc.supabase.co", tokenWithPayload(R"({"iss":"supabase"})"), false},
        ProjectCase{"SinglePartIsAccepted", "https://abc.supabase.co", QStringLiteral("opaque-token"), true},
        ProjectCase{"Loopback", "http://127.0.0.1:8780", tokenWithPayload(R"({"iss":"http://127.0.0.1:9999/auth/v1"})"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing stored the answer is already known, so no user request may go out.
TEST_F(AuthServiceTest, NoSessionIsNotValidAndAsksNothing)
{
    AuthService& s = service();
    EXPECT_FALSE(s.currentUserId().has_value());
    EXPECT_FALSE(kv::test::await(s.hasValidSession()));
    EXPECT_EQ(standIn().auth().userFetches(), 0);
}

// The count of 1 is the check made by hasValidSession(); the sign-in that prepared the session
// adds no user fetch of its own.
TEST_F(AuthServiceTest, StoredSessionOfThisProjectIsConfirmedByTheServer)
{
    storage->text = previousRunSession();
    AuthService& s = service();
    EXPECT_TRUE(kv::test::await(s.hasValidSession()));
    EXPECT_EQ(standIn().auth().userFetches(), 1);
    EXPECT_EQ(standIn().auth().refreshes(), 0);
    EXPECT_TRUE(s.currentUserId().has_value());
}

TEST_F(AuthServiceTest, ExpiredSessionWithRejectedRefreshIsSignedOut)
{
    // Must come before previousRunSession(), since the lifetime is fixed when the token is issued.
    standIn().auth().setTokenLifetime(20);  // within the early-expiry margin
    storage->text = previousRunSession();
    // Set only after the sign-in. The refused refresh then ends the session both in memory and in
    // storage, unlike an unreachable server, which leaves it alone.
    standIn().auth().setRejectRefresh(true);
    AuthService& s = service();
    EXPECT_FALSE(kv::test::await(s.hasValidSession()));
    EXPECT_FALSE(s.currentSession().has_value());
    EXPECT_FALSE(storage->text.has_value());
}

// The renewed session is still confirmed by one user fetch. The 20 s setting stays on during the
// refresh, yet exactly one refresh is expected, so the check must not loop on a token that is
// short-lived again.
TEST_F(AuthServiceTest, ExpiredSessionIsRefreshedThenConfirmed)
{
    standIn().auth().setTokenLifetime(20);
    storage->text = previousRunSession();
    AuthService& s = service();
    EXPECT_TRUE(kv::test::await(s.hasValidSession()));
    EXPECT_EQ(standIn().auth().refreshes(), 1);
    EXPECT_EQ(standIn().auth().userFetches(), 1);
}

// No answer says nothing about the session, so it counts as valid and stays stored. Otherwise a
// user would be signed out by a mere network failure.
TEST_F(AuthServiceTest, UnreachableAuthServerKeepsTheSession)
{
    storage->text = previousRunSession();
    standIn().setSilent(true);  // accepts, never answers: the 2 s limit of this client decides
    AuthService& s = service();
    const QString before = s.currentSession()->accessToken;
    EXPECT_TRUE(kv::test::await(s.hasValidSession()));
    ASSERT_TRUE(s.currentSession().has_value());
    EXPECT_TRUE(s.currentSession()->accessToken == before);
    EXPECT_TRUE(storage->text.has_value());
}

// A failing server is treated like a silent one: only a definite refusal may end the session.
TEST_F(AuthServiceTest, ServerErrorKeepsTheSession)
{
    storage->text = previousRunSession();
    standIn().auth().setDown(true);
    AuthService& s = service();
    EXPECT_TRUE(kv::test::await(s.hasValidSession()));
    EXPECT_TRUE(s.currentSession().has_value());
}

// A token without a readable issuer cannot be ruled out locally, so the server decides. It does
// not know this one, and the refusal clears the session.
TEST_F(AuthServiceTest, SinglePartTokenPassesTheIssuerTestAndIsJudgedByTheUserFetch)
{
    storage->text = storedSession(QStringLiteral("opaque-token"), inAnHour());
    AuthService& s = service();
    EXPECT_TRUE(s.hasProjectSession());
    EXPECT_FALSE(kv::test::await(s.hasValidSession()));
    EXPECT_EQ(standIn().auth().userFetches(), 1);
    EXPECT_FALSE(s.currentSession().has_value());
}

// The issuer comparison comes before any request, so the token of another project is not sent to
// this server's user check.
TEST_F(AuthServiceTest, SessionOfAnotherProjectIsNotValidAndNotAsked)
{
    storage->text = storedSession(tokenWithPayload(R"({"iss":"https://other.supabase.co/auth/v1"})"), inAnHour());
    AuthService& s = service();
    EXPECT_FALSE(kv::test::await(s.hasValidSession()));
    EXPECT_EQ(standIn().auth().userFetches(), 0);
}

TEST_F(AuthServiceTest, EnsureGuestSessionKeepsAProjectSessionEvenWhenExpired)
{
    standIn().auth().setTokenLifetime(20);
    storage->text = previousRunSession();
    AuthService& s = service();
    // The preparing sign-in has already raised the counter, so the test compares with this value
    // rather than with 0. Keeping the session also means not refreshing it: validity is the
    // business of hasValidSession().
    const int before = standIn().auth().signUps();
    kv::test::await(s.ensureGuestSession());
    EXPECT_EQ(standIn().auth().signUps(), before);
    EXPECT_EQ(standIn().auth().refreshes(), 0);
}

TEST_F(AuthServiceTest, EnsureGuestSessionReplacesAnotherProjectsSession)
{
    storage->text = storedSession(tokenWithPayload(R"({"iss":"https://other.supabase.co/auth/v1"})"), inAnHour());
    AuthService& s = service();
    kv::test::await(s.ensureGuestSession());
    EXPECT_EQ(standIn().auth().signUps(), 1);
    EXPECT_EQ(standIn().auth().logouts(), 1);  // tried, refused by this server, ignored
    ASSERT_TRUE(s.currentSession().has_value());
    EXPECT_EQ(sessionIssuer(s.currentSession()->accessToken), standIn().auth().issuer());
    EXPECT_TRUE(s.hasProjectSession());
}

// Unlike the failures in hasValidSession(), this one reaches the caller as an AuthError, and no
// half-made session may remain.
TEST_F(AuthServiceTest, EnsureGuestSessionFailsWhenTheSignInFails)
{
    standIn().auth().setDown(true);
    AuthService& s = service();
    EXPECT_THROW(kv::test::await(s.ensureGuestSession()), kv::core::backend::AuthError);
    EXPECT_FALSE(s.currentSession().has_value());
}

}  // namespace
