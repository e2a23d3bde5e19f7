#pragma once

#include <QColor>
#include <QJsonValue>

#include <optional>
#include <utility>

namespace kv::core {

// The royal name style, set for everyone in the app settings ("royalName").
struct NameStyleConfig {
    QColor color = QColor(0xFF, 0xFF, 0xFF);
    std::optional<std::pair<QColor, QColor>> gradient;
    bool shadow = true;
    QColor shadowColor = QColor(0, 0, 0);

    // The member's value; anything but an object gives the default style. Never fails.
    [[nodiscard]] static NameStyleConfig fromJson(const QJsonValue& value);

    friend bool operator==(const NameStyleConfig&, const NameStyleConfig&) = default;
};

}  // namespace kv::core
