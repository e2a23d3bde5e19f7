#pragma once

// Qt-free: raw reads behind the device identity on Windows.
#include <optional>
#include <string>

namespace kv::win {

// The system folder ("C:\Windows\System32") as UTF-8, so system programs are started by their
// absolute path and never looked up through the search path. Only built on Windows.
std::optional<std::string> systemDirectory();

// The computer's NetBIOS name as UTF-8; nullopt when it cannot be read.
std::optional<std::string> computerName();

}  // namespace kv::win
