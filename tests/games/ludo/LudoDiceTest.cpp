/*
 * Tests the dice widget on a fake scheduler whose timers the test fires by hand, so no real time
 * passes in a spin. The inputs are an optional value, a roll counter and an enabled flag. A value
 * with a new counter starts a spin of six ticks, and a seventh firing settles on the value.
 */
#include "games/ludo/LudoDice.h"

#include "support/FakeScheduler.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::games;

namespace {

class LudoDiceTest : public ::testing::Test {
protected:
    // Declared before the dice so that it is destroyed after it: the dice cancels its pending
    // timer on the way out.
    kv::test::FakeScheduler scheduler;
    LudoDice dice{nullptr, &scheduler};
};

TEST_F(LudoDiceTest, WithoutAValueShowsThePlainDiceAndDoesNotRoll)
{
    dice.setInputs(std::nullopt, 1, false);
    EXPECT_FALSE(dice.shownFace().has_value());
    EXPECT_FALSE(dice.isRolling());
    EXPECT_EQ(scheduler.pending(), 0);
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    dice.grab().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/ludo-dice-unknown.png"));
}

TEST_F(LudoDiceTest, ARollSpinsSixTicksThenShowsTheValue)
{
    dice.setInputs(4, 1, false);
    EXPECT_EQ(scheduler.armed().back(), std::chrono::milliseconds(60));
    for (int tick = 1; tick <= 6; ++tick) {
        ASSERT_TRUE(scheduler.fireNext());
        EXPECT_TRUE(dice.isRolling());
        ASSERT_TRUE(dice.shownFace().has_value());
        EXPECT_GE(*dice.shownFace(), 1);
        EXPECT_LE(*dice.shownFace(), 6);
        // The tilt swings by tick parity: -0.18 on tick 1, 0.18 on tick 2, and back to 0 once
        // settled.
        EXPECT_DOUBLE_EQ(dice.tilt(), tick % 2 == 0 ? 0.18 : -0.18);
    }
    ASSERT_TRUE(scheduler.fireNext());
    EXPECT_FALSE(dice.isRolling());
    EXPECT_EQ(dice.shownFace(), 4);
    EXPECT_EQ(scheduler.pending(), 0);
    EXPECT_DOUBLE_EQ(dice.tilt(), 0.0);
}

TEST_F(LudoDiceTest, ASecondRollMidSpinRestartsFromTheFirstTick)
{
    dice.setInputs(6, 1, false);
    scheduler.fireNext();
    scheduler.fireNext();
    scheduler.fireNext();
    EXPECT_EQ(dice.ticks(), 3);
    dice.setInputs(2, 2, false);
    EXPECT_EQ(dice.ticks(), 0);
    // One timer, not two: the old spin's timer must be gone, or both spins would advance the
    // ticks.
    EXPECT_EQ(scheduler.pending(), 1);
    int fired = 0;
    while (scheduler.fireNext())
        ++fired;
    // Six ticks plus the settling one; the three ticks already spent do not count.
    EXPECT_EQ(fired, 7);
    EXPECT_EQ(dice.shownFace(), 2);
}

TEST_F(LudoDiceTest, SameCounterDoesNotRollAgain)
{
    dice.setInputs(3, 5, false);
    while (scheduler.fireNext()) {
    }
    // Only the enabled flag changes, so an update of that kind must not replay the roll.
    dice.setInputs(3, 5, true);
    EXPECT_EQ(scheduler.pending(), 0);
    EXPECT_EQ(dice.shownFace(), 3);
}

TEST_F(LudoDiceTest, TapsReachTheCallbackOnlyWhenEnabled)
{
    int taps = 0;
    dice.setOnTap([&] { ++taps; });
    dice.setInputs(5, 0, false);
    QTest::mouseClick(&dice, Qt::LeftButton, {}, dice.rect().center());
    EXPECT_EQ(taps, 0);
    dice.setInputs(5, 0, true);
    QTest::mouseClick(&dice, Qt::LeftButton, {}, dice.rect().center());
    EXPECT_EQ(taps, 1);
    dice.grab().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/ludo-dice-five-enabled.png"));
}

TEST_F(LudoDiceTest, ClosingTheDiceCancelsItsTimer)
{
    auto owned = std::make_unique<LudoDice>(nullptr, &scheduler);
    owned->setInputs(1, 1, false);
    const int before = scheduler.pending();
    owned.reset();
    EXPECT_EQ(scheduler.pending(), before - 1);
}

}  // namespace
