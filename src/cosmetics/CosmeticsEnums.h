/*
 * Lists the app sounds with their texts in the same order; privateMsg's text is "private".
 */
#pragma once

#include "core/i18n/EnumText.h"

namespace kv::cosmetics {

enum class AppSound { join, leave, micTake, privateMsg, speaker };

}  // namespace kv::cosmetics

KV_ENUM_INFO(kv::cosmetics, AppSound, "join", "leave", "micTake", "private", "speaker");
