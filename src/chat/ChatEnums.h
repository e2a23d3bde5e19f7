/*
 * Names why a picked picture fails and how a received one is judged, with texts for the
 * enumerators in their declared order.
 */
#pragma once

#include "core/i18n/EnumText.h"

namespace kv::chat {

enum class ChatImagePickError { tooLarge, unreadable };
enum class ChatImageVerdict { accept, badFormat, badHeader, tooLarge, flood, ignored, notForMe, notRoyal };

}  // namespace kv::chat

KV_ENUM_INFO(kv::chat, ChatImagePickError, "tooLarge", "unreadable");
KV_ENUM_INFO(kv::chat, ChatImageVerdict, "accept", "badFormat", "badHeader", "tooLarge", "flood", "ignored",
             "notForMe", "notRoyal");
