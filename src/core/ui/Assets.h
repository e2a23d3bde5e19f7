#pragma once

namespace kv::core {

// Registers the shipped pictures and fonts (":/fonts/...", ":/brand/..."). The resource
// file lives in a static library, where nothing else would pull it in. Safe to call often.
void ensureAssets();

}  // namespace kv::core
