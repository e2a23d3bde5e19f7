#pragma once

#include "admin/LogCard.h"

#include <QJsonObject>

namespace kv::core {
class Translator;
}
namespace kv::room {
class RoleColors;
}

namespace kv::admin {

// One object of the "modReports" list as a card: actor, action and target, the time, the
// detail. Every key may be missing.
struct ModReportRow {
    QJsonObject row;

    [[nodiscard]] QString actorName() const;
    [[nodiscard]] QString targetName() const;  // "target_name", else "target_uid", else empty
    [[nodiscard]] LogCard card(const core::Translator& t, const room::RoleColors& colors) const;
};

}  // namespace kv::admin
