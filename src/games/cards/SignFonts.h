#pragma once

#include <QFont>

namespace kv::games {

enum class SignKind { text, emoji };

// A font of the given pixel size and weight that holds the character. Text signs (suits) take
// the app's font when it holds them, else DejaVu Sans; emoji take Noto Color Emoji first. Looked
// up once per character.
[[nodiscard]] QFont fontHolding(char32_t ucs4, qreal pixelSize, QFont::Weight weight, SignKind kind = SignKind::text);

}  // namespace kv::games
