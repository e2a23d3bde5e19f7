#include "core/ui/Assets.h"

#include <QtGlobal>

static void initAssetsResource() { Q_INIT_RESOURCE(assets); }

namespace kv::core {

void ensureAssets()
{
    static const bool done = (initAssetsResource(), true);
    (void)done;
}

}  // namespace kv::core
