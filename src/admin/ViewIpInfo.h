#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace kv::admin {

struct ModerationAnswer;

// What the view-IP answer says of a member. Every text is outside text.
struct ViewIpInfo {
    std::optional<QString> ip;  // trimmed
    QString name;
    std::optional<QString> country;  // trimmed
    std::optional<QString> flag;     // trimmed

    [[nodiscard]] bool hasIp() const { return ip && !ip->isEmpty(); }

    // The values of a successful answer; texts of another type count as absent.
    [[nodiscard]] static ViewIpInfo fromJson(const QJsonObject& answer);
    // A success gives the values; any other answer the raw text to show after "action_failed: "
    // (its "reason", the empty text when there is none).
    [[nodiscard]] static std::variant<ViewIpInfo, QString> read(const ModerationAnswer& answer);
};

}  // namespace kv::admin
