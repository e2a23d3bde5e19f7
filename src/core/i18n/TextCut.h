#pragma once

#include <QString>

namespace kv::core {

// The text cut to at most maxUnits UTF-16 units, never between the two halves of a surrogate
// pair: an emoji that would straddle the limit is left out whole. Chat texts are cut here,
// both when sent and when received.
[[nodiscard]] QString cutToUnits(const QString& text, qsizetype maxUnits);

}  // namespace kv::core
