/*
 * Runs the four style feeds (bubble, support, royal name, royal frames) against a test server that
 * a case can make stall, fail or drop its connections. The fixture signs in, builds the API and
 * realtime clients on that session, and startAll brings the feeds to a settled state. From there a
 * case changes the server's data, the channel announces it, the feed fetches again and its value
 * follows. Most checks count requests and fetches as differences from that settled state, so a
 * case has to wait until idle() holds before it takes or compares a count.
 */
#include "support/LogCapture.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "AppSettingsEndpoint.h"
#include "BuildConfig.h"
#include "RealtimeServer.h"
#include "RoyalFramesEndpoint.h"
#include "core/api/ApiClient.h"
#include "core/feeds/FeedProviders.h"
#include "core/backend/AuthClient.h"
#include "core/backend/RealtimeClient.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using namespace kv::core;
using kv::standin::AppSettingsEndpoint;
using kv::standin::RoyalFramesEndpoint;

class StyleFeedsTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the clients built from
        // baseUrl() live entirely inside its set-up span.
        StandInFixture::SetUp();
        auth = std::make_unique<backend::AuthClient>(backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), backend::AuthFlow::pkce, nullptr});
        (void)kv::test::await(auth->signInAnonymously());
        // The API client gets a bare pointer to auth, so the fixture keeps ownership and has to
        // keep auth alive longer than api.
        api = std::make_unique<ApiClient>(auth.get(), nullptr, ApiClient::Options{baseUrl()});
        backend::RealtimeOptions o;
        o.backendUrl = baseUrl();
        o.anonKey = QString::fromUtf8(kv::build::kDevAnonKey);
        // Millisecond backoff steps let a dropped socket reconnect well inside the wait limits of
        // the cases.
        o.backoff = {20ms, 40ms};
        // The token is looked up when the callback runs, not copied now, so a later session would
        // be picked up. With no session it gives an empty string. The callback reaches auth
        // through this, which is one more reason why realtime is destroyed before auth.
        realtime = std::make_unique<backend::RealtimeClient>(o, [this] {
            return auth->currentSession() ? auth->currentSession()->accessToken : QString();
        });
    }
    void TearDown() override
    {
        // Destruction runs from the users to what they use. The feeds were made from references to
        // api and realtime, the realtime client's callback reads auth, and api holds a pointer to
        // auth. Resetting a feed that a case never made, or has already reset, does nothing.
        bubble.reset();
        support.reset();
        royal.reset();
        frames.reset();
        realtime.reset();
        api.reset();
        auth.reset();
        StandInFixture::TearDown();
    }
    AppSettingsEndpoint& settings() { return AppSettingsEndpoint::of(standIn()); }
    RoyalFramesEndpoint& framesEndpoint() { return RoyalFramesEndpoint::of(standIn()); }

    // All four feeds started and settled: first value in, every channel joined, and the fetch
    // that follows the first join done.
    void startAll(const RetrySteps& retry = {})
    {
        // The three settings feeds read one endpoint but listen on separate channels, which is why
        // one settings change is later counted as three requests. The frames feed has its own
        // endpoint and channel. An empty retry list is passed on as it is; cases about failures
        // hand in short steps.
        bubble = makeBubbleStyleFeed(*api, *realtime, retry);
        support = makeSupportAppearanceFeed(*api, *realtime, retry);
        royal = makeRoyalNameStyleFeed(*api, *realtime, retry);
        frames = royalFramesStream(*api, *realtime, retry);
        bubble->start();
        support->start();
        royal->start();
        frames->start();
        // A value alone is not enough to go on: the fetch that follows the join may still be
        // running and would upset the counts a case takes next. Waiting for the joins and for
        // idle() as well leaves each feed with exactly two fetches started.
        ASSERT_TRUE(kv::test::waitUntil([&] {
            return bubble->hasValue() && support->hasValue() && royal->hasValue() && frames->hasValue() &&
                   standIn().realtime().isJoined(QStringLiteral("realtime:public:settings_global")) &&
                   standIn().realtime().isJoined(QStringLiteral("realtime:public:settings_global:support")) &&
                   standIn().realtime().isJoined(QStringLiteral("realtime:public:settings_global:royal")) &&
                   standIn().realtime().isJoined(QStringLiteral("realtime:public:royal_frames")) && idle();
        }));
    }
    // True when no feed is fetching and none has a change waiting. It dereferences all four feeds,
    // so it may be called only after startAll and not once a case has reset one of them.
    [[nodiscard]] bool idle() const
    {
        for (RealtimeFeed* f : {&bubble->events(), &support->events(), &royal->events(), &frames->events()}) {
            if (f->isFetching() || f->queued() > 0)
                return false;
        }
        return true;
    }
    // Gives back a copy of the settings with just the bubble radius replaced. toObject() returns a
    // copy of the nested object, so the edited one has to be inserted again or the change would be
    // lost.
    static QJsonObject withRadius(QJsonObject s, double radius)
    {
        QJsonObject b = s.value(QStringLiteral("messageBubble")).toObject();
        b.insert(QStringLiteral("radius"), radius);
        s.insert(QStringLiteral("messageBubble"), b);
        return s;
    }

    // Declared in the order they depend on each other, so the implicit destruction, which runs
    // backwards, would also take the feeds first and auth last.
    std::unique_ptr<backend::AuthClient> auth;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<backend::RealtimeClient> realtime;
    std::unique_ptr<Feed<BubbleStyleConfig>> bubble;
    std::unique_ptr<Feed<SupportAppearance>> support;
    std::unique_ptr<Feed<NameStyleConfig>> royal;
    std::unique_ptr<Feed<RoyalFrameMap>> frames;
};

