#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>

namespace kv::core {
class PendingLeave;
class Scheduler;
}  // namespace kv::core

namespace kv::room {

inline constexpr std::chrono::milliseconds kWindowCloseLimit{2000};

// The window is closing: when a room is connected, leave it, its "/session/leave" call
// included, within the limit; then the window may close whatever happened.
QCoro::Task<> onWindowCloseInRoom(core::Scheduler& scheduler, core::PendingLeave& pendingLeave,
                                  std::chrono::milliseconds limit = kWindowCloseLimit);

}  // namespace kv::room
