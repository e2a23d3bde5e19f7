// The room page's rocket status, read when the page opens.
#include "room/screen/RoomScreen.h"

#include "room/screen/RocketReply.h"
#include "room/screen/RoomScreenApi.h"

#include <QLoggingCategory>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRockets, "kv.room.rockets")
}

// A failure is only logged and leaves m_rocketsLeft and the countdown as they were.
QCoro::Task<> RoomScreen::loadRocketStatus()
{
    QPointer<RoomScreen> self(this);
    const QString roomId = m_roomId;
    try {
        const QJsonObject reply = co_await RoomScreenApi(m_ctx.api).getRocketStatus(roomId);
        // The page may have gone during the request; from here on it is reached only through self.
        if (!self || self->m_disposed)
            co_return;
        const RocketReply::Status status = RocketReply::readStatus(reply);
        self->m_rocketsLeft = status.rockets;
        // Only a boost still running starts a countdown: with now at 1000, an end at 6000 starts
        // one, an end at 1000 does not.
        if (status.boostUntilMs && *status.boostUntilMs > self->m_ctx.sessionServices.scheduler.nowMs())
            self->startBoostCountdown(*status.boostUntilMs);
        self->redraw();
    } catch (const std::exception& e) {
        qCInfo(lcRockets) << "rocket status failed (ignored):" << e.what();
    }
}

}  // namespace kv::room
