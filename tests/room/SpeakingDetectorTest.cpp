#include "room/sfu/media/SpeakingDetector.h"

#include <gtest/gtest.h>

using kv::room::sfu::media::SpeakingDetector;

namespace {

constexpr qint64 kMs = 1000;

TEST(SpeakingDetectorTest, StartsAtOnceAndEndsOnlyAfterAQuietSpell)
{
    SpeakingDetector d;
    EXPECT_FALSE(d.feed(-70.0, 0));
    EXPECT_TRUE(d.feed(-20.0, 50 * kMs));
    EXPECT_TRUE(d.speaking());
    // A short pause between words keeps the speaker speaking.
    EXPECT_FALSE(d.feed(-80.0, 100 * kMs));
    EXPECT_FALSE(d.feed(-80.0, 300 * kMs));
    EXPECT_FALSE(d.feed(-20.0, 350 * kMs));
    EXPECT_FALSE(d.feed(-80.0, 400 * kMs));
    EXPECT_FALSE(d.feed(-80.0, 700 * kMs));
    EXPECT_TRUE(d.feed(-80.0, 800 * kMs));
    EXPECT_FALSE(d.speaking());
}

TEST(SpeakingDetectorTest, LevelsBetweenTheTwoThresholdsChangeNothing)
{
    SpeakingDetector d;
    // Quiet murmur does not start speaking ...
    EXPECT_FALSE(d.feed(-50.0, 0));
    EXPECT_FALSE(d.speaking());
    EXPECT_TRUE(d.feed(-40.0, 10 * kMs));
    // ... and does not end it either, however long it lasts.
    for (qint64 t = 20; t < 2000; t += 50)
        EXPECT_FALSE(d.feed(-50.0, t * kMs));
    EXPECT_TRUE(d.speaking());
}

}  // namespace
