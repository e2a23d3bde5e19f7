/*
 * Checks the wait that holds something back until a pending leave call has ended or a time limit
 * has passed, whichever comes first. ControlledLeave plays the leave call and ends on demand,
 * Waiting records when a wait has ended, and the fake scheduler fires the limit by hand, so only
 * the last test needs real time.
 */
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include "core/records/PendingLeave.h"
#include "core/async/QtScheduler.h"

#include <QElapsedTimer>
#include <QTest>

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using kv::core::PendingLeave;

// A leave call that ends when the test says so (or fails, when asked).
struct ControlledLeave {
    // Shared with the coroutine, whose own copy keeps the timer alive if this object goes first.
    std::shared_ptr<QTimer> timer = std::make_shared<QTimer>();
    ControlledLeave()
    {
        timer->setSingleShot(true);
        // QCoro returns at once when it awaits an inactive timer, so the timer must already run
        // before call().
        timer->start(std::chrono::hours(1));
    }
    QCoro::Task<> call(bool fail = false)
    {
        // The timer and flag are parameters, not captures: parameters are copied into the
        // coroutine frame, while captures would die with the temporary lambda.
        return [](std::shared_ptr<QTimer> t, bool f) -> QCoro::Task<> {
            co_await *t;
            if (f)
                throw std::runtime_error("leave: 500");
        }(timer, fail);
    }
    // Fires on the next pass of the event loop, so nothing has ended yet when this returns.
    void finish() { timer->start(0); }
};

// Starts a wait and tells when it ended.
struct Waiting {
    // Must be declared before task. The coroutine starts running in the constructor and may set
    // this at once; a later initialiser would reset it to false.
    bool done = false;
    QCoro::Task<> task;
    Waiting(PendingLeave& leave, kv::core::Scheduler& s)
        : task([](PendingLeave& l, kv::core::Scheduler& sch, bool& d) -> QCoro::Task<> {
              co_await l.wait(sch);
              d = true;
          }(leave, s, done))
    {
    }
};

TEST(PendingLeave, WithoutALeaveTheWaitEndsAtOnce)
{
    PendingLeave leave;
    kv::test::FakeScheduler fake;
    Waiting w(leave, fake);
    EXPECT_TRUE(w.done);
    EXPECT_TRUE(fake.armed().empty());
}

TEST(PendingLeave, ALeaveThatTakesLongerEndsTheWaitAfterFourSeconds)
{
    PendingLeave leave;
    ControlledLeave call;
    leave.set(call.call());
    kv::test::FakeScheduler fake;
    Waiting w(leave, fake);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.done);
    EXPECT_EQ(fake.armed(), (std::vector<std::chrono::milliseconds>{4000ms}));
    ASSERT_TRUE(fake.fireNext());
    EXPECT_TRUE(w.done);
    // The limit ends only the wait; the leave itself goes on.
    EXPECT_TRUE(leave.isPending());
    // The late end of the leave wakes nobody twice and clears the handle.
    call.finish();
    ASSERT_TRUE(kv::test::waitUntil([&] { return !leave.isPending(); }));
}

TEST(PendingLeave, ALeaveThatEndsFirstEndsTheWaitAndDropsTheLimit)
{
    PendingLeave leave;
    ControlledLeave call;
    leave.set(call.call(true));  // a failed leave counts as ended
    kv::test::FakeScheduler fake;
    Waiting w(leave, fake);
    EXPECT_EQ(fake.pending(), 1);
    call.finish();
    ASSERT_TRUE(kv::test::waitUntil([&] { return w.done; }));
    EXPECT_EQ(fake.pending(), 0);
    EXPECT_FALSE(leave.isPending());
    Waiting again(leave, fake);
    EXPECT_TRUE(again.done);
}

TEST(PendingLeave, AnOlderLeaveEndingDoesNotClearANewerOne)
{
    PendingLeave leave;
    ControlledLeave first;
    ControlledLeave second;
    leave.set(first.call());
    leave.set(second.call());
    first.finish();
    // Gives the first leave's end time to be handled, which must not clear the second.
    QTest::qWait(20);
    EXPECT_TRUE(leave.isPending());
    second.finish();
    ASSERT_TRUE(kv::test::waitUntil([&] { return !leave.isPending(); }));
}

TEST(PendingLeave, RealTimerEndsTheWait)
{
    PendingLeave leave;
    ControlledLeave call;
    leave.set(call.call());
    kv::core::QtScheduler qt;
    QElapsedTimer clock;
    clock.start();
    kv::test::await(leave.wait(qt, 50ms));
    // Five milliseconds of slack, as a timer may fire slightly early.
    EXPECT_GE(clock.elapsed(), 45);
    call.finish();
    ASSERT_TRUE(kv::test::waitUntil([&] { return !leave.isPending(); }));
}

}  // namespace