TEST_F(StyleFeedsTest, FirstValuesComeFromTheSeed)
{
    startAll();
    // 14 differs from the built-in radius of 8, so this value can only have come from the server.
    EXPECT_DOUBLE_EQ(bubble->value().radius, 14);
    EXPECT_TRUE(bubble->value().shadow);
    EXPECT_EQ(royal->value().color, QColor(0xFF, 0xD5, 0x4F));
    EXPECT_EQ(support->value().shimmerMs, 7000);
    ASSERT_EQ(frames->value().size(), 4);
    const FrameDesign* gold = frames->value().find(QStringLiteral("gold"));
    ASSERT_NE(gold, nullptr);
    // The address starts with the server's own base, which shows that the layer carries a full
    // address rather than a bare path.
    EXPECT_TRUE(gold->layers().at(0).imageUrl.startsWith(baseUrl().toString() + QStringLiteral("/test-images/")));
    // The royal account's frame: a layer under the others (z -1) and a turned one.
    const FrameDesign* crown = frames->value().find(QStringLiteral("crown"));
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->layers().first().z, -1);
    EXPECT_DOUBLE_EQ(crown->layers().at(1).rotation, -30);  // z 1, between the others
    // A layer far to the left reaches far, but not to the side the name is on.
    const FrameDesign* banner = frames->value().find(QStringLiteral("banner"));
    ASSERT_NE(banner, nullptr);
    // The two reaches differ on purpose: extent() counts every side and gives 4, while
    // sideExtent() counts only the side of the name and stays at 1.15.
    EXPECT_DOUBLE_EQ(banner->extent(), 4);
    EXPECT_DOUBLE_EQ(banner->sideExtent(), 1.15);
}

TEST_F(StyleFeedsTest, OneTableChangeMakesEachSettingsFeedFetchOnceAndShowIt)
{
    startAll();
    const int before = settings().requests();
    const int fetchesBefore = bubble->events().fetchesStarted();
    QJsonObject next = withRadius(settings().settings(), 22);
    // Removing the member in the same update checks two things with one change: the bubble takes a
    // new value while the royal name loses its own.
    next.remove(QStringLiteral("royalName"));
    EXPECT_EQ(settings().update(next), 3);  // each of the three channels heard it
    // Three more requests, one for each settings feed. Waiting for idle() too makes sure the
    // answers have been applied before the values are read.
    ASSERT_TRUE(kv::test::waitUntil([&] { return settings().requests() == before + 3 && idle(); }));
    EXPECT_EQ(bubble->events().fetchesStarted(), fetchesBefore + 1);
    EXPECT_DOUBLE_EQ(bubble->value().radius, 22);
    EXPECT_EQ(royal->value(), NameStyleConfig{});  // member gone: the default style
    // The frames feed listens to another table, so its count stays at the two fetches from
    // startAll.
    EXPECT_EQ(framesEndpoint().requests(), 1 + 1);  // first fetch and the one after the join
}

