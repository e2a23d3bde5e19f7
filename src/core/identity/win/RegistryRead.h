#pragma once

// Qt-free: the raw registry read behind the crash report's Windows version.
#include <optional>
#include <string>

namespace kv::win {

// A REG_SZ value under HKEY_LOCAL_MACHINE as UTF-8; nullopt when the key or value is missing
// or not text. Only built on Windows.
std::optional<std::string> readLocalMachineString(const wchar_t* subKey, const wchar_t* valueName);

}  // namespace kv::win
