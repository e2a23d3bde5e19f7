#pragma once

#include "admin/RolePinState.h"
#include "admin/RoomRole.h"

#include <QColor>
#include <QString>

namespace kv::core {
class Translator;
}

namespace kv::admin {

class RoleColorChoices;

// What one role row shows: its badge, its subtitle and its trailing control.
struct RoleCardModel {
    enum class Trailing { none, removeMemberCode, removeRoyal, menu };

    QString title;
    QString subtitle;
    QColor badge;
    bool crown = false;
    Trailing trailing = Trailing::none;

    [[nodiscard]] static RoleCardModel of(const RoomRole& role, const RoleColorChoices& colors,
                                          const RolePinState& pin, const core::Translator& t);

    friend bool operator==(const RoleCardModel&, const RoleCardModel&) = default;
};

}  // namespace kv::admin
