#pragma once

#include "core/feeds/SupportAppearance.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kv::cosmetics {

// What a member's styled name is drawn from; the caller decides the standing.
struct StyledNameParams {
    enum class Look { supportShimmer, royal, plain };

    // The name's own text style in the royal and plain looks (the shimmer sets its own).
    struct TextStyle {
        QColor color;
        int weight = 600;  // CSS-like: 600 semi-bold, 800 extra-bold
        std::optional<QColor> shadowColor;
        double shadowDy = 0;
        double shadowBlur = 0;
        friend bool operator==(const TextStyle&, const TextStyle&) = default;
    };

    QString name;
    bool isRoyal = false;
    QColor nameColor = QColor(0xFF, 0xFF, 0xFF);  // the role colour; tiles pass black without one
    bool isSupport = false;
    bool hasRoleColor = false;  // the colour key is set and is not "royal"
    core::SupportAppearance appearance;
    double fontSize = 15;  // 18 on participant tiles, 15 on chat lines

    // Royal wins over support; everybody else is plain.
    [[nodiscard]] Look look() const
    {
        if (isRoyal)
            return Look::royal;
        return isSupport ? Look::supportShimmer : Look::plain;
    }
    [[nodiscard]] TextStyle textStyle() const
    {
        if (look() == Look::royal && !hasRoleColor)
            return {QColor(0xFF, 0xFF, 0xFF), 800, QColor::fromRgba(0xB3000000), 1.4, 2.5};
        return {nameColor, 600, std::nullopt, 0, 0};
    }

    friend bool operator==(const StyledNameParams&, const StyledNameParams&) = default;
};

}  // namespace kv::cosmetics
