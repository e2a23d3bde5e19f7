#pragma once

#include "room/screen/WatchRequests.h"

#include <QPointer>

namespace kv::room {

class CameraBroadcast;

// The page's watch requests over the session's camera broadcast: its pending list, its answers
// (sent without waiting) and its changes.
class CameraWatchRequests final : public WatchRequests {
    Q_OBJECT
public:
    explicit CameraWatchRequests(CameraBroadcast& camera, QObject* parent = nullptr);

    [[nodiscard]] QList<Request> pendingRequestsCopy() const override;
    void approveWatch(const QString& identity) override;
    void denyWatch(const QString& identity) override;
    [[nodiscard]] bool isBroadcasting(const QString& identity) const override;

private:
    QPointer<CameraBroadcast> m_camera;
};

}  // namespace kv::room
