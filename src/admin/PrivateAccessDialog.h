#pragma once

#include "admin/AccessLevelPage.h"

namespace kv::admin {

// Who may send private messages in the room; ends with the saved level.
class PrivateAccessDialog final : public AccessLevelPage {
    Q_OBJECT
public:
    PrivateAccessDialog(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                     core::AppLang language);

protected:
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
};

}  // namespace kv::admin
