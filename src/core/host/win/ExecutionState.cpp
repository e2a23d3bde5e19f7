#include "core/host/win/ExecutionState.h"

#ifdef _WIN32
#include <windows.h>

namespace kv::win {

bool setKeepAwake(bool on, unsigned long* errorCode)
{
    const EXECUTION_STATE flags = on ? (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED) : ES_CONTINUOUS;
    if (SetThreadExecutionState(flags) == 0) {
        if (errorCode)
            *errorCode = GetLastError();
        return false;
    }
    return true;
}

}  // namespace kv::win
#endif
