#pragma once

#include <QString>

namespace kv::cosmetics {

// The cache file of an entry video URL: "e_" + a 31-bit hash of its UTF-16 code units in base 36
// + ".mp4"; the same on every run and machine.
[[nodiscard]] QString entryCacheFileName(const QString& url);

}  // namespace kv::cosmetics
