#pragma once

#include "admin/SelfPasswordChange.h"
#include "core/i18n/Translator.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The own-password change: the dialog, the call for the open room, then "self_pw_done" or
// the reason's message while the page is still shown. A cancelled dialog sends nothing. Only
// "ok" exactly true is success. It never fails its caller.
class SelfPasswordFlow final : public QObject {
    Q_OBJECT
public:
    static QCoro::Task<> run(QWidget* window, core::ApiClient& api, QString roomId, core::Translator t,
                             std::function<bool()> stillShown);

Q_SIGNALS:
    void answered();

private:
    bool m_done = false;
    std::optional<SelfPasswordChange> m_change;
};

}  // namespace kv::admin
