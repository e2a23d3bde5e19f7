#pragma once

// Qt-free: keeping the machine and its display awake while a room is open.
namespace kv::win {

// Asks the system to stay awake (on) or lets it sleep again (off). Returns false with the
// system's error code when the call fails. Only built on Windows.
bool setKeepAwake(bool on, unsigned long* errorCode);

}  // namespace kv::win
