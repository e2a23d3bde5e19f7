#include "admin/CameraAccessDialog.h"

#include "admin/RoomSettingsApi.h"

namespace kv::admin {

CameraAccessDialog::CameraAccessDialog(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                                   core::AppLang language)
    : AccessLevelPage(window, api, std::move(roomId), std::move(current), language,
                      {"cam_access_title", "cam_access_hint", "cam_access_everyone", "cam_access_moderators",
                       "cam_access_none"})
{
}

QCoro::Task<QJsonObject> CameraAccessDialog::sendSave(core::ApiClient& api)
{
    QString roomId = this->roomId();
    QString level = selected();
    co_return co_await RoomSettingsApi(api).setCameraAccess(std::move(roomId), std::move(level));
}

}  // namespace kv::admin
