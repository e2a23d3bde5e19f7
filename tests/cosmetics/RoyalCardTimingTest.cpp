/*
 * Pins down the card's timing as pure functions of elapsed time and total duration, with no widget
 * or clock. The duration is worked out first from the optional entry time, then passed to slide
 * and fade.
 */
#include "cosmetics/RoyalCardTiming.h"

#include <gtest/gtest.h>

namespace kv::cosmetics {
namespace {

using std::chrono::milliseconds;

struct DurationCase {
    std::optional<int> entryMs;
    int expected;
};

class RoyalCardDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(RoyalCardDurationTest, HasAFloorAndNoCeiling)
{
    EXPECT_EQ(RoyalCardTiming::duration(GetParam().entryMs), milliseconds(GetParam().expected));
}

// No entry time gives 5000 ms, while an explicit 0 counts as a time and is raised to the 1400
// floor. 1399 and 1400 sit on either side of that edge.
INSTANTIATE_TEST_SUITE_P(Edges, RoyalCardDurationTest,
                         ::testing::Values(DurationCase{std::nullopt, 5000}, DurationCase{0, 1400},
                                           DurationCase{1399, 1400}, DurationCase{1400, 1400},
                                           DurationCase{4200, 4200}, DurationCase{60000, 60000}));

// Slide runs from 1 (off to the right) through 0 (at rest) to -1 (off to the left); fade is the
// opacity from 0 to 1.
struct MotionCase {
    int t;
    double slide;
    double fade;
};

class RoyalCardMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(RoyalCardMotionTest, ComesInFromTheRightRestsAndLeavesLeft)
{
    const milliseconds d(4200);
    EXPECT_NEAR(RoyalCardTiming::slide(milliseconds(GetParam().t), d), GetParam().slide, 1e-3) << GetParam().t;
    EXPECT_NEAR(RoyalCardTiming::fade(milliseconds(GetParam().t), d), GetParam().fade, 1e-3) << GetParam().t;
}

// The rest lasts from 450 to 4200 - 450 = 3750. At 9000, past the end, the final values hold.
INSTANTIATE_TEST_SUITE_P(Entry4200, RoyalCardMotionTest,
                         ::testing::Values(MotionCase{0, 1.0, 0.0}, MotionCase{450, 0.0, 1.0},
                                           MotionCase{2000, 0.0, 1.0}, MotionCase{3750, 0.0, 1.0},
                                           MotionCase{4200, -1.0, 0.0},
                                           MotionCase{9000, -1.0, 0.0}));

TEST(RoyalCardTimingTest, TheShortestCardStillSlidesBothWays)
{
    // 500 is raised to 1400, which leaves a rest from 450 to 950. So 200 is on the way in, 700 at
    // rest and 1200 on the way out.
    const milliseconds d = RoyalCardTiming::duration(500);
    EXPECT_GT(RoyalCardTiming::slide(milliseconds(200), d), 0.0);
    EXPECT_EQ(RoyalCardTiming::slide(milliseconds(700), d), 0.0);
    EXPECT_LT(RoyalCardTiming::slide(milliseconds(1200), d), 0.0);
    EXPECT_NEAR(RoyalCardTiming::fade(milliseconds(124), d), 0.5, 0.01);
}

}  // namespace
}  // namespace kv::cosmetics
