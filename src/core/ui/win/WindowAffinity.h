#pragma once

// Qt-free: keeping a window out of screen captures.
namespace kv::win {

// Sets or clears the capture exclusion of a top-level window (an HWND). Returns false with the
// system's error code when the call fails. Only built on Windows.
bool setExcludedFromCapture(void* window, bool excluded, unsigned long* errorCode);

}  // namespace kv::win
