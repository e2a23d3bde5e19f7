/*
 * Checks which room notices count as new and how long the banner shows them. Notices go into the
 * center, which drops blank texts and quick repeats of a key and raises its sequence for each
 * accepted one; the banner shows the center's text or the page's own. A fake scheduler supplies
 * the time and fires the delays, so no test really waits.
 */
#include "core/ui/RoomNoticeBanner.h"
#include "core/ui/RoomNoticeCenter.h"
#include "support/FakeScheduler.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::RoomNoticeCenter;

struct Call {
    qint64 atMs;
    const char* text;
    const char* key;  // nullptr: none
};
struct DedupCase {
    std::vector<Call> calls;
    // The number of accepted notices, as the center starts at 0.
    int sequence;
};
class NoticeDedup : public ::testing::TestWithParam<DedupCase> {};
TEST_P(NoticeDedup, TheSameKeyWithinTwoSecondsOfTheAcceptedOneCountsOnce)
{
    auto scheduler = std::make_shared<kv::test::FakeScheduler>();
    RoomNoticeCenter center(scheduler);
    const qint64 start = scheduler->nowMs();
    for (const Call& c : GetParam().calls) {
        // setNowMs() takes an absolute time, so the offsets are added to the start time.
        scheduler->setNowMs(start + c.atMs);
        center.show(QString::fromUtf8(c.text),
                    c.key ? std::optional<QString>(QString::fromUtf8(c.key)) : std::nullopt);
    }
    EXPECT_EQ(center.sequence(), GetParam().sequence);
}
// The window runs from the accepted notice, not from the last attempt: with calls at 0, 1500 and
// 2000 the second is dropped, yet the third counts, as 2000 is no longer within the window. Only
// the latest key is remembered, so another key in between lets the first one in again after 200
// ms. An empty key acts like none, and neither is ever deduplicated.
INSTANTIATE_TEST_SUITE_P(
    Table, NoticeDedup,
    ::testing::Values(DedupCase{{{0, "a", "Sara"}, {1500, "a", "Sara"}}, 1},
                      DedupCase{{{0, "a", "Sara"}, {1500, "a", "Sara"}, {2000, "a", "Sara"}}, 2},
                      DedupCase{{{0, "a", "Sara"}, {100, "b", "Omar"}, {200, "a", "Sara"}}, 3},
                      DedupCase{{{0, "a", nullptr}, {1, "a", nullptr}}, 2},
                      DedupCase{{{0, "   ", "k"}, {1, "", nullptr}}, 0},
                      DedupCase{{{0, "a", ""}, {1, "a", ""}}, 2}));

TEST(RoomNoticeBannerTest, ShowsTheCentresNoticeForThreeSecondsThenClearsIt)
{
    auto scheduler = std::make_shared<kv::test::FakeScheduler>();
    RoomNoticeCenter center(scheduler);
    center.show(QStringLiteral("🚀 notice"));
    kv::core::RoomNoticeBanner banner(center);  // a notice still set shows at once
    EXPECT_EQ(banner.shownText(), QStringLiteral("🚀 notice"));
    // The assertion also proves that a delay of exactly 3000 ms was pending.
    ASSERT_TRUE(scheduler->fireDelay(3000ms));
    EXPECT_FALSE(banner.shownText());
    EXPECT_FALSE(center.text());
    // The page's own text with a raised token; the centre's text is cleared 3 s later all the same.
    center.show(QStringLiteral("room"));
    banner.setPageNotice(QStringLiteral("page"), 1);
    EXPECT_EQ(banner.shownText(), QStringLiteral("page"));
    banner.setPageNotice(QStringLiteral("page"), 1);  // same token: nothing new
    ASSERT_TRUE(scheduler->fireDelay(3000ms));
    EXPECT_FALSE(center.text());
}

}  // namespace
