#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace kv::admin {

// The room's role-PIN state as the server sent it; the empty map until loaded and whenever
// loading fails. Each flag counts only when exactly true. The client keeps no PIN and no
// count of tries: both live on the server.
struct RolePinState {
    QJsonObject map;

    [[nodiscard]] bool canSet() const { return flag("canSet"); }
    [[nodiscard]] bool isSet() const { return flag("isSet"); }
    [[nodiscard]] bool needsOld() const { return flag("needsOld"); }
    [[nodiscard]] bool exempt() const { return flag("exempt"); }

    // What a guarded removal does before anything is sent.
    enum class Guard { runWithoutPin, askPin, refuse };
    [[nodiscard]] Guard guard() const;
    // The message key of a refused guard.
    [[nodiscard]] const char* refusalKey() const
    {
        return canSet() ? "role_pin_not_set_master" : "role_pin_not_set";
    }

    friend bool operator==(const RolePinState&, const RolePinState&) = default;

private:
    [[nodiscard]] bool flag(const char* key) const { return map.value(QLatin1String(key)) == QJsonValue(true); }
};

}  // namespace kv::admin
