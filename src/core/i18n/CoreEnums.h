#pragma once

#include "core/i18n/EnumText.h"

namespace kv::core {

enum class AppLang { ar, en, zh, fr };
enum class PrivatePolicy { everyone, moderators, none };
enum class NetStatus { online, offline, checking };
enum class ThemeMode { light, dark };

}  // namespace kv::core

KV_ENUM_INFO(kv::core, AppLang, "ar", "en", "zh", "fr");
KV_ENUM_INFO(kv::core, PrivatePolicy, "everyone", "moderators", "none");
KV_ENUM_INFO(kv::core, NetStatus, "online", "offline", "checking");
KV_ENUM_INFO(kv::core, ThemeMode, "light", "dark");
