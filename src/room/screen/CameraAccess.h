#pragma once

#include "room/RoomEnums.h"

#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <optional>

namespace kv::room {

// The room's camera access for me: "everyone" yes, "moderators" staff or permitted, else no.
[[nodiscard]] bool canUseCamera(const QString& accessCamera, const QString& role, const QSet<QString>& permissions);
// The lock notice's key when the camera is not mine to open.
[[nodiscard]] QString cameraLockKey(const QString& accessCamera);

struct CameraOpenMessage {
    QString key;
    int seconds = 4;
    bool withSettingsAction = false;
};
// What a start's result tells the user; none for ok.
[[nodiscard]] std::optional<CameraOpenMessage> cameraOpenMessage(CamOpenResult result);

// Where the camera window with counter i starts: two columns 172 px apart, rows 220 px apart.
[[nodiscard]] QPoint cameraTileStart(int i);
// The window's drawn place: its size from the scale, its corner kept inside the page (the stored
// position itself is not limited).
[[nodiscard]] QRect cameraTileRect(QPointF position, double scale, bool minimised, QSize page);

}  // namespace kv::room
