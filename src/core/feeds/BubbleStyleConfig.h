#pragma once

#include <QColor>
#include <QJsonValue>

#include <optional>

namespace kv::core {

// The look of chat bubbles, set for everyone in the app settings ("messageBubble").
struct BubbleStyleConfig {
    // Limits of the server's numbers.
    static constexpr double kMinWidthPct = 20, kMaxWidthPct = 100;
    static constexpr double kMaxPadding = 32, kMaxRadius = 40, kMaxBorderWidth = 6;

    QColor color = QColor(0xFF, 0xFF, 0xFF);
    double maxWidthPct = 100;
    double paddingV = 4;
    double paddingH = 10;
    double radius = 8;
    std::optional<QColor> borderColor;
    double borderWidth = 0;
    bool shadow = false;

    // The member's value; anything but an object gives the built-in look. Never fails.
    [[nodiscard]] static BubbleStyleConfig fromJson(const QJsonValue& value);
    [[nodiscard]] bool drawsBorder() const { return borderColor.has_value() && borderWidth > 0; }

    friend bool operator==(const BubbleStyleConfig&, const BubbleStyleConfig&) = default;
};

}  // namespace kv::core
