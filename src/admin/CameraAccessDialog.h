#pragma once

#include "admin/AccessLevelPage.h"

namespace kv::admin {

// Who may use a camera in the room; ends with the saved level.
class CameraAccessDialog final : public AccessLevelPage {
    Q_OBJECT
public:
    CameraAccessDialog(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                     core::AppLang language);

protected:
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
};

}  // namespace kv::admin
