/*
 * Lists the phases of an update and, in the same order, their texts.
 */
#pragma once

#include "core/i18n/EnumText.h"

namespace kv::updater {

enum class UpdatePhase { idle, downloading, verifying, installing, failed };

}  // namespace kv::updater

KV_ENUM_INFO(kv::updater, UpdatePhase, "idle", "downloading", "verifying", "installing", "failed");
