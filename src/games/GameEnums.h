/*
 * Defines three small enums and registers the text of each enumerator, with the texts written in
 * the same order as the enumerators.
 */
#pragma once

#include "core/i18n/EnumText.h"

namespace kv::games {

enum class GameConnection { connecting, open, closed, error };
enum class DropKind { none, layoff, swapJoker };
enum class WdNoticeKind { kicked, banned };

}  // namespace kv::games

KV_ENUM_INFO(kv::games, GameConnection, "connecting", "open", "closed", "error");
KV_ENUM_INFO(kv::games, DropKind, "none", "layoff", "swapJoker");
KV_ENUM_INFO(kv::games, WdNoticeKind, "kicked", "banned");
