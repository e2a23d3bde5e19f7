#include "admin/ModerationReportsScreen.h"

#include "admin/LogPageFlows.h"
#include "admin/ModReportRow.h"
#include "admin/RoomLogsApi.h"
#include "admin/StaffConfirm.h"
#include "core/async/Spawn.h"

#include <QPointer>

namespace kv::admin {

ModerationReportsScreen::ModerationReportsScreen(QWidget& window, core::ApiClient& api, QString roomId, bool canClear,
                                                 room::RoleColors colors, core::AppLang language)
    : ListPage(window, api, std::move(roomId), language, "mod_reports", "no_logs"), m_canClear(canClear),
      m_colors(std::move(colors))
{
    setObjectName(QStringLiteral("moderationReportsScreen"));
    setActionLabel(translator().tr("clear_log"), QStringLiteral("🗑"));
}

ModerationReportsScreen* ModerationReportsScreen::open(QWidget& window, core::ApiClient& api, QString roomId,
                                                       bool canClear, room::RoleColors colors, core::AppLang language)
{
    auto* page = new ModerationReportsScreen(window, api, std::move(roomId), canClear, std::move(colors), language);
    page->QWidget::show();
    page->raise();
    page->reload();
    return page;
}

QCoro::Task<QList<QJsonObject>> ModerationReportsScreen::fetch(core::ApiClient& api)
{
    const QString room = roomId();
    const QJsonObject answer = co_await RoomLogsApi(api).roomLogs(room);
    co_return log_pages::objectsOf(answer, QStringLiteral("modReports"));
}

LogCard ModerationReportsScreen::present(const QJsonObject& row) const
{
    return ModReportRow{row}.card(translator(), m_colors);
}

void ModerationReportsScreen::clearLog()
{
    if (!m_canClear)
        return;
    QPointer<ModerationReportsScreen> self(this);
    askStaffConfirm(this, language(), "clear_log", "clear_log_confirm", "delete", staff_colors::kRed,
                    [self](bool yes) {
                        if (yes && self)
                            core::spawn(log_pages::clearAndReload(self, self->api(), self->roomId(),
                                                                  QStringLiteral("mod_reports")));
                    });
}

}  // namespace kv::admin
