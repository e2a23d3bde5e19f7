/*
 * Declares the object that owns the camera state of a room session and the services it works
 * through. User actions are mostly coroutines that change the state and message peers, while
 * onCamMessage and onParticipantLeft feed in what happens in the room. Readers query the accessors
 * after each changed signal, which carries no data itself. After dispose the state is empty and no
 * more signals are sent.
 */
#pragma once

#include "core/async/SharedTask.h"
#include "room/CamState.h"
#include "room/RoomEnums.h"
#include "room/sfu/SfuTypes.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kv::core {
class PermissionService;
class Scheduler;
}  // namespace kv::core

namespace kv::room::sfu {
class MediaDevices;
class Room;
class Track;
}  // namespace kv::room::sfu

namespace kv::room {

// The camera side of one room session: my broadcast (a camera track published to the room)
// and my watching of other members' cameras, agreed peer to peer through "cam" messages.
// A camera publication of another member is received only while I watch it.
class CameraBroadcast final : public QObject {
    Q_OBJECT
public:
    // Compared with the liveCount the caller passes to start; this class does not count the
    // cameras itself.
    static constexpr int kMaxLiveCameras = 8;
    // Holds non-ASCII text, so it has to be converted with fromUtf8; it becomes lastError when
    // start finds no usable room.
    static constexpr const char* kRoomNotReady = "الغرفة غير جاهزة (localParticipant=null)";

    struct Services {
        // A function instead of a pointer, so each use sees the current room; it may return null.
        std::function<sfu::Room*()> room;
        // Takes the message and the recipients' identities; an empty list means everyone.
        std::function<QCoro::Task<>(QJsonObject, QStringList)> send;
        std::function<QString(const QString&)> displayName;
        std::function<void(QString)> onKicked;
        std::function<void(QString)> onWatchDenied;
        // The scheduler and the permission service are held by reference and must outlive this
        // object.
        core::Scheduler& scheduler;
        core::PermissionService& permissions;
        // The device lists; none: the camera list cannot be read (a start goes on).
        sfu::MediaDevices* devices = nullptr;
    };

    explicit CameraBroadcast(Services services, QObject* parent = nullptr);
    ~CameraBroadcast() override;

    QCoro::Task<CamOpenResult> start(bool allowed, int liveCount, bool blocked, CamAccessMode mode);
    QCoro::Task<> stopBroadcast();
    QCoro::Task<> stopIfBroadcasting();
    QCoro::Task<> requestWatch(QString identity);
    // Checks neither the mode nor an approval; the caller has to have settled that before.
    void startWatching(const QString& identity);
    QCoro::Task<> stopWatching(QString identity);
    QCoro::Task<> approveWatch(QString identity);
    QCoro::Task<> denyWatch(QString identity);
    QCoro::Task<> kickViewer(QString identity);
    QCoro::Task<> publishViewers();
    void removeBroadcaster(const QString& identity);
    void onParticipantLeft(const QString& identity);
    void onCamMessage(const QJsonObject& map);
    QCoro::Task<> flipCamera();
    QCoro::Task<> selectDevice(QString deviceId);
    QCoro::Task<QList<sfu::MediaDevice>> listCameras();
    QCoro::Task<CamOpenResult> requestCameraPermission();
    // Asks or drops each camera publication of the room as my watched set says.
    void syncSubscriptions();
    // Final: nothing sets m_disposed back to false. Further calls do nothing.
    void dispose();

    [[nodiscard]] std::optional<QString> myIdentity() const;
    [[nodiscard]] bool isBroadcasting(const QString& identity) const { return m_state.broadcaster(identity).has_value(); }
    [[nodiscard]] bool isWatching(const QString& identity) const { return m_state.watched.contains(identity); }
    [[nodiscard]] std::optional<WatchReqState> requestStateOf(const QString& identity) const;
    // A copy, so the caller can approve or deny while looping over it. broadcastersView and
    // watchedList return references into the live state, which change with it.
    [[nodiscard]] QList<WatchRequest> pendingRequestsCopy() const { return m_state.pendingRequests; }
    [[nodiscard]] int viewerCount() const { return int(m_state.viewers.size()); }
    [[nodiscard]] QStringList viewerList() const { return m_state.viewers; }
    [[nodiscard]] const QList<QPair<QString, CamBroadcastInfo>>& broadcastersView() const { return m_state.broadcasters; }
    [[nodiscard]] const QStringList& watchedList() const { return m_state.watched; }

    // Null while not broadcasting, and also once the track object itself has been deleted.
    [[nodiscard]] sfu::Track* myTrack() const { return m_myTrack.data(); }
    [[nodiscard]] sfu::CameraFacing facing() const { return m_facing; }
    [[nodiscard]] CamAccessMode myMode() const { return m_state.myMode; }
    [[nodiscard]] const std::optional<QString>& deviceId() const { return m_deviceId; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] bool disposed() const { return m_disposed; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<CamOpenResult> runStart(bool allowed, int liveCount, bool blocked, CamAccessMode mode);
    [[nodiscard]] sfu::CameraCaptureOptions captureOptions() const;
    void notify();
    void send(QJsonObject message, QStringList to = {});

    Services m_services;
    QPointer<sfu::Track> m_myTrack;
    // Set and taken together with m_myTrack.
    QString m_publishedSid;
    std::optional<QString> m_myKey;
    sfu::CameraFacing m_facing = sfu::CameraFacing::user;
    // None until selectDevice is called.
    std::optional<QString> m_deviceId;
    std::optional<QString> m_lastError;
    CamState m_state;
    // A finished task stays here until the next start replaces it.
    core::SharedTask<CamOpenResult> m_starting;
    bool m_disposed = false;
};

}  // namespace kv::room
