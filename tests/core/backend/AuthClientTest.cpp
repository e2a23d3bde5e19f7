#include "support/MemorySessionStorage.h"
#include "support/ClosedPort.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "core/backend/AuthService.h"
#include "core/backend/AuthClient.h"
#include "core/backend/AuthError.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::backend::AuthClient;
using kv::core::backend::AuthError;
using kv::core::backend::BackendOptions;

class AuthClientTest : public kv::test::StandInFixture {
protected:
    std::unique_ptr<AuthClient> client(QUrl url = {}, QString key = QString::fromUtf8(kv::build::kDevAnonKey),
                                       std::chrono::milliseconds limit = 20s)
    {
        return std::make_unique<AuthClient>(BackendOptions{url.isEmpty() ? baseUrl() : url, std::move(key),
                                                           kv::core::backend::AuthFlow::pkce, storage, limit});
    }
    static AuthError::Kind failureKind(QCoro::Task<kv::core::backend::Session> task)
    {
        try {
            (void)kv::test::await(std::move(task));
        } catch (const AuthError& e) {
            return e.kind();
        }
        ADD_FAILURE() << "no AuthError";
        return AuthError::Kind::sessionMissing;
    }

    std::shared_ptr<kv::test::MemorySessionStorage> storage = std::make_shared<kv::test::MemorySessionStorage>();
};

TEST_F(AuthClientTest, AnonymousSignInGivesASignedSessionFromThisServerAndStoresIt)
{
    auto c = client();
    const auto s = kv::test::await(c->signInAnonymously());
    EXPECT_EQ(kv::core::sessionIssuer(s.accessToken), standIn().auth().issuer());
    EXPECT_EQ(standIn().auth().issuer(), baseUrl().toString() + "/auth/v1");
    EXPECT_TRUE(s.user.isAnonymous);
    EXPECT_FALSE(s.user.id.isEmpty());
    EXPECT_EQ(s.tokenType, QStringLiteral("bearer"));
    EXPECT_GT(s.expiresAt, QDateTime::currentSecsSinceEpoch() + 3000);
    ASSERT_TRUE(storage->text.has_value());
    EXPECT_EQ(storage->writes, 1);

    auto restored = client();
    kv::test::await(restored->restore());
    ASSERT_TRUE(restored->currentSession().has_value());
    EXPECT_TRUE(restored->currentSession()->accessToken == s.accessToken);
    EXPECT_EQ(restored->currentSession()->user.id, s.user.id);
    EXPECT_EQ(kv::test::await(restored->fetchUser()).id, s.user.id);
}

TEST_F(AuthClientTest, ConcurrentSignInsMakeOneUser)
{
    auto c = client();
    auto a = c->signInAnonymously();
    auto b = c->signInAnonymously();
    const auto first = kv::test::await(std::move(a));
    const auto second = kv::test::await(std::move(b));
    EXPECT_EQ(standIn().auth().signUps(), 1);
    EXPECT_EQ(first.user.id, second.user.id);
}

TEST_F(AuthClientTest, RefreshRotatesTheTokenAndTheSpentOneIsRefusedAndRevokes)
{
    auto c = client();
    (void)kv::test::await(c->signInAnonymously());
    const QString spentText = *storage->text;
    const auto fresh = kv::test::await(c->refreshSession());
    EXPECT_EQ(standIn().auth().refreshes(), 1);

    // A second client holding the old text presents the spent token.
    auto staleStore = std::make_shared<kv::test::MemorySessionStorage>();
    staleStore->text = spentText;
    auto stale = std::make_unique<AuthClient>(BackendOptions{baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey),
                                                        kv::core::backend::AuthFlow::pkce, staleStore});
    kv::test::await(stale->restore());
    EXPECT_EQ(failureKind(stale->refreshSession()), AuthError::Kind::refused);
    EXPECT_FALSE(stale->currentSession().has_value());
    EXPECT_FALSE(staleStore->text.has_value());
    // The server revoked the session of the reused token: the fresh one is dead too.
    EXPECT_TRUE(c->currentSession()->accessToken == fresh.accessToken);
    EXPECT_THROW(kv::test::await(c->fetchUser()), AuthError);
}

