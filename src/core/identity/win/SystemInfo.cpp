#include "core/identity/win/SystemInfo.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

namespace kv::win {

namespace {
std::string toUtf8(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}
}  // namespace

std::optional<std::string> systemDirectory()
{
    const UINT needed = GetSystemDirectoryW(nullptr, 0);
    if (needed == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const UINT written = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    if (written == 0 || written >= buffer.size())
        return std::nullopt;
    return toUtf8(buffer.data(), static_cast<int>(written));
}

std::optional<std::string> computerName()
{
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(buffer, &size) || size == 0)
        return std::nullopt;
    return toUtf8(buffer, static_cast<int>(size));
}

}  // namespace kv::win
#endif
