/*
 * Builds the default settings once, on first use, and shares them by reference.
 */
#include "core/settings/AppSettings.h"

namespace kv::core {

const AppSettings& AppSettings::defaults()
{
    static const AppSettings d{};
    return d;
}

}  // namespace kv::core
