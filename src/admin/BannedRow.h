#pragma once

#include "admin/LogCard.h"

#include <QJsonObject>

namespace kv::core {
class Translator;
}

namespace kv::admin {

// One object of the banned list as a card, with its "unban" button when it has a uid.
struct BannedRow {
    QJsonObject row;

    [[nodiscard]] QString uid() const;
    [[nodiscard]] QString name() const;  // "name", else the uid
    [[nodiscard]] QString bannedByLine(const core::Translator& t) const;  // empty without either
    [[nodiscard]] LogCard card(const core::Translator& t) const;
};

}  // namespace kv::admin
