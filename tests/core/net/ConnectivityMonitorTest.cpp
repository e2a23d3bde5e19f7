#include "support/FakeScheduler.h"
#include "support/ClosedPort.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "CannedAnswers.h"
#include "core/api/ApiClient.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/net/NetworkException.h"
#include "core/async/Spawn.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::ConnectionKind;
using kv::core::ConnectivityMonitor;
using kv::core::NetStatus;

// Stands for the system's notifications.
class FakeSource final : public kv::core::ConnectivitySource {
public:
    void report(const QList<ConnectionKind>& kinds) { publish(kinds); }
};

class ConnectivityMonitorTest : public kv::test::StandInFixture {
protected:
    ConnectivityMonitor& monitor(const QUrl& base, std::chrono::milliseconds probeLimit = 6s)
    {
        m_monitor = std::make_unique<ConnectivityMonitor>(
            ConnectivityMonitor::Options{base, probeLimit, scheduler});
        return *m_monitor;
    }
    void TearDown() override
    {
        m_monitor.reset();
        StandInFixture::TearDown();
    }
    // Lets queued work run (probe answers, queued resumes) until the condition holds.
    static bool settle(const std::function<bool()>& condition) { return kv::test::waitUntil(condition, 10s); }

    std::shared_ptr<kv::test::FakeScheduler> scheduler = std::make_shared<kv::test::FakeScheduler>();
    std::unique_ptr<ConnectivityMonitor> m_monitor;
};

TEST_F(ConnectivityMonitorTest, StartsOnlineAndProbesNothingOnItsOwn)
{
    auto& m = monitor(baseUrl());
    QCoreApplication::processEvents();
    EXPECT_EQ(m.status(), NetStatus::online);
    EXPECT_FALSE(m.dismissed());
    EXPECT_EQ(standIn().healthChecks(), 0);
    EXPECT_EQ(scheduler->pending(), 0);
}

TEST_F(ConnectivityMonitorTest, ProbeIsAHeadToHealthWithoutHeadersAndAnyStatusIsReachable)
{
    auto& m = monitor(baseUrl());
    m.onConnectivityChanged({ConnectionKind::none});
    ASSERT_EQ(m.status(), NetStatus::offline);
    kv::test::await(m.check(true));
    EXPECT_EQ(m.status(), NetStatus::online);
    EXPECT_EQ(standIn().healthChecks(), 1);
}

TEST_F(ConnectivityMonitorTest, SocketFailureWhileOnlineMakesOneSilentProbeThenGoesOfflineAndRetriesIn5s)
{
    const QUrl dead = kv::test::closedPortUrl();
    auto& m = monitor(dead);
    QList<NetStatus> seen;
    QObject::connect(&m, &ConnectivityMonitor::changed, [&] { seen.append(m.status()); });
    kv::core::ApiClient api(nullptr, &m, kv::core::ApiClient::Options{dead, 20s});
    EXPECT_THROW(kv::test::await(api.strict({kv::core::ApiClient::Verb::get, api.url({u"countries"}), false, {}, {}})),
                 kv::core::NetworkException);
    ASSERT_TRUE(settle([&] { return m.status() == NetStatus::offline; }));
    // A silent check never shows "checking".
    EXPECT_EQ(seen, QList<NetStatus>{NetStatus::offline});
    ASSERT_EQ(scheduler->armed().size(), 1u);
    EXPECT_EQ(scheduler->armed()[0], 5s);
    EXPECT_TRUE(m.showsOfflinePanel());
}

TEST_F(ConnectivityMonitorTest, AnyAnsweredRequestWhileOfflineIsOnlineAtOnceAndCancelsTheRetry)
{
    auto& m = monitor(baseUrl());
    m.onConnectivityChanged({ConnectionKind::none});
    ASSERT_TRUE(m.retryPending());
    standIn().canned().set("/canned/err", {500, "{}"});
    kv::core::ApiClient api(nullptr, &m, kv::core::ApiClient::Options{baseUrl(), 20s});
    EXPECT_FALSE(kv::test::await(api.yesNo({kv::core::ApiClient::Verb::get, api.url({u"canned", u"err"}), false, {}, {}})));
    EXPECT_EQ(m.status(), NetStatus::online);
    EXPECT_FALSE(m.retryPending());
    EXPECT_EQ(scheduler->pending(), 0);
    EXPECT_EQ(standIn().healthChecks(), 0);
}

TEST_F(ConnectivityMonitorTest, NoneGoesOfflineWithoutAProbeAndWifiThenMakesOneSilentProbe)
{
    FakeSource source;
    auto& m = monitor(baseUrl());
    m.startWatching(source);
    m.startWatching(source);  // subscribes once
    source.report({ConnectionKind::none});
    EXPECT_EQ(m.status(), NetStatus::offline);
    EXPECT_EQ(standIn().healthChecks(), 0);
    source.report({ConnectionKind::none});  // equal values are dropped
    source.report({ConnectionKind::wifi});
    ASSERT_TRUE(settle([&] { return m.status() == NetStatus::online; }));
    EXPECT_EQ(standIn().healthChecks(), 1);
    EXPECT_FALSE(m.retryPending());
}

