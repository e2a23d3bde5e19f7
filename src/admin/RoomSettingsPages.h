#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/records/RoomSettings.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace kv::core {
class ApiClient;
class DiskImageCache;
}

namespace kv::admin {

// Opens one settings page over the window and gives what it saved, none when it was left.
// The room page's lists (the interim settings list, the management sheet) hand the result to
// the room page's setter.
class RoomSettingsPages final {
public:
    static QCoro::Task<std::optional<core::LockMode>> roomLock(QWidget& window, core::ApiClient& api, QString roomId,
                                                               core::LockMode current, core::AppLang language);
    // An accepted level goes to onAccessChanged at once; the page itself ends without a result.
    static QCoro::Task<> micSettings(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                                     core::AppLang language,
                                     std::function<void(const core::AccessLevel&)> onAccessChanged);
    static QCoro::Task<std::optional<QString>> background(QWidget& window, core::ApiClient& api, QString roomId,
                                                          QString current, core::DiskImageCache* pictures,
                                                          core::AppLang language);
    // Saved: the server's "value" (none when the answer had none, and the room keeps its
    // colours until the server's packet).
    static QCoro::Task<std::optional<std::optional<core::BarColors>>> barColors(
        QWidget& window, core::ApiClient& api, QString roomId, std::optional<core::BarColors> current,
        core::AppLang language);
    static QCoro::Task<std::optional<core::WelcomeMessage>> welcome(QWidget& window, core::ApiClient& api,
                                                                    QString roomId, core::WelcomeMessage current,
                                                                    core::AppLang language);
};

}  // namespace kv::admin
