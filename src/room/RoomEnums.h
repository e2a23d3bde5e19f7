/*
 * Names the states and outcomes of the room code and lists a text for each member. The texts stand
 * in the order of the members, so a new member needs its text at the same position.
 */
#pragma once

#include "core/i18n/EnumText.h"

namespace kv::room {

// The session goes from idle to connecting and connected, to error when a connect throws, and back
// to idle on a disconnect or leave.
enum class RoomConnState { idle, connecting, connected, error };
// "private" and "public" are C++ keywords: the members carry a suffix, the text form does not.
enum class IncomingKind { micState, moderation, privateMsg, publicMsg, userState, camera, reaction, reject };
enum class CamAccessMode { open, request };
enum class CamOpenResult { ok, failed, accessNone, blocked, full, permissionDenied, permissionPermanent, noCamera };
enum class WatchReqState { pending, denied };

}  // namespace kv::room

KV_ENUM_INFO(kv::room, RoomConnState, "idle", "connecting", "connected", "error");
KV_ENUM_INFO(kv::room, IncomingKind, "micState", "moderation", "private", "public", "userState", "camera", "reaction",
             "reject");
KV_ENUM_INFO(kv::room, CamAccessMode, "open", "request");
KV_ENUM_INFO(kv::room, CamOpenResult, "ok", "failed", "accessNone", "blocked", "full", "permissionDenied",
             "permissionPermanent", "noCamera");
KV_ENUM_INFO(kv::room, WatchReqState, "pending", "denied");