TEST_F(ConnectivityMonitorTest, RetriesWait5Then10Then20ThenEvery30Seconds)
{
    auto& m = monitor(kv::test::closedPortUrl());
    m.onConnectivityChanged({ConnectionKind::none});
    for (int retry = 1; retry <= 5; ++retry) {
        ASSERT_TRUE(scheduler->fireNext());
        ASSERT_TRUE(settle([&] { return m.retryPending(); })) << "retry " << retry;
        EXPECT_EQ(m.failures(), retry);
    }
    EXPECT_EQ(scheduler->armed(), (std::vector<std::chrono::milliseconds>{5s, 10s, 20s, 30s, 30s, 30s}));
    EXPECT_EQ(m.status(), NetStatus::offline);
}

TEST_F(ConnectivityMonitorTest, DismissedPanelStaysAwayDuringRetriesAndComesBackAtTheNextLoss)
{
    auto& m = monitor(baseUrl(), 200ms);
    QSignalSpy changes(&m, &ConnectivityMonitor::changed);
    m.onConnectivityChanged({ConnectionKind::none});
    m.dismiss();
    EXPECT_EQ(changes.count(), 2);  // offline, then the dismissal
    EXPECT_FALSE(m.showsOfflinePanel());

    standIn().setSilent(true);  // the first retry fails
    ASSERT_TRUE(scheduler->fireNext());
    ASSERT_TRUE(settle([&] { return m.retryPending(); }));
    EXPECT_TRUE(m.dismissed());
    EXPECT_FALSE(m.showsOfflinePanel());

    standIn().setSilent(false);  // the second finds the host
    ASSERT_TRUE(scheduler->fireNext());
    ASSERT_TRUE(settle([&] { return m.status() == NetStatus::online; }));
    EXPECT_FALSE(m.dismissed());

    m.onConnectivityChanged({ConnectionKind::none});
    EXPECT_TRUE(m.showsOfflinePanel());
}

TEST_F(ConnectivityMonitorTest, UserCheckShowsCheckingAndIgnoresChecksWhileItRuns)
{
    standIn().setSilent(true);
    auto& m = monitor(baseUrl(), 300ms);
    m.onConnectivityChanged({ConnectionKind::none});
    m.dismiss();
    bool finished = false;
    // Named: a lambda coroutine's captures live in the lambda object.
    auto task = [&]() -> QCoro::Task<> {
        co_await m.check(true);
        finished = true;
    };
    kv::core::spawn(task());
    EXPECT_EQ(m.status(), NetStatus::checking);
    EXPECT_FALSE(m.dismissed());
    kv::test::await(m.check(true));  // returns at once
    EXPECT_EQ(m.status(), NetStatus::checking);
    ASSERT_TRUE(settle([&] { return finished; }));
    EXPECT_EQ(m.status(), NetStatus::offline);
    EXPECT_TRUE(m.showsOfflinePanel());
}

TEST_F(ConnectivityMonitorTest, ProbeThatStartedBeforeAnAnsweredRequestDecidesNothing)
{
    standIn().setSilent(true);
    auto& m = monitor(baseUrl(), 300ms);
    bool finished = false;
    // Named: a lambda coroutine's captures live in the lambda object.
    auto task = [&]() -> QCoro::Task<> {
        co_await m.check(false);  // will time out: unreachable
        finished = true;
    };
    kv::core::spawn(task());
    m.onRequestSucceeded();  // meanwhile a request got its answer
    ASSERT_TRUE(settle([&] { return finished; }));
    EXPECT_EQ(m.status(), NetStatus::online);
    EXPECT_FALSE(m.retryPending());
}

TEST_F(ConnectivityMonitorTest, OfOverlappingSilentChecksOnlyTheNewestDecides)
{
    // Probes go to "/canned/health", where each one is recorded as it arrives.
    standIn().canned().set("/canned/health", {200, ""});
    auto& m = monitor(QUrl(baseUrl().toString() + "/canned"), 300ms);
    m.onConnectivityChanged({ConnectionKind::none});
    standIn().setSilent(true);
    int finished = 0;
    auto run = [&]() -> QCoro::Task<> {
        co_await m.check(false);
        ++finished;
    };
    kv::core::spawn(run());  // the older one: swallowed, it times out
    ASSERT_TRUE(settle([&] { return standIn().canned().received().size() == 1; }));
    standIn().setSilent(false);
    kv::core::spawn(run());  // the newer one: answered at once
    ASSERT_TRUE(settle([&] { return finished == 2; }));
    EXPECT_EQ(m.status(), NetStatus::online);
    EXPECT_FALSE(m.retryPending());
}

TEST_F(ConnectivityMonitorTest, DisposingWhileAProbeRunsLeavesEverythingAsItWas)
{
    standIn().setSilent(true);
    auto& m = monitor(baseUrl());
    m.onConnectivityChanged({ConnectionKind::none});
    bool finished = false;
    // Named: a lambda coroutine's captures live in the lambda object.
    auto task = [&]() -> QCoro::Task<> {
        co_await m.check(true);
        finished = true;
    };
    kv::core::spawn(task());
    ASSERT_EQ(m.status(), NetStatus::checking);
    QSignalSpy changes(&m, &ConnectivityMonitor::changed);
    m.dispose();
    ASSERT_TRUE(settle([&] { return finished; }));
    EXPECT_EQ(m.status(), NetStatus::checking);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(m.retryPending());
    m.onRequestSucceeded();
    m.onConnectivityChanged({ConnectionKind::none});
    EXPECT_EQ(m.status(), NetStatus::checking);
}

}  // namespace
