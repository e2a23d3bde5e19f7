#pragma once

#include "admin/LogCard.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace kv::core {
class Translator;
}

namespace kv::admin {

// One "leave" object of the "exitLog" list as a card.
struct ExitLogRow {
    QJsonObject row;

    [[nodiscard]] static bool isLeave(const QJsonObject& row);
    [[nodiscard]] QString uid() const;
    [[nodiscard]] QString name() const;  // "name", else the uid
    [[nodiscard]] QString ip() const;
    // Not empty, not mine, not banned from this page already.
    [[nodiscard]] bool actionable(const std::optional<QString>& myUid, const QSet<QString>& bannedHere) const;
    [[nodiscard]] LogCard card(const core::Translator& t, const std::optional<QString>& myUid,
                               const QSet<QString>& bannedHere) const;
};

}  // namespace kv::admin