TEST_F(StyleFeedsTest, ChangesDuringAFetchWaitTheirTurnAndNoneIsDropped)
{
    startAll();
    std::vector<double> seen;
    bubble->onChanged(realtime.get(), [&](const BubbleStyleConfig& c) { seen.push_back(c.radius); });
    // While stalled, the server keeps requests open instead of answering, which holds each
    // settings feed in the middle of a fetch.
    settings().setStalled(true);
    settings().update(withRadius(settings().settings(), 20));
    // Wait for the three requests to be held before changing anything more. Otherwise the next
    // changes could arrive before the fetch had begun, and the queue length checked below would
    // not be certain.
    ASSERT_TRUE(kv::test::waitUntil([&] { return settings().held() == 3; }));
    settings().update(withRadius(settings().settings(), 21));
    settings().update(withRadius(settings().settings(), 30));
    ASSERT_TRUE(kv::test::waitUntil([&] { return bubble->events().queued() == 2; }));
    EXPECT_EQ(settings().held(), 3);  // one fetch at a time per feed
    // The held fetch is answered with 30 already; the two queued ones follow, one after another.
    settings().setStalled(false);
    ASSERT_TRUE(kv::test::waitUntil([&] { return idle(); }));
    // Two fetches come from startAll and three from the changes to 20, 21 and 30. Changes are not
    // merged: each one gets its own fetch.
    EXPECT_EQ(bubble->events().fetchesStarted(), 2 + 3);
    // The answer is made when the stall ends, so 20 and 21 are never seen. The first answer moves
    // the radius from 14 to 30, and the two that follow bring 30 again and so raise no change.
    EXPECT_EQ(seen, std::vector<double>{30});  // equal re-fetches change nothing
    EXPECT_DOUBLE_EQ(bubble->value().radius, 30);
}

TEST_F(StyleFeedsTest, FrameLayerTableChangeReFetchesTheCatalogue)
{
    startAll();
    const int before = framesEndpoint().requests();
    // The change is reported for the layers table, not the frames table, yet the one frames
    // channel hears it. The row "only" is bad because its dx is text where a number is required.
    EXPECT_EQ(framesEndpoint().update(R"({"frames":[{"slug":"only","layers":[{"dx":"bad"}]},{"slug":"new"}]})",
                                      QStringLiteral("royal_frame_layers")),
              1);
    ASSERT_TRUE(kv::test::waitUntil([&] { return framesEndpoint().requests() == before + 1 && idle(); }));
    ASSERT_EQ(frames->value().size(), 1);  // the bad row is skipped, the rest stays
    EXPECT_NE(frames->value().find(QStringLiteral("new")), nullptr);
}

TEST_F(StyleFeedsTest, ADroppedSocketRejoinsFetchesAgainAndFollowsChanges)
{
    startAll();
    const int before = settings().requests();
    const int framesBefore = framesEndpoint().requests();
    const int joins = standIn().realtime().joinCount();
    standIn().realtime().dropConnections();
    // Four new joins, one per channel. The join count is compared instead of isJoined(), which
    // could still be true from before the drop.
    ASSERT_TRUE(kv::test::waitUntil([&] { return standIn().realtime().joinCount() == joins + 4 && idle(); }));
    // What changed while away was never reported: each feed fetched once on its rejoin.
    EXPECT_EQ(settings().requests(), before + 3);
    EXPECT_EQ(framesEndpoint().requests(), framesBefore + 1);
    settings().update(withRadius(settings().settings(), 5));
    ASSERT_TRUE(kv::test::waitUntil([&] { return bubble->value().radius == 5 && idle(); }));
    // Three requests from the rejoin plus three from the change to radius 5. The second three
    // prove that the new channels really deliver changes.
    EXPECT_EQ(settings().requests(), before + 6);
}

