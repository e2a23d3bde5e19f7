#include "core/host/PermissionService.h"

#include <QLoggingCategory>

namespace kv::core {

namespace {
Q_LOGGING_CATEGORY(lcPermission, "kv.host")
}

const Provider<PermissionService> permissionServiceProvider{
    "permissionService", [](Scope&) { return std::make_unique<PermissionService>(); }};

PermissionService::~PermissionService() = default;

QCoro::Task<PermissionStatus> PermissionService::requestCamera() { co_return PermissionStatus::granted; }

QCoro::Task<bool> PermissionService::openAppSettings()
{
    qCInfo(lcPermission).noquote() << "[host] no settings page for this app on this system";
    co_return false;
}

}  // namespace kv::core
