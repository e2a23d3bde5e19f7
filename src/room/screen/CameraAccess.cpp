/*
 * Decides who may open a camera, which message a start's result gets and where a camera window is
 * drawn. The functions keep no state between calls. CameraControls asks them during the open flow,
 * and CameraTile asks for its rectangle whenever it places itself.
 */
#include "room/screen/CameraAccess.h"

#include "room/screen/RoomChecks.h"

#include <algorithm>
#include <cmath>

namespace kv::room {

bool canUseCamera(const QString& accessCamera, const QString& role, const QSet<QString>& permissions)
{
    if (accessCamera == QLatin1String("everyone"))
        return true;
    if (accessCamera == QLatin1String("moderators"))
        return isStaffOrPermitted(role, permissions);
    return false;
}

QString cameraLockKey(const QString& accessCamera)
{
    return accessCamera == QLatin1String("none") ? QStringLiteral("cam_locked_room")
                                                 : QStringLiteral("cam_locked_moderators");
}

std::optional<CameraOpenMessage> cameraOpenMessage(CamOpenResult result)
{
    switch (result) {
    case CamOpenResult::ok:
        return std::nullopt;
    case CamOpenResult::failed:
        return CameraOpenMessage{QStringLiteral("cam_err_open"), 6, false};
    case CamOpenResult::permissionDenied:
        return CameraOpenMessage{QStringLiteral("cam_err_permission")};
    case CamOpenResult::permissionPermanent:
        return CameraOpenMessage{QStringLiteral("cam_err_permission_settings"), 4, true};
    case CamOpenResult::blocked:
        return CameraOpenMessage{QStringLiteral("cam_err_blocked")};
    case CamOpenResult::full:
        return CameraOpenMessage{QStringLiteral("cam_err_full")};
    case CamOpenResult::accessNone:
        return CameraOpenMessage{QStringLiteral("cam_err_access_none")};
    case CamOpenResult::noCamera:
        return CameraOpenMessage{QStringLiteral("cam_err_no_camera")};
    }
    // The switch has no default, so a compiler can warn when a new enum value is not handled. A
    // value outside the listed ones ends here.
    return CameraOpenMessage{QStringLiteral("cam_err_blocked")};
}

QPoint cameraTileStart(int i)
{
    // Integer division picks the row: i = 3 gives column 1 and row 1, so x = 12 + 172 = 184 and y
    // = 12 + 220 = 232.
    return {12 + 172 * (i % 2), 12 + 220 * (i / 2)};
}

QRect cameraTileRect(QPointF position, double scale, bool minimised, QSize page)
{
    const int w = int(std::lround(160 * scale));
    const int h = minimised ? 44 : int(std::lround(200 * scale));
    // std::max keeps the upper bound from dropping below 0 when the window is larger than the
    // page, since std::clamp needs low <= high. At scale 1.0 on a page 800 px wide, x = 700 is
    // drawn at 640.
    const int left = int(std::lround(std::clamp(position.x(), 0.0, double(std::max(0, page.width() - w)))));
    const int top = int(std::lround(std::clamp(position.y(), 0.0, double(std::max(0, page.height() - h)))));
    return {left, top, w, h};
}

}  // namespace kv::room
