#include "support/LogCapture.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "RealtimeServer.h"
#include "RoleColorsEndpoint.h"
#include "chat/RoleColorsApi.h"
#include "chat/RoleColorsFeed.h"
#include "core/api/ApiClient.h"
#include "core/api/ApiError.h"
#include "core/backend/AuthClient.h"
#include "core/backend/RealtimeClient.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace std::chrono_literals;
using standin::RoleColorsEndpoint;

class RoleColorsFeedTest : public StandInFixture {
protected:
    void SetUp() override
    {
        // Comes first because the clients below are built with baseUrl().
        StandInFixture::SetUp();
        auth = std::make_unique<core::backend::AuthClient>(core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce, nullptr});
        (void)await(auth->signInAnonymously());
        // Takes a bare pointer to auth, so auth must outlive api.
        api = std::make_unique<core::ApiClient>(auth.get(), nullptr, core::ApiClient::Options{baseUrl()});
        core::backend::RealtimeOptions o;
        o.backendUrl = baseUrl();
        o.anonKey = QString::fromUtf8(build::kDevAnonKey);
        o.backoff = {20ms, 40ms};
        // The token is looked up when the client asks for it, not fixed here, so a later session
        // is picked up. Without a session the token is an empty string.
        realtime = std::make_unique<core::backend::RealtimeClient>(o, [this] {
            return auth->currentSession() ? auth->currentSession()->accessToken : QString();
        });
    }
    void TearDown() override
    {
        // Taken down in the reverse of their creation: the feed was built on api and realtime, and
        // both of those reach into auth. The base fixture goes last, once no client is left.
        feed.reset();
        realtime.reset();
        api.reset();
        auth.reset();
        StandInFixture::TearDown();
    }
    RoleColorsEndpoint& endpoint() { return RoleColorsEndpoint::of(standIn()); }

    // Started, first catalogue in, the channel joined and the fetch after the join done.
    void start(const QList<std::chrono::milliseconds>& retry = {})
    {
        feed = chat::roleColorsStream(*api, *realtime, retry);
        feed->start();
        // Waiting for idle as well as for the value matters: otherwise the fetch that follows the
        // join could still be running and upset the fetch counts a test takes next.
        ASSERT_TRUE(waitUntil([&] {
            return feed->hasValue() && standIn().realtime().isJoined(QStringLiteral("realtime:public:role_colors")) &&
                   idle();
        }));
    }
    // Both halves are needed, since the queue is also empty while the last fetch is still under
    // way.
    [[nodiscard]] bool idle() const { return !feed->events().isFetching() && feed->events().queued() == 0; }
    // Only the colour varies between calls, so a test can tell by it which update the feed has
    // reached. The text goes into the JSON as it is and must be in the "#000001" form.
    static QByteArray orangeAs(const char* hex)
    {
        return QByteArray(R"([{"key":"orange","color_hex":")") + hex + R"(","rank_order":60}])";
    }

    std::unique_ptr<core::backend::AuthClient> auth;
    std::unique_ptr<core::ApiClient> api;
    std::unique_ptr<core::backend::RealtimeClient> realtime;
    std::unique_ptr<core::Feed<room::RoleColors>> feed;
};

TEST_F(RoleColorsFeedTest, TheSeedCarriesEverySeededAccountsKey)
{
    start();
    const room::RoleColors& c = feed->value();
    // Streaming the key names the missing one when a check in the loop fails.
    for (const char* key : {"guest", "royal", "orange", "master", "admin", "support"})
        EXPECT_TRUE(c.colorOf(QString::fromLatin1(key))) << key;
    EXPECT_EQ(c.colorOf(QStringLiteral("orange")), QColor(0xF5, 0x7C, 0x00));
    EXPECT_EQ(c.rankOf(QStringLiteral("admin")), 1000);
}

TEST_F(RoleColorsFeedTest, WithoutASignedInUserTheCatalogueIsRefused)
{
    // Built without an auth client, so the request carries no user. No feed is needed for this.
    core::ApiClient anonymous(nullptr, nullptr, core::ApiClient::Options{baseUrl()});
    try {
        (void)await(chat::RoleColorsApi(anonymous).roleColors());
        // Without this line a call that succeeds would pass the test unnoticed.
        ADD_FAILURE() << "served without a user";
    } catch (const core::ApiError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("roleColors: 401"))) << e.what();
    }
}

TEST_F(RoleColorsFeedTest, TwoChangesDuringAFetchGiveTwoMoreFetchesOneAfterAnother)
{
    start();
    // Taken as a base because start() has already caused fetches of its own.
    const int fetches = feed->events().fetchesStarted();
    // Set before the first update so that its fetch is held open; the next two updates then have
    // to queue behind it.
    endpoint().setStalled(true);
    EXPECT_EQ(endpoint().update(orangeAs("#000001")), 1);
    ASSERT_TRUE(waitUntil([&] { return endpoint().held() == 1; }));
    endpoint().update(orangeAs("#000002"));
    endpoint().update(orangeAs("#000003"));
    ASSERT_TRUE(waitUntil([&] { return feed->events().queued() == 2; }));
    EXPECT_EQ(endpoint().held(), 1);  // one fetch at a time
    endpoint().setStalled(false);
    // One held fetch and two queued ones make three. The count rises when a fetch starts, so idle
    // is needed too, to know that the last one has brought in "#000003".
    ASSERT_TRUE(waitUntil([&] { return idle() && feed->events().fetchesStarted() == fetches + 3; }));
    EXPECT_EQ(feed->value().colorOf(QStringLiteral("orange")), QColor(0, 0, 3));
}

TEST_F(RoleColorsFeedTest, AFailingFetchKeepsTheCatalogueAndRetries)
{
    // Short retry waits let the second attempt come within the test's waiting time.
    start({10ms, 20ms});
    LogCapture log;
    // Must precede the update, whose fetch is the one meant to fail.
    endpoint().setFailStatus(500);
    endpoint().update(orangeAs("#000009"));
    ASSERT_TRUE(waitUntil([&] { return feed->events().retryPending(); }));
    // While the retry is pending, the seeded orange is still served rather than an empty
    // catalogue.
    EXPECT_EQ(feed->value().colorOf(QStringLiteral("orange")), QColor(0xF5, 0x7C, 0x00));
    EXPECT_GE(log.lines().filter(QStringLiteral("roleColors: 500")).size(), 1);
    // No further update is sent after this, so the new colour can only arrive through a retry.
    endpoint().setFailStatus(0);
    ASSERT_TRUE(waitUntil([&] { return feed->value().colorOf(QStringLiteral("orange")) == QColor(0, 0, 9); }));
}

}  // namespace
}  // namespace kv::test
