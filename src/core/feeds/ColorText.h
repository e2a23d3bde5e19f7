#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kv::core {

// "#RRGGBB" (exactly seven characters) as an opaque colour; anything else gives none.
[[nodiscard]] std::optional<QColor> parseHexColor(const std::optional<QString>& text);
// "#" and six upper-case hexadecimal digits; alpha dropped.
[[nodiscard]] QString colorToHex(const QColor& color);

}  // namespace kv::core