TEST_F(AuthClientTest, RefusedRefreshDropsTheSessionHereAndInTheStorage)
{
    auto c = client();
    (void)kv::test::await(c->signInAnonymously());
    standIn().auth().setRejectRefresh(true);
    EXPECT_EQ(failureKind(c->refreshSession()), AuthError::Kind::refused);
    EXPECT_FALSE(c->currentSession().has_value());
    EXPECT_FALSE(storage->text.has_value());
}

TEST_F(AuthClientTest, RefreshWithoutSessionIsAMissingSession)
{
    auto c = client();
    EXPECT_EQ(failureKind(c->refreshSession()), AuthError::Kind::sessionMissing);
}

struct GroupCase {
    const char* name;
    bool down;
    bool closedPort;
    bool wrongKey;
    AuthError::Kind kind;
};

class AuthErrorGroups : public AuthClientTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AuthErrorGroups, TellNoAnswerAndServerErrorsFromRefusals)
{
    const GroupCase& p = GetParam();
    standIn().auth().setDown(p.down);
    auto c = client(p.closedPort ? kv::test::closedPortUrl() : QUrl(), p.wrongKey ? QStringLiteral("not-the-key") : QString::fromUtf8(kv::build::kDevAnonKey));
    EXPECT_EQ(failureKind(c->signInAnonymously()), p.kind);
    EXPECT_FALSE(c->currentSession().has_value());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AuthErrorGroups,
                         ::testing::Values(GroupCase{"ServerError", true, false, false, AuthError::Kind::retryable},
                                           GroupCase{"NoAnswer", false, true, false, AuthError::Kind::retryable},
                                           GroupCase{"WrongKey", false, false, true, AuthError::Kind::refused}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthClientTest, SlowServerFailsAtTheLimitAsRetryable)
{
    standIn().auth().setDelay(1500ms);
    auto c = client({}, QString::fromUtf8(kv::build::kDevAnonKey), 300ms);
    EXPECT_EQ(failureKind(c->signInAnonymously()), AuthError::Kind::retryable);
}

TEST_F(AuthClientTest, ErrorTextsNameTheServersCodeAndMessage)
{
    const AuthError e = AuthError::fromAnswer(400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})");
    EXPECT_EQ(e.kind(), AuthError::Kind::refused);
    EXPECT_EQ(e.code(), QStringLiteral("refresh_token_not_found"));
    EXPECT_STREQ(e.what(), "AuthApiError (status 400, refresh_token_not_found): Invalid Refresh Token");
    const AuthError old = AuthError::fromAnswer(400, R"({"error":"invalid_grant","error_description":"Refresh Token Not Found"})");
    EXPECT_EQ(old.code(), QStringLiteral("invalid_grant"));
    EXPECT_EQ(old.message(), QStringLiteral("Refresh Token Not Found"));
    EXPECT_TRUE(AuthError::fromAnswer(502, "<html>bad gateway</html>").isRetryable());
    const AuthError net = AuthError::fromFailure({kv::core::NetworkFailure::Kind::socket, QStringLiteral("Connection refused")});
    EXPECT_TRUE(kv::core::isNetworkError(QString::fromUtf8(net.what())));
}

TEST_F(AuthClientTest, SignOutForgetsTheSessionAndEndsItOnTheServer)
{
    auto c = client();
    const auto s = kv::test::await(c->signInAnonymously());
    kv::test::await(c->signOut());
    EXPECT_FALSE(c->currentSession().has_value());
    EXPECT_FALSE(storage->text.has_value());
    EXPECT_EQ(standIn().auth().logouts(), 1);
    EXPECT_EQ(standIn().auth().activeSessions(), 0);
    // A sign-out the server no longer knows about still succeeds here.
    storage->text = QString::fromUtf8(QJsonDocument(s.toJson()).toJson());
    auto again = client();
    kv::test::await(again->restore());
    EXPECT_NO_THROW(kv::test::await(again->signOut()));
    EXPECT_FALSE(again->currentSession().has_value());
}

TEST_F(AuthClientTest, UnreadableStoredSessionIsDropped)
{
    storage->text = QStringLiteral("{\"access_token\": 5");
    auto c = client();
    kv::test::await(c->restore());
    EXPECT_FALSE(c->currentSession().has_value());
    EXPECT_FALSE(storage->text.has_value());
}

}  // namespace
