// The room page's rocket actions: firing from the royal menu and the status read at start.
#include "room/screen/RoomScreen.h"

#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "room/screen/RocketReply.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoomScreenApi.h"

#include <QLoggingCategory>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRockets, "kv.room.rockets")
}

void RoomScreen::fireRocket()
{
    if (m_rocketBusy || m_rocketConfirmOpen || m_disposed)
        return;
    const core::Translator t = translator();
    m_rocketConfirmOpen = true;
    QPointer<RoomScreen> self(this);
    new RoomChoiceDialog(*rootWindow(),
                         {QStringLiteral("rocketConfirm"), std::nullopt, {},
                          QStringLiteral("🚀 ") + t.tr("rocket_confirm_title"), t.tr("rocket_confirm_body"),
                          {{t.tr("cancel"), {}, false}, {t.tr("rocket_fire"), QColor(0xE3, 0xA0, 0x11), true}}},
                         [self](int choice) {
                             if (!self)
                                 return;
                             self->m_rocketConfirmOpen = false;
                             if (choice == 1 && !self->m_disposed)
                                 core::spawn(self->fireConfirmedRocket());
                         });
}

QCoro::Task<> RoomScreen::fireConfirmedRocket()
{
    if (m_rocketBusy)
        co_return;
    QPointer<RoomScreen> self(this);
    m_rocketBusy = true;
    redraw();
    const QString roomId = m_roomId;
    std::optional<QString> shown;
    try {
        const QJsonObject reply = co_await RoomScreenApi(m_ctx.api).fireRocket(roomId);
        if (!self || self->m_disposed)
            co_return;
        const RocketReply::Fire fire = RocketReply::readFire(reply);
        if (fire.ok) {
            if (fire.rockets)
                self->m_rocketsLeft = *fire.rockets;
        } else {
            QString text = self->translator().tr(fire.messageKey);
            text.replace(QStringLiteral("{m}"), QString::number(fire.minutes));
            shown = text;
        }
    } catch (const std::exception& e) {
        if (!self || self->m_disposed)
            co_return;
        shown = QString::fromUtf8(e.what());
    }
    if (shown)
        core::showMessageDialog(self->rootWindow(), *shown, self->language());
    self->m_rocketBusy = false;
    self->redraw();
}

QCoro::Task<> RoomScreen::loadRocketStatus()
{
    QPointer<RoomScreen> self(this);
    const QString roomId = m_roomId;
    try {
        const QJsonObject reply = co_await RoomScreenApi(m_ctx.api).getRocketStatus(roomId);
        if (!self || self->m_disposed)
            co_return;
        const RocketReply::Status status = RocketReply::readStatus(reply);
        self->m_rocketsLeft = status.rockets;
        if (status.boostUntilMs && *status.boostUntilMs > self->m_ctx.sessionServices.scheduler.nowMs())
            self->startBoostCountdown(*status.boostUntilMs);
        self->redraw();
    } catch (const std::exception& e) {
        qCInfo(lcRockets) << "rocket status failed (ignored):" << e.what();
    }
}

}  // namespace kv::room
