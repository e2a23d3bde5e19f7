#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/records/RoomAccess.h"

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace kv::core {
class ApiClient;
}

namespace kv::room {
class RoomScreen;
}

namespace kv::admin {

// The room settings list of the options menu until the management sheet stands in its place:
// the settings pages built so far, each offered when my access allows its key; a page's saved
// result goes to the room page's setter.
class RoomSettingsMenu final {
public:
    struct Item {
        QString titleKey;
        QString permission;
    };
    // Every page the list knows, in order.
    [[nodiscard]] static const QList<Item>& items();
    // The pages this access is offered.
    [[nodiscard]] static QList<Item> itemsFor(const core::RoomAccess& access);

    // Opens the list over the window for the room page.
    static void open(QWidget& window, core::ApiClient& api, room::RoomScreen& screen, core::AppLang language);
    // Opens one page and hands its result to the room page.
    static QCoro::Task<> runPage(QWidget& window, core::ApiClient& api, room::RoomScreen& screen,
                                 core::AppLang language, QString titleKey);

private:
    // The lock, microphone, background, bar colours and welcome pages; false for another key.
    static QCoro::Task<bool> runMediaPage(QWidget& window, core::ApiClient& api, room::RoomScreen& screen,
                                          core::AppLang language, QString titleKey);
};

}  // namespace kv::admin
