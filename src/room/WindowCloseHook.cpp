#include "room/WindowCloseHook.h"

#include "core/async/TimeLimit.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcExit, "kv.room.exit")

QCoro::Task<> leaveAndNotify(QPointer<RoomSessionController> session, core::PendingLeave& pendingLeave,
                             core::Scheduler& scheduler, std::chrono::milliseconds limit)
{
    if (session)
        co_await session->leave();
    // The process ends right after: the leave call must have gone out by then.
    co_await pendingLeave.wait(scheduler, limit);
}
}  // namespace

QCoro::Task<> onWindowCloseInRoom(core::Scheduler& scheduler, core::PendingLeave& pendingLeave,
                                  std::chrono::milliseconds limit)
{
    QPointer<RoomSessionController> session = RoomSessionController::current();
    if (!session)
        co_return;
    qCInfo(lcExit).noquote() << "[exit] window closing inside a room → leave()";
    try {
        (void)co_await core::finishedWithin(leaveAndNotify(session, pendingLeave, scheduler, limit), scheduler, limit);
    } catch (...) {
        // Closing goes on whatever the leave did.
    }
}

}  // namespace kv::room
