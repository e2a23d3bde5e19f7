#include "core/ui/win/WindowAffinity.h"

#ifdef _WIN32
#include <windows.h>

#ifndef WDA_EXCLUDEFROMCAPTURE
#define WDA_EXCLUDEFROMCAPTURE 0x00000011
#endif

namespace kv::win {

bool setExcludedFromCapture(void* window, bool excluded, unsigned long* errorCode)
{
    const BOOL ok = SetWindowDisplayAffinity(static_cast<HWND>(window), excluded ? WDA_EXCLUDEFROMCAPTURE : WDA_NONE);
    if (!ok && errorCode)
        *errorCode = GetLastError();
    return ok != 0;
}

}  // namespace kv::win
#endif
