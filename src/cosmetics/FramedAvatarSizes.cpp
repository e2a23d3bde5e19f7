/*
 * Derives avatar radii and the name inset from a frame design, with fixed values without one.
 */
#include "cosmetics/FramedAvatarSizes.h"

#include "core/feeds/FrameDesign.h"

#include <algorithm>

namespace kv::cosmetics {

double tileAvatarRadius(const core::FrameDesign* design)
{
    // Extent 1.3 gives 26; 1.8 would give 36 and stops at 32.
    return design ? std::clamp(design->extent() * 20, 20.0, 32.0) : 20.0;
}

double bubbleAvatarRadius(const core::FrameDesign* design)
{
    return design ? std::clamp(design->extent() * 18, 18.0, 26.0) : 18.0;
}

double bubbleNameInset(const core::FrameDesign* design) { return design ? design->nameInset() : 6.0; }

}  // namespace kv::cosmetics
