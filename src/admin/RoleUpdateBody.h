#pragma once

#include "admin/PermissionSet.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace kv::admin {

// The change of one role as the edit sheet sends it: "permissions" always, then "newName",
// "colorKey", "password" and "deviceLockEnabled", each only when it changed.
struct RoleUpdateBody {
    QString startName;
    QString startColor;
    bool startDeviceLock = false;
    QString nameField;
    QString passwordField;
    QString chosenColor;
    PermissionSet permissions;
    bool deviceLock = false;

    [[nodiscard]] nlohmann::ordered_json build() const;
};

}  // namespace kv::admin
