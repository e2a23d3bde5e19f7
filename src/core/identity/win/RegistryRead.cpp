#include "core/identity/win/RegistryRead.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

namespace kv::win {

std::optional<std::string> readLocalMachineString(const wchar_t* subKey, const wchar_t* valueName)
{
    DWORD bytes = 0;
    LONG rc = RegGetValueW(HKEY_LOCAL_MACHINE, subKey, valueName, RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    if (rc != ERROR_SUCCESS || bytes == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    rc = RegGetValueW(HKEY_LOCAL_MACHINE, subKey, valueName, RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    const int wide = static_cast<int>(wcsnlen(buffer.data(), buffer.size()));
    const int size = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace kv::win
#endif
