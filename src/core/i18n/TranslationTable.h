#pragma once

#include <cstddef>
#include <span>

namespace kv::core {

// One row of the table: the key and its texts in AppLang index order (ar, en, zh, fr).
struct TranslationRow {
    const char* key;
    const char* text[4];
};

// Every row, in table order. The data is constant; nothing is read or parsed at start.
[[nodiscard]] std::span<const TranslationRow> translationRows();

}  // namespace kv::core
