/*
 * Runs the camera part of a room session: it captures and publishes the local camera, asks to
 * watch others, answers their requests and keeps track subscriptions in step with the watched
 * list. Incoming messages go through CamReceiver, which edits m_state, and the effects it returns
 * are carried out here; local actions edit m_state directly and then message the peers. Most of
 * the work is in coroutines, and the object may be destroyed or disposed while one waits. A
 * coroutine that uses the object after a wait therefore checks a QPointer to it first. Listeners
 * learn of new state through changed.
 */
#include "room/CameraBroadcast.h"

#include "core/async/Delay.h"
#include "core/async/Spawn.h"
#include "core/host/PermissionService.h"
#include "room/CamMessage.h"
#include "room/CamReceiver.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/MediaDevices.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"
#include "room/sfu/Track.h"

#include <QLoggingCategory>

#include <chrono>

namespace kv::room {

using namespace std::chrono_literals;
using Sub = CamMessage::Sub;

namespace {
Q_LOGGING_CATEGORY(lcCam, "kv.room.cam")

constexpr auto kRetryDelay = 400ms;

// Unpublishes (when it was published) and stops a camera track, ignoring both errors. Holds
// no broadcast: it may run on after the broadcast is gone.
QCoro::Task<> unpublishAndStop(QPointer<sfu::LocalParticipant> local, QPointer<sfu::Track> track, QString sid)
{
    // An empty sid means the track was never published, so only the stop below is left to do.
    if (local && !sid.isEmpty()) {
        try {
            co_await local->unpublishTrack(sid);
        } catch (...) {
            qCInfo(lcCam).noquote() << "[cam] unpublish:" << core::currentExceptionText();
        }
    }
    if (track) {
        // Stopping has its own try block, so a failed unpublish cannot leave the camera running.
        try {
            co_await track->stop();
        } catch (...) {
            qCInfo(lcCam).noquote() << "[cam] stop:" << core::currentExceptionText();
        }
    }
}

// With no participant and no sid the unpublish step is skipped and only the track is stopped. A
// null track makes the whole call do nothing, so callers need not test it.
QCoro::Task<> stopQuietly(QPointer<sfu::Track> track) { co_await unpublishAndStop({}, std::move(track), {}); }

}  // namespace

CameraBroadcast::CameraBroadcast(Services services, QObject* parent) : QObject(parent), m_services(std::move(services))
{
}

CameraBroadcast::~CameraBroadcast()
{
    // Gone without dispose: the camera still stops (its room is going with the session).
    if (!m_disposed && m_myTrack)
        core::spawn(stopQuietly(m_myTrack));
}

void CameraBroadcast::notify()
{
    // Coroutines may finish after dispose; this keeps them from signalling a disposed object.
    if (!m_disposed)
        Q_EMIT changed();
}

void CameraBroadcast::send(QJsonObject message, QStringList to)
{
    // Started without waiting, for callers that are not coroutines. With no send service the
    // message is dropped.
    if (m_services.send)
        core::spawn(m_services.send(std::move(message), std::move(to)));
}

std::optional<QString> CameraBroadcast::myIdentity() const
{
    // The room is looked up on each call, since it or its local participant may not be there yet;
    // none then means "unknown", and callers must not read it as an empty identity.
    sfu::Room* room = m_services.room ? m_services.room() : nullptr;
    if (!room || !room->localParticipant())
        return std::nullopt;
    return room->localParticipant()->identity();
}

std::optional<WatchReqState> CameraBroadcast::requestStateOf(const QString& identity) const
{
    const auto it = m_state.requestStates.constFind(identity);
    if (it == m_state.requestStates.constEnd())
        return std::nullopt;
    return *it;
}

sfu::CameraCaptureOptions CameraBroadcast::captureOptions() const
{
    // Shared by the first capture, a flip and a device change, so a restarted capture keeps the
    // same size and frame rate and differs only in m_deviceId or m_facing.
    sfu::CameraCaptureOptions o;
    o.deviceId = m_deviceId;
    o.facing = m_facing;
    o.autoFocus = true;
    o.autoExposure = true;
    o.params = sfu::VideoParameters{640, 360, 20, 450'000};
    o.maxFrameRate = 20;
    return o;
}

// ---------------------------------------------------------------- my broadcast

QCoro::Task<CamOpenResult> CameraBroadcast::start(bool allowed, int liveCount, bool blocked, CamAccessMode mode)
{
    // A start while another is under way waits for it: never a second capture.
    if (!m_starting.isValid() || m_starting.isDone())
        m_starting = core::SharedTask<CamOpenResult>(runStart(allowed, liveCount, blocked, mode));
    // The local copy keeps this task in the coroutine's own frame, so the wait does not depend on
    // m_starting. A caller that joins a running start gets that start's result, and its own
    // arguments are not used.
    const core::SharedTask<CamOpenResult> running = m_starting;
    co_return co_await running.get();
}

QCoro::Task<CamOpenResult> CameraBroadcast::runStart(bool allowed, int liveCount, bool blocked, CamAccessMode mode)
{
    // The frame can outlive the object. After each wait self is tested before m_disposed, because
    // reading the member of a destroyed object would be invalid.
    QPointer<CameraBroadcast> self(this);
    sfu::Room* room = m_services.room ? m_services.room() : nullptr;
    if (m_disposed || !room || !room->localParticipant()) {
        m_lastError = QString::fromUtf8(kRoomNotReady);
        notify();
        co_return CamOpenResult::failed;
    }
    // Already broadcasting counts as success and leaves the mode as it is. It comes before the
    // limits, so a running broadcast is not reported as full or blocked.
    if (m_myTrack)
        co_return CamOpenResult::ok;
    if (!allowed)
        co_return CamOpenResult::accessNone;
    if (blocked)
        co_return CamOpenResult::blocked;
    // With kMaxLiveCameras at 8, a liveCount of 7 passes and 8 is refused.
    if (liveCount >= kMaxLiveCameras)
        co_return CamOpenResult::full;

    // Asked only after the cheap checks, so a start that would be refused anyway does not reach
    // the permission request.
    const CamOpenResult permission = co_await requestCameraPermission();
    if (!self || m_disposed)
        co_return CamOpenResult::failed;
    if (permission != CamOpenResult::ok)
        co_return permission;

    if (sfu::MediaDevices* devices = m_services.devices) {
        // Three outcomes: true for an empty list, false for at least one camera, and unset when
        // the listing threw. Only a list known to be empty ends the start; an unset value counts
        // as false below.
        std::optional<bool> none;
        try {
            none = (co_await devices->devices(sfu::MediaDeviceKind::videoInput)).isEmpty();
        } catch (...) {
            qCInfo(lcCam).noquote() << "[cam] camera list failed, starting anyway:" << core::currentExceptionText();
        }
        if (!self || m_disposed)
            co_return CamOpenResult::failed;
        if (none.value_or(false))
            co_return CamOpenResult::noCamera;
    }

    // Set before the capture because the publish step and the started message further down read
    // the mode from m_state.
    m_state.myMode = mode;
    m_lastError.reset();

    QPointer<sfu::Track> track;
    // At most two tries. If the first fails, the loop waits 400 ms and runs again; if the second
    // fails too, track stays null and the loop ends without another wait.
    for (int attempt = 1; attempt <= 2 && !track; ++attempt) {
        QString failure;
        try {
            // Room and participant are fetched anew on each try, since they may have gone during
            // the permission, listing or retry wait.
            sfu::Room* now = m_services.room ? m_services.room() : nullptr;
            QPointer<sfu::LocalParticipant> local(now ? now->localParticipant() : nullptr);
            if (!local)
                throw std::runtime_error("no local participant");
            sfu::CameraCaptureOptions options = captureOptions();
            track = co_await local->createCameraTrack(std::move(options));
            // A null track without an exception is a failure too, so it is logged and retried like
            // a thrown one.
            if (!track)
                failure = QStringLiteral("no track");
        } catch (...) {
            failure = core::currentExceptionText();
        }
        if (!self || m_disposed) {
            // The capture may have succeeded just as the object went away, so its track is stopped
            // here; nobody else holds it yet.
            core::spawn(stopQuietly(track));
            co_return CamOpenResult::failed;
        }
        if (failure.isEmpty())
            break;
        qCWarning(lcCam).noquote() << QStringLiteral("[cam] CAPTURE FAILED (attempt %1): ").arg(attempt) + failure;
        m_lastError = QStringLiteral("capture: ") + failure;
        // Keeps the loop condition true for the second try and the null test after the loop
        // reliable.
        track.clear();
        if (attempt == 1) {
            co_await core::delayFor(m_services.scheduler, kRetryDelay);
            if (!self || m_disposed)
                co_return CamOpenResult::failed;
        }
    }
    if (!track) {
        notify();
        co_return CamOpenResult::failed;
    }

    QString publishFailure;
    QString sid;
    QPointer<sfu::LocalParticipant> local;
    try {
        sfu::Room* now = m_services.room ? m_services.room() : nullptr;
        local = now ? now->localParticipant() : nullptr;
        if (!local)
            throw std::runtime_error("no local participant");
        sfu::VideoPublishOptions options{400'000, 20};
        sfu::Publication* publication = co_await local->publishVideoTrack(track.data(), options);
        // The sid is needed later to unpublish; when the call returns no publication, the track's
        // own sid stands in.
        sid = publication ? publication->sid() : track->sid();
    } catch (...) {
        publishFailure = core::currentExceptionText();
    }
    // A failed publish passes an empty sid, so only the stop runs; a successful one is unpublished
    // first and then stopped.
    if (!self || m_disposed) {
        // Released meanwhile: the camera must not stay on.
        core::spawn(unpublishAndStop(local, track, publishFailure.isEmpty() ? sid : QString()));
        co_return CamOpenResult::failed;
    }
    if (!publishFailure.isEmpty()) {
        qCWarning(lcCam).noquote() << "[cam] PUBLISH FAILED: " + publishFailure;
        m_lastError = QStringLiteral("publish: ") + publishFailure;
        // The track is captured but not published and m_myTrack is not set yet, so this is the
        // place that has to turn the camera off.
        co_await stopQuietly(track);
        if (self)
            notify();
        co_return CamOpenResult::failed;
    }

    // The broadcast becomes part of the state only now, after capture and publish have both
    // succeeded, so every earlier return leaves live as it was.
    m_myTrack = track;
    m_publishedSid = sid;
    m_state.live = true;
    // Approvals count for one broadcast, so a viewer approved in an earlier one has to ask again
    // in request mode.
    m_state.approved.clear();
    // Remembered so that stopBroadcast removes this very entry even if the room can no longer tell
    // the identity.
    m_myKey = myIdentity();
    if (m_myKey)
        m_state.setBroadcaster(*m_myKey, CamBroadcastInfo{m_state.myMode});
    notify();

    // The camera is already published, so a failed announcement is logged and the result stays ok.
    // Nothing of this object is used after the wait, hence no check of self.
    try {
        QJsonObject started = CamMessage::started(m_state.myMode);
        QStringList everyone;
        co_await m_services.send(std::move(started), std::move(everyone));
    } catch (...) {
        qCWarning(lcCam).noquote() << "[cam] started-broadcast FAILED (non-fatal): " + core::currentExceptionText();
    }
    co_return CamOpenResult::ok;
}

QCoro::Task<> CameraBroadcast::stopBroadcast()
{
    if (!m_myTrack)
        co_return;
    QPointer<CameraBroadcast> self(this);
    // Taken before the first wait: a second stop meanwhile does nothing.
    QPointer<sfu::Track> track = std::exchange(m_myTrack, {});
    // The sid leaves together with the track, so a start that runs during the wait can store its
    // own pair without this stop touching it.
    const QString sid = std::exchange(m_publishedSid, {});
    sfu::Room* room = m_services.room ? m_services.room() : nullptr;
    QPointer<sfu::LocalParticipant> local(room ? room->localParticipant() : nullptr);
    co_await unpublishAndStop(local, track, sid);
    if (!self)
        co_return;
    // The own entry is in the same broadcasters list as those of other members and endBroadcast
    // does not touch that list, so it is removed separately.
    if (const auto key = std::exchange(m_myKey, std::nullopt))
        m_state.removeBroadcasterEntry(*key);
    m_state.endBroadcast();
    QJsonObject stopped = CamMessage::make(Sub::stopped);
    // An empty recipient list addresses the whole room.
    QStringList everyone;
    co_await m_services.send(std::move(stopped), std::move(everyone));
    if (self)
        notify();
}

QCoro::Task<> CameraBroadcast::stopIfBroadcasting()
{
    if (m_myTrack)
        co_await stopBroadcast();
}

QCoro::Task<> CameraBroadcast::flipCamera()
{
    if (!m_myTrack)
        co_return;
    QPointer<CameraBroadcast> self(this);
    // Changed before captureOptions is called, because that reads m_facing. The same track is
    // restarted, so m_myTrack and m_publishedSid stay as they are.
    m_facing = m_facing == sfu::CameraFacing::user ? sfu::CameraFacing::environment : sfu::CameraFacing::user;
    QPointer<sfu::Track> track = m_myTrack;
    try {
        sfu::CameraCaptureOptions options = captureOptions();
        co_await track->restartCapture(std::move(options));
    } catch (...) {
        qCInfo(lcCam).noquote() << "[cam] flip:" << core::currentExceptionText();
    }
    if (self)
        notify();
}

QCoro::Task<> CameraBroadcast::selectDevice(QString deviceId)
{
    QPointer<CameraBroadcast> self(this);
    // Stored even without a running broadcast; the next start then captures from this device.
    m_deviceId = deviceId;
    if (QPointer<sfu::Track> track = m_myTrack) {
        try {
            sfu::CameraCaptureOptions options = captureOptions();
            co_await track->restartCapture(std::move(options));
        } catch (...) {
            qCWarning(lcCam).noquote() << "[cam] فشل تبديل الكاميرا الحيّ: " + core::currentExceptionText();
        }
    }
    if (self)
        notify();
}

QCoro::Task<QList<sfu::MediaDevice>> CameraBroadcast::listCameras()
{
    QPointer<CameraBroadcast> self(this);
    QList<sfu::MediaDevice> cameras;
    try {
        // Refused permission, a missing device service and a failed listing all end in an empty
        // list, so the caller cannot tell them from a machine without cameras.
        const CamOpenResult permission = co_await requestCameraPermission();
        if (self && permission == CamOpenResult::ok) {
            sfu::MediaDevices* devices = m_services.devices;
            // Thrown inside the try block so that a missing service is logged and handled by the
            // same catch as a failed listing.
            if (!devices)
                throw std::runtime_error("no device service");
            cameras = co_await devices->devices(sfu::MediaDeviceKind::videoInput);
        }
    } catch (...) {
        qCWarning(lcCam).noquote() << "[cam] فشل تعداد الكاميرات: " + core::currentExceptionText();
        cameras.clear();
    }
    co_return cameras;
}

QCoro::Task<CamOpenResult> CameraBroadcast::requestCameraPermission()
{
    core::PermissionService& permissions = m_services.permissions;
    try {
        // No member is used after this wait, so callers that await this need only check
        // themselves. A status other than granted or permanentlyDenied, or an exception, ends as
        // permissionDenied.
        const core::PermissionStatus status = co_await permissions.requestCamera();
        if (status == core::PermissionStatus::granted)
            co_return CamOpenResult::ok;
        if (status == core::PermissionStatus::permanentlyDenied)
            co_return CamOpenResult::permissionPermanent;
    } catch (...) {
        qCInfo(lcCam).noquote() << "[cam] permission:" << core::currentExceptionText();
    }
    co_return CamOpenResult::permissionDenied;
}

// ---------------------------------------------------------------- watching and viewers

QCoro::Task<> CameraBroadcast::requestWatch(QString identity)
{
    const auto me = myIdentity();
    const auto info = m_state.broadcaster(identity);
    // Only a camera known to be live can be asked for, and never the own one. An unknown own
    // identity does not block the request.
    if ((me && *me == identity) || !info)
        co_return;
    // Open mode needs no answer: the camera is watched at once and no request state is created.
    if (info->mode == CamAccessMode::open) {
        startWatching(identity);
        co_return;
    }
    QPointer<CameraBroadcast> self(this);
    // Recorded before the message goes out, because CamReceiver accepts an approval or denial only
    // for a pending entry; a fast answer would otherwise be ignored. It also replaces an earlier
    // denied, so asking again works.
    m_state.requestStates.insert(identity, WatchReqState::pending);
    QJsonObject ask = CamMessage::make(Sub::watchReq);
    QStringList to{identity};
    co_await m_services.send(std::move(ask), std::move(to));
    if (self)
        notify();
}

void CameraBroadcast::startWatching(const QString& identity)
{
    // Reached from requestWatch in open mode and from an approval in onCamMessage; the test keeps
    // the identity in the list once. The list must be updated before syncSubscriptions, which
    // reads it to decide what to receive.
    if (!m_state.watched.contains(identity))
        m_state.watched.append(identity);
    m_state.requestStates.remove(identity);
    send(CamMessage::make(Sub::viewJoin), QStringList{identity});
    syncSubscriptions();
    notify();
}

QCoro::Task<> CameraBroadcast::stopWatching(QString identity)
{
    if (m_state.watched.removeAll(identity) == 0)
        co_return;
    QPointer<CameraBroadcast> self(this);
    // The video is dropped before the wait, so it does not depend on the leave message getting
    // through.
    syncSubscriptions();
    QJsonObject leave = CamMessage::make(Sub::viewLeave);
    QStringList to{identity};
    co_await m_services.send(std::move(leave), std::move(to));
    if (self)
        notify();
}

QCoro::Task<> CameraBroadcast::approveWatch(QString identity)
{
    QPointer<CameraBroadcast> self(this);
    m_state.removePending(identity);
    // Entered before the approval is sent: the viewer's join may arrive during the wait, and in
    // request mode CamReceiver turns away anyone not in approved.
    if (m_state.live)
        m_state.approved.insert(identity);
    QJsonObject approve = CamMessage::make(Sub::watchApprove);
    QStringList to{identity};
    co_await m_services.send(std::move(approve), std::move(to));
    if (self)
        notify();
}

QCoro::Task<> CameraBroadcast::denyWatch(QString identity)
{
    QPointer<CameraBroadcast> self(this);
    m_state.removePending(identity);
    // Withdraws an earlier approval as well, so a later join in request mode is refused. A member
    // already in viewers stays there; kickViewer is the way to remove one.
    m_state.approved.remove(identity);
    QJsonObject deny = CamMessage::make(Sub::watchDeny);
    QStringList to{identity};
    co_await m_services.send(std::move(deny), std::move(to));
    if (self)
        notify();
}

QCoro::Task<> CameraBroadcast::kickViewer(QString identity)
{
    QPointer<CameraBroadcast> self(this);
    m_state.viewers.removeAll(identity);
    m_state.removePending(identity);
    // A kicked viewer is not let in again by its old approval.
    m_state.approved.remove(identity);
    QJsonObject kick = CamMessage::make(Sub::kick);
    QStringList to{identity};
    co_await m_services.send(std::move(kick), std::move(to));
    if (!self)
        co_return;
    // Sent after the kick, with a list the viewer has already been taken out of. It is a call on
    // this object, so self has to be checked before it.
    co_await publishViewers();
    if (self)
        notify();
}

QCoro::Task<> CameraBroadcast::publishViewers()
{
    QStringList names;
    // What goes out are display names, not identities; without a displayName service the identity
    // itself is used. The list is built before the wait, so later changes of viewers are not in
    // this message.
    for (const auto& id : m_state.viewers)
        names.append(m_services.displayName ? m_services.displayName(id) : id);
    QJsonObject viewers = CamMessage::viewers(names);
    QStringList everyone;
    co_await m_services.send(std::move(viewers), std::move(everyone));
}

void CameraBroadcast::removeBroadcaster(const QString& identity)
{
    // The state is cleaned first and the effects say what follows: subscriptions are brought into
    // line before listeners are told. An identity with no trace in the state causes neither.
    const auto e = CamReceiver::removeBroadcaster(m_state, identity);
    if (e.watchedChanged)
        syncSubscriptions();
    if (e.notify)
        notify();
}

void CameraBroadcast::onParticipantLeft(const QString& identity)
{
    // A member can be a broadcaster and a viewer at once, so both roles are cleared.
    removeBroadcaster(identity);
    // If the same identity comes back, it needs a new approval in request mode.
    m_state.approved.remove(identity);
    if (m_state.viewers.removeAll(identity) > 0) {
        core::spawn(publishViewers());
        notify();
    }
}

void CameraBroadcast::onCamMessage(const QJsonObject& map)
{
    // Dispose has reset m_state, and a late message must not fill it again.
    if (m_disposed)
        return;
    const auto e = CamReceiver::apply(m_state, map, myIdentity(), m_services.displayName);
    if (e.watchedChanged)
        syncSubscriptions();
    if (e.publishViewers)
        core::spawn(publishViewers());
    if (e.kickedBy && m_services.onKicked)
        m_services.onKicked(*e.kickedBy);
    if (e.deniedBy && m_services.onWatchDenied)
        m_services.onWatchDenied(*e.deniedBy);
    // An else branch, because startWatching already notifies; listeners get one signal per message
    // instead of two.
    if (e.startWatching)
        startWatching(*e.startWatching);  // notifies
    else if (e.notify)
        notify();
}

void CameraBroadcast::syncSubscriptions()
{
    sfu::Room* room = m_services.room ? m_services.room() : nullptr;
    if (!room)
        return;
    for (sfu::RemoteParticipant* p : room->remoteParticipants()) {
        const bool want = m_state.watched.contains(p->identity());
        for (sfu::Publication* pub : p->publications()) {
            if (pub->source() != sfu::TrackSource::camera)
                continue;
            // Both flags already match the wish. An unwatched camera passes on while either flag
            // is still set, so a subscription that was asked for but has not arrived is cancelled
            // too.
            if (want == pub->wantsSubscription() && want == pub->isSubscribed())
                continue;
            if (want && pub->wantsSubscription())
                continue;  // on its way
            // The lambda captures nothing and takes its values as parameters, which are copied
            // into the coroutine frame. Captures would be gone with the lambda object while the
            // coroutine still waits. The QPointer covers a publication deleted in the meantime.
            auto run = [](QPointer<sfu::Publication> g, bool on) -> QCoro::Task<> {
                try {
                    if (g)
                        co_await g->setSubscribed(on);
                } catch (...) {
                    qCWarning(lcCam).noquote() << "[cam] subscription failed:" << core::currentExceptionText();
                }
            };
            core::spawn(run(QPointer<sfu::Publication>(pub), want));
        }
    }
}

void CameraBroadcast::dispose()
{
    if (m_disposed)
        return;
    // Set first, so that coroutines resuming later and any notify from here on see a disposed
    // object.
    m_disposed = true;
    // Emptying m_myTrack also leaves the destructor nothing to stop.
    QPointer<sfu::Track> track = std::exchange(m_myTrack, {});
    const QString sid = std::exchange(m_publishedSid, {});
    if (track) {
        sfu::Room* room = m_services.room ? m_services.room() : nullptr;
        QPointer<sfu::LocalParticipant> local(room ? room->localParticipant() : nullptr);
        // Not awaited, and it holds nothing of this object.
        core::spawn(unpublishAndStop(local, track, sid));
    }
    m_myKey.reset();
    m_state = CamState{};
    // Drops every receiver of changed, whatever object it belongs to.
    QObject::disconnect(this, &CameraBroadcast::changed, nullptr, nullptr);
}

}  // namespace kv::room
