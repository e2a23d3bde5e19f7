#pragma once

#include "admin/RoomManagementSheet.h"
#include "room/screen/RoleColors.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The openers of the management page's staff pages: "mod_reports", "exit_log", "banned_list",
// "room_backup_title" and "room_stats". Each opens its page over the call's window and ends at
// once, with no result; the page lives on until it is left.
struct StaffPageOpeners {
    core::ApiClient& api;
    core::AppLang language;
    std::function<room::RoleColors()> roleColors;  // the latest catalogue, read at opening
    std::function<std::optional<QString>()> myUid;

    [[nodiscard]] QHash<QString, RoomManagementSheet::PageOpener> openers() const;
};

}  // namespace kv::admin
