#pragma once

#include <QString>

#include <optional>

namespace kv::profile {

// A picked picture as the API takes it: decoded (turned upright by its orientation tag), made
// at most maxWidth wide and encoded again, so nothing of the file but its pixels leaves the
// machine (no location or other metadata). PNG when the name ends in ".png" in any case, else
// JPEG at the quality; the data URL is labelled by what was encoded.
struct DataUrlImage {
    static constexpr int kProfileWidth = 1600;
    static constexpr int kProfileQuality = 85;
    static constexpr int kStoryWidth = 1280;
    static constexpr int kStoryQuality = 80;
    // Pictures needing more memory than this to decode are refused.
    static constexpr int kAllocationLimitMiB = 256;

    // None when the file cannot be read or does not decode as a picture.
    [[nodiscard]] static std::optional<QString> fromFile(const QString& path, int maxWidth, int quality);
};

}  // namespace kv::profile
