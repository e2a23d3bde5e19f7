/*
 * Gives the shared access-level page the private-message texts and saves the picked level through
 * RoomSettingsApi.
 */
#include "admin/PrivateAccessDialog.h"

#include "admin/RoomSettingsApi.h"

namespace kv::admin {

PrivateAccessDialog::PrivateAccessDialog(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                                   core::AppLang language)
    : AccessLevelPage(window, api, std::move(roomId), std::move(current), language,
                      {"pm_access_title", "pm_access_hint", "pm_access_everyone", "pm_access_moderators",
                       "pm_access_none"})
{
}

QCoro::Task<QJsonObject> PrivateAccessDialog::sendSave(core::ApiClient& api)
{
    QString roomId = this->roomId();
    QString level = selected();
    // The temporary RoomSettingsApi lives until the awaited call ends, since co_await keeps the
    // temporaries of its full expression.
    co_return co_await RoomSettingsApi(api).setPrivateAccess(std::move(roomId), std::move(level));
}

}  // namespace kv::admin
