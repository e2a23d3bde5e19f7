#pragma once

#include "core/async/Scope.h"
#include "core/feeds/Feed.h"
#include "room/screen/RoleColors.h"

#include <chrono>
#include <memory>

namespace kv::core {
class ApiClient;
namespace backend {
class RealtimeClient;
}
}  // namespace kv::core

namespace kv::chat {

// The catalogue now, then again after every change of the table "role_colors" on the channel
// "public:role_colors", one fetch after another. A failed fetch keeps the last catalogue and
// is retried; an empty retry list keeps the feed's own back-off.
[[nodiscard]] std::unique_ptr<core::Feed<room::RoleColors>> roleColorsStream(
    core::ApiClient& api, core::backend::RealtimeClient& realtime,
    const QList<std::chrono::milliseconds>& retry = {});

// The app-wide role-colour feed; readers take value(), the empty catalogue until one came.
extern const core::Provider<core::Feed<room::RoleColors>> roleColorsProvider;

}  // namespace kv::chat
