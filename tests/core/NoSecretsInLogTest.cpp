/*
 * Takes a guest session through sign-in, refresh, failing requests, a refused refresh and sign-out
 * while the log is captured, then searches the captured lines for the key and for the tokens
 * gathered on the way.
 */
#include "support/LogCapture.h"
#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "CannedAnswers.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthService.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/backend/AuthClient.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::ApiClient;

class NoSecretsInLog : public kv::test::StandInFixture {};

TEST_F(NoSecretsInLog, NoTokenRefreshTokenOrKeyInAnyLine)
{
    QStringList secrets{QString::fromUtf8(kv::build::kDevAnonKey)};
    // Called after steps that may have replaced the session, because a refresh brings new tokens
    // and the earlier ones must stay out of the log as well.
    auto remember = [&](const std::optional<kv::core::backend::Session>& s) {
        if (s) {
            secrets << s->accessToken << s->refreshToken;
        }
    };
    // The capture starts before the services exist and outlives their block, so lines logged while
    // they are built or torn down count too.
    kv::test::LogCapture log;
    {
        auto storage = std::make_shared<kv::test::MemorySessionStorage>();
        kv::core::backend::AuthClient auth({baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey),
                                            kv::core::backend::AuthFlow::pkce, storage, 500ms});
        kv::core::AuthService service(auth);
        kv::core::ConnectivityMonitor monitor(kv::core::ConnectivityMonitor::Options{baseUrl(), 500ms, nullptr});
        ApiClient api(&auth, &monitor, ApiClient::Options{baseUrl(), 500ms});

        // Set before the sign-in, so the session starts with this lifetime and gets refreshed
        // during the calls that follow.
        standIn().auth().setTokenLifetime(20);
        kv::test::await(service.ensureGuestSession());
        remember(auth.currentSession());
        standIn().canned().set("/canned/me", {403, R"({"reason":"banned"})"});
        EXPECT_ANY_THROW(kv::test::await(api.serverReason({ApiClient::Verb::get, api.url({u"canned", u"me"}), true, {}, QStringLiteral("me")})));
        remember(auth.currentSession());  // refreshed on the way
        EXPECT_TRUE(kv::test::await(service.hasValidSession()));
        remember(auth.currentSession());

        standIn().setSilent(true);  // requests that get no answer log their failure
        EXPECT_ANY_THROW(kv::test::await(api.strict({ApiClient::Verb::get, api.url({u"canned", u"me"}), true, {}, QStringLiteral("me")})));
        standIn().setSilent(false);

        standIn().auth().setRejectRefresh(true);  // a refused refresh, then the sign-out
        EXPECT_FALSE(kv::test::await(service.hasValidSession()));
        standIn().auth().setRejectRefresh(false);
        // The refused refresh ended the session, so this starts another one with tokens of its own
        // to remember.
        kv::test::await(service.ensureGuestSession());
        remember(auth.currentSession());
        kv::test::await(auth.signOut());
    }
    const QStringList lines = log.lines();
    // With an empty log the search below would pass without having checked anything.
    ASSERT_FALSE(lines.isEmpty());
    // Every string contains the empty string, so an empty entry would report each line as a leak.
    secrets.removeAll(QString());
    // The key and three token pairs make 1 + 3 x 2 = 7. Fewer would mean that sessions went
    // missing and the search covers less than it should.
    ASSERT_GE(secrets.size(), 7);
    for (const QString& line : lines) {
        for (const QString& secret : secrets)
            EXPECT_FALSE(line.contains(secret)) << "a secret in: " << line.left(60).toStdString();
    }
}

}  // namespace
