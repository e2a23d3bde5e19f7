#pragma once

#include <QString>

#include <optional>

namespace kv::cosmetics {

// What a player opens: a local file, or a packaged asset under ":/". A file wins.
struct EffectVideoSource {
    std::optional<QString> file;
    std::optional<QString> assetPath;
};

}  // namespace kv::cosmetics
