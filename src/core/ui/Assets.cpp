#include "core/ui/Assets.h"

#include <QtGlobal>

static void initAssetsResource()
{
    Q_INIT_RESOURCE(assets);
    // The sounds and the rocket clip made at build time.
    Q_INIT_RESOURCE(effect_media);
    // The animated emoji made at build time.
    Q_INIT_RESOURCE(emoji_animations);
}

namespace kv::core {

void ensureAssets()
{
    static const bool done = (initAssetsResource(), true);
    (void)done;
}

}  // namespace kv::core