TEST_F(StyleFeedsTest, AFailedFetchKeepsTheLastValueLogsAndRetries)
{
    // Short steps keep the retries quick; the first failure is followed by a wait of 10 ms.
    startAll({10ms, 20ms});
    kv::test::LogCapture log;
    settings().setFailStatus(500);
    framesEndpoint().setFailStatus(500);
    settings().update(withRadius(settings().settings(), 3));
    ASSERT_TRUE(kv::test::waitUntil([&] { return bubble->events().retryPending(); }));
    // The server already holds 3, but the failed fetch leaves the seeded 14 on show.
    EXPECT_DOUBLE_EQ(bubble->value().radius, 14);
    EXPECT_GE(log.lines().filter(QStringLiteral("public:settings_global fetch failed")).size(), 1);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("appSettings: 500")).size() >= 1);
    // The server comes back: the retry (no new change needed) brings the new value.
    settings().setFailStatus(0);
    ASSERT_TRUE(kv::test::waitUntil([&] { return bubble->value().radius == 3; }));
    // A 500 on the frames is an empty catalogue, as the server means it, not a failure.
    framesEndpoint().update(R"({"frames":[]})");
    ASSERT_TRUE(kv::test::waitUntil([&] { return frames->value().isEmpty(); }));
    EXPECT_FALSE(frames->events().retryPending());
}

TEST_F(StyleFeedsTest, ABrokenFramesBodyKeepsTheLastCatalogue)
{
    startAll({10ms});
    // The spy is attached before the update so that the failure signal cannot slip by unseen.
    QSignalSpy failed(&frames->events(), &RealtimeFeed::fetchFailed);
    // Valid JSON, but "frames" is an object where a list belongs. Unlike a single bad row, which
    // is skipped, this fails the whole fetch and leaves the four frames in place.
    framesEndpoint().update(R"({"frames":{"slug":"x"}})");
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(frames->value().size(), 4);
    framesEndpoint().setBody(R"({"frames":[{"slug":"back"}]})");
    ASSERT_TRUE(kv::test::waitUntil([&] { return frames->value().size() == 1; }));
}

TEST_F(StyleFeedsTest, AFirstFetchThatFailsStillListensAndRetries)
{
    // The failure is set before the feed exists, so its very first fetch meets it. startAll cannot
    // be used here because it waits for every feed to have a value.
    settings().setFailStatus(500);
    bubble = makeBubbleStyleFeed(*api, *realtime, {10ms, 10ms});
    QSignalSpy failed(&bubble->events(), &RealtimeFeed::fetchFailed);
    bubble->start();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("Exception: appSettings: 500"));
    EXPECT_FALSE(bubble->hasValue());
    // Before the first success value() can still be read and gives the built-in look, so
    // hasValue() is what tells the two states apart.
    EXPECT_EQ(bubble->value(), BubbleStyleConfig{});
    // The channel is joined although no fetch has succeeded, so joining does not depend on a first
    // value.
    ASSERT_TRUE(kv::test::waitUntil(
        [&] { return standIn().realtime().isJoined(QStringLiteral("realtime:public:settings_global")); }));
    settings().setFailStatus(0);
    ASSERT_TRUE(kv::test::waitUntil([&] { return bubble->hasValue(); }));
    // 14 is the server's radius; the built-in one would be 8.
    EXPECT_DOUBLE_EQ(bubble->value().radius, 14);
}

TEST_F(StyleFeedsTest, AGoneFeedLeavesItsChannelAndDropsALateAnswer)
{
    startAll();
    QSignalSpy left(&standIn().realtime(), &kv::standin::RealtimeServer::left);
    settings().setStalled(true);
    settings().update(withRadius(settings().settings(), 9));
    ASSERT_TRUE(kv::test::waitUntil([&] { return settings().held() == 3; }));
    // The feed is destroyed while its request is still held, which is the moment this case is
    // about.
    bubble.reset();
    ASSERT_TRUE(left.wait(5000));
    EXPECT_EQ(left.first().first().toString(), QStringLiteral("realtime:public:settings_global"));
    settings().setStalled(false);  // the late answer reaches no one
    // The support feed serves as the clock: its held fetch, the third after the two from startAll,
    // ends only once the stall is lifted. idle() is no use here because it would dereference the
    // feed that is gone.
    ASSERT_TRUE(kv::test::waitUntil([&] { return support->events().fetchesStarted() == 3 && !support->events().isFetching(); }));
}

}  // namespace
