#include "games/war_drums/BoardCellFace.h"

namespace kv::games {

namespace {
constexpr int kFaces = 42;
constexpr int kNumbers = 24;
const char* const kEmoji[kFaces - kNumbers] = {"🚩", "✉️", "🚗", "🍔", "☎️", "🎵", "🐎", "⚽", "📚",
                                                "👜", "❤️", "🍎", "☂️", "☕", "⏰", "📷", "🦋", "🐪"};
}  // namespace

BoardCellFace BoardCellFace::forCell(int n)
{
    // In 64 bits, so n - 1 of the smallest int does not wrap.
    const long long index = ((static_cast<long long>(n) - 1) % kFaces + kFaces) % kFaces;
    if (index < kNumbers)
        return BoardCellFace{int(index) + 1, {}};
    return BoardCellFace{std::nullopt, QString::fromUtf8(kEmoji[index - kNumbers])};
}

}  // namespace kv::games
