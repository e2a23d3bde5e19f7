#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::admin {

// One row of a room's role list, kept as the server sent it. A row may be a member-code row
// ("color_key" "orange") and a royal row at once; flags count only when exactly true.
struct RoomRole {
    QJsonObject row;

    enum class Kind { memberCode, royal, plain };

    [[nodiscard]] QString name() const { return row.value(QLatin1String("name")).toString(); }
    [[nodiscard]] QString colorKey() const { return row.value(QLatin1String("color_key")).toString(); }
    [[nodiscard]] bool isMemberCode() const { return colorKey() == QLatin1String("orange"); }
    [[nodiscard]] bool isRoyal() const { return row.value(QLatin1String("is_royal_mod")) == QJsonValue(true); }
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool deviceLocked() const
    {
        return row.value(QLatin1String("device_lock_enabled")) == QJsonValue(true);
    }
    // The row's own keys; none when null or missing (the colour's defaults then).
    [[nodiscard]] std::optional<QStringList> permissions() const;
    // The row's action follows the member-code rule first, its subtitle the royal rule.
    [[nodiscard]] Kind actionKind() const;

    // The rows of a decoded list answer: none unless it is a list of objects.
    [[nodiscard]] static std::optional<QList<RoomRole>> listOf(const QJsonValue& decoded);

    friend bool operator==(const RoomRole&, const RoomRole&) = default;
};

}  // namespace kv::admin
