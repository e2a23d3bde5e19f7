#pragma once

#include "core/async/Scope.h"

#include <qcoro/qcorotask.h>

namespace kv::core {

enum class PermissionStatus { granted, denied, permanentlyDenied, restricted };

// The system's permissions as the app asks for them. A desktop grants the camera without
// asking (Qt 6.4 has no permission API and the systems here need no grant); tests put a
// refusing one in its place.
class PermissionService {
public:
    virtual ~PermissionService();

    virtual QCoro::Task<PermissionStatus> requestCamera();
    // Opens the system's settings page of this app; false when there is none to open.
    virtual QCoro::Task<bool> openAppSettings();
};

extern const Provider<PermissionService> permissionServiceProvider;

}  // namespace kv::core
