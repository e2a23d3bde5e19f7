/*
 * Chooses the guard, exemption first: exempt with no PIN still runs.
 */
#include "admin/RolePinState.h"

namespace kv::admin {

RolePinState::Guard RolePinState::guard() const
{
    if (exempt())
        return Guard::runWithoutPin;
    return isSet() ? Guard::askPin : Guard::refuse;
}

}  // namespace kv::admin
