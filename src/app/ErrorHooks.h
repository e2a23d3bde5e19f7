#pragma once

namespace kv::app {

// Chains Qt's message handler (the previous one runs first, then a fatal crash report for
// critical and fatal messages) and sets the terminate handler. Call once, before bootstrap.
void installErrorHooks();

}  // namespace kv::app
