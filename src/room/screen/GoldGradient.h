#pragma once

#include <QLinearGradient>
#include <QRectF>

namespace kv::room {

// The gold of the product mark: top to bottom #F7DE8B, #E3A011, #B57A0A, clamped.
[[nodiscard]] QLinearGradient goldGradientShader(const QRectF& bounds);

}  // namespace kv::room
