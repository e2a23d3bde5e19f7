/*
 * Owns one SFU room at a time and turns its events, its packets and the user's actions into state
 * that others read. connect builds the room, listen ties its signals to a disposable listener
 * object, and incoming bytes pass through decoding, classification, a few handlers of the
 * session's own and then dispatch. Changes are announced by notify with flags that say what
 * changed. A leave, a new connect or the destructor can come during a wait, so coroutines check a
 * QPointer, and where it matters the room or m_generation, before they touch the session again.
 */
#include "room/RoomSessionController.h"
#include "room/RoyalUpdate.h"

#include "core/api/ApiClient.h"
#include "core/records/RoomSettings.h"
#include "core/async/Spawn.h"
#include "core/async/TimeLimit.h"
#include "core/host/NativeHost.h"
#include "core/host/PermissionService.h"
#include "core/i18n/EnumText.h"
#include "core/records/PendingLeave.h"
#include "room/CameraBroadcast.h"
#include "room/ChatImageTransfer.h"
#include "room/HeadsetLikeOutput.h"
#include "room/ClassifyRoomMessage.h"
#include "room/IncomingMessage.h"
#include "room/MicState.h"
#include "room/ModerationEvent.h"
#include "room/RoomApi.h"
#include "room/RoomBlocks.h"
#include "room/PublishRoomData.h"
#include "room/RoomDataMessage.h"
#include "room/SenderFlags.h"
#include "cosmetics/sound/SoundEffects.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/MediaDevices.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"
#include "room/sfu/RoomFactory.h"
#include "room/sfu/Track.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <chrono>

namespace kv::room {

using namespace std::chrono_literals;
using cosmetics::AppSound;
using core::ChatMessage;

namespace {
Q_LOGGING_CATEGORY(lcRoom, "kv.room")

QPointer<RoomSessionController> g_current;

// Join and leave sounds of other members stay off until this long after the first successful
// connect, so the arrivals around it make no noise.
constexpr auto kSoundsArmDelay = 1200ms;
constexpr auto kSettleDelay = 600ms;
constexpr auto kRoyalSelfDelay = 500ms;
constexpr auto kTick = 1000ms;
// The longest time leave waits for the room's disconnect. The log text there says 5 s and has to
// change together with this value.
constexpr auto kDisconnectLimit = 5000ms;
constexpr auto kSendThrottleMs = 500;
constexpr qsizetype kMaxAvatarUnits = 2048;

QString flagText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// An absent key and a key of another type look the same to the caller: no value and no exception.
// An empty string is still a value; nonEmptyTextOf is the stricter form.
std::optional<QString> textOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QString> nonEmptyTextOf(const QJsonObject& o, const char* key)
{
    auto t = textOf(o, key);
    return t && !t->isEmpty() ? t : std::nullopt;
}

// A fraction is cut off, so 2500.9 gives 2500. A number sent as text gives no value.
std::optional<int> wholeOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? std::optional<int>(int(v.toDouble())) : std::nullopt;
}

// A picture address from another member goes only to the picture cache: http(s), bounded.
bool acceptableAvatar(const QString& address)
{
    if (address.size() > kMaxAvatarUnits)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    // QUrl keeps schemes in lower case, so "HTTPS" passes too. An address without a scheme or
    // host, such as "pic.png", is refused.
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

// A "cam" message through the session when it is still there.
QCoro::Task<> sendThrough(QPointer<RoomSessionController> session, QJsonObject message, QStringList to)
{
    if (session)
        co_await session->sendCamMessage(std::move(message), std::move(to));
}

// Used for the disconnect report when the services supply no lifecycle function of their own.
QString lifecycleText()
{
    switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive: return QStringLiteral("AppLifecycleState.resumed");
    case Qt::ApplicationInactive: return QStringLiteral("AppLifecycleState.inactive");
    case Qt::ApplicationHidden: return QStringLiteral("AppLifecycleState.hidden");
    case Qt::ApplicationSuspended: return QStringLiteral("AppLifecycleState.paused");
    }
    return QStringLiteral("null");
}

}  // namespace

RoomSessionController::RoomSessionController(Services services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_sounds(std::make_unique<SoundEffects>()),
      m_chatImages(makeChatImageTransfer())
{
}

RoomSessionController::~RoomSessionController()
{
    // Another session may have become the current one meanwhile, so the global pointer is cleared
    // only when it still points here.
    if (g_current == this)
        g_current.clear();
    if (m_camera)
        m_camera->dispose();
    // The listener goes before the room is disposed. Signals raised during the disposal would
    // otherwise run handlers on a session that is half destroyed.
    m_listener.reset();
    if (m_room) {
        m_room->dispose();
        // Ownership passes to the event loop, so the room is not deleted underneath a call of its
        // own that may still be on the stack.
        m_room.release()->deleteLater();
    }
}

// Set once a connect has succeeded and cleared by a leave, a disconnect or the destructor, so
// callers have to expect null.
RoomSessionController* RoomSessionController::current() { return g_current.data(); }

void RoomSessionController::notify(Changes what) { Q_EMIT changed(what); }

bool RoomSessionController::inFront() const
{
    // A value in m_inFront overrides what the application state says.
    if (m_inFront)
        return *m_inFront;
    // Resumed, or not known yet.
    const auto state = QGuiApplication::applicationState();
    // Without a QGuiApplication there is no window state to go by, and the session counts as in
    // front, so entry effects still run.
    return state == Qt::ApplicationActive || !qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Callers compare the result directly with an identity. Without a room it is empty and equals
// none, so nobody is taken for the local member.
std::optional<QString> RoomSessionController::localIdentity() const
{
    if (!m_room || !m_room->localParticipant())
        return std::nullopt;
    return m_room->localParticipant()->identity();
}

// ---------------------------------------------------------------- connection

void RoomSessionController::disposeRoom()
{
    // The old room and its handlers go first: a late event of theirs must never reach this
    // session once it belongs to a newer room.
    m_listener.reset();
    m_chatImages->detach();
    // Moving the pointer out first makes m_room null while the old room is being disposed, so code
    // that runs during the disposal finds no room instead of a dying one.
    if (auto old = std::move(m_room)) {
        old->dispose();
        old.release()->deleteLater();
    }
}

// Replaces any current room and connects the new one. The call remembers the room it made and
// compares it with m_room after the wait: a leave or a second connect changes m_room, and this
// call then ends without touching the newer state.
QCoro::Task<> RoomSessionController::connect(std::optional<QString> roomName, QString token, QString url)
{
    QPointer<RoomSessionController> self(this);
    m_connState = RoomConnState::connecting;
    if (roomName)
        m_roomName = roomName;
    // A new session has not left on purpose, whatever the last one did.
    m_leavingOnPurpose = false;
    notify(Change::connection);

    // Stays null when creating the room throws, which lets the failure code below tell that case
    // from a room that was replaced.
    sfu::Room* made = nullptr;
    QString failure;
    try {
        disposeRoom();
        sfu::RoomOptions options;
        // A camera is received only while it is watched.
        options.autoSubscribeCameras = false;
        std::unique_ptr<sfu::Room> room = m_services.rooms.createRoom(options);
        made = room.get();
        // A new number makes delayed join lines and chat echoes that captured the old one drop
        // themselves.
        ++m_generation;
        m_listener = std::make_unique<QObject>();
        // The handlers are connected before the room connects, so events raised during the connect
        // are not missed.
        listen(*room, m_listener.get());
        m_room = std::move(room);
        m_chatImages->attach(*made);
        m_presenceSeeded = false;
        co_await made->connect(QUrl(url), token);
        if (!self || m_room.get() != made)
            co_return;  // replaced or left meanwhile

        // Not forced: the speaker switch is skipped when the wanted route equals the last one set.
        requestRouting(QStringLiteral("connect"), false);
        // The earlier connection is cut first; a second connect would otherwise route twice for
        // one device change.
        QObject::disconnect(m_deviceChanges);
        if (m_services.devices)
            m_deviceChanges = QObject::connect(m_services.devices, &sfu::MediaDevices::devicesChanged, this,
                                               [this] { requestRouting(QStringLiteral("device_change"), true); });
        m_connState = RoomConnState::connected;
        g_current = this;
        setKeepAwake(true);
        // Members who were already in the room need the mute-all choice as well, not only those
        // who join later.
        applyLocalMutesAll();

        auto* local = m_room->localParticipant();
        const QString me = local ? (local->name().isEmpty() ? local->identity() : local->name()) : QString();
        const QString welcome = m_profile.welcomeText.trimmed();
        if (!welcome.isEmpty()) {
            // Works on a copy, so the profile keeps its placeholder: "Hi %NAME%" becomes "Hi Lina"
            // for a local member of that name.
            QString text = welcome;
            addSystemLine(QStringLiteral("welcome"), text.replace(QLatin1String("%NAME%"), me));
        }
        if (local) {
            if (!m_profile.myRoyalEntry) {
                addSystemLine(QStringLiteral("join"), me);
                // My own join sound depends on the profile switch alone. m_soundsArmed is not
                // asked, since armSounds has not even started its delay on a first connect.
                m_sounds->playSoundEffect(AppSound::join, m_profile.soundJoinLeave);
            } else {
                // With a royal entry my join line waits until the entry has had time to play, and
                // no join sound is played here.
                scheduleJoinLine(local->identity(), me);
            }
        }
        armSounds();
        startCountdown();
        notify(Change::all);
    } catch (...) {
        failure = core::currentExceptionText();
    }
    if (failure.isEmpty() || !self)
        co_return;
    if (made && m_room.get() != made)
        co_return;  // an older connect's room was replaced: its failure is not this session's
    // The token can be part of the error text, so it is replaced before the text reaches the log.
    if (!token.isEmpty())
        failure.replace(token, QStringLiteral("<token>"));
    qCWarning(lcRoom).noquote() << "[room] connect failed:" << failure;
    m_connState = RoomConnState::error;
    notify(Change::connection);
}

// l is the context object of each connection made here. Deleting it, as disposeRoom and leave do,
// cuts the handlers at once, even while the old room lives on.
void RoomSessionController::listen(sfu::Room& room, QObject* l)
{
    using R = sfu::Room;
    QObject::connect(&room, &R::participantConnected, l, [this](sfu::RemoteParticipant* p) { onParticipantJoined(p); });
    QObject::connect(&room, &R::participantDisconnected, l, [this](sfu::RemoteParticipant* p) { onParticipantLeft(p); });
    // A track that appears later knows nothing of earlier choices, so mute-all and the camera
    // subscriptions are applied to it here.
    QObject::connect(&room, &R::trackPublished, l, [this](sfu::Publication*, sfu::RemoteParticipant* p) {
        if (p)
            applyLocalMute(p->identity());
        if (m_camera)
            m_camera->syncSubscriptions();
        notify(Change::tracks);
    });
    QObject::connect(&room, &R::trackSubscribed, l,
                     [this](sfu::Track* t, sfu::Publication*, sfu::RemoteParticipant* p) { onTrackSubscribed(t, p); });
    QObject::connect(&room, &R::trackUnmuted, l, [this](sfu::Participant* p, sfu::Publication*) {
        if (p)
            applyLocalMute(p->identity());
        notify(Change::tracks);
    });
    QObject::connect(&room, &R::trackUnsubscribed, l, [this] { notify(Change::tracks); });
    QObject::connect(&room, &R::trackMuted, l, [this] { notify(Change::tracks); });
    QObject::connect(&room, &R::participantMetadataChanged, l, [this](sfu::Participant* p) { onMetadataChanged(p); });
    QObject::connect(&room, &R::activeSpeakersChanged, l, [this] { notify(Change::tracks); });
    QObject::connect(&room, &R::dataReceived, l,
                     [this](const QByteArray& data, sfu::RemoteParticipant* sender) { onRoomData(data, sender); });
    // These two work as a pair: reconnecting withdraws the presence seeding, and connected does it
    // again.
    QObject::connect(&room, &R::reconnecting, l, [this] { onReconnecting(); });
    QObject::connect(&room, &R::connected, l, [this] { onRoomConnected(); });
    QObject::connect(&room, &R::disconnected, l, [this](sfu::DisconnectReason r) { onDisconnected(r); });
}

void RoomSessionController::armSounds()
{
    // A pending timer counts like an armed state, so several connects in a row share the first
    // delay.
    if (m_soundsArmed || m_armTimer)
        return;
    // Not cancelled by leave: once armed, armed for the controller's life.
    m_armTimer = m_services.scheduler.after(kSoundsArmDelay, [this] {
        m_soundsArmed = true;
        // Moving the handle into a local keeps it alive until the callback has ended and leaves
        // the member empty.
        auto done = std::move(m_armTimer);
    });
}

// Makes a one-second tick from a chain of single timers, each firing setting up the next.
// Assigning m_countdown replaces a chain that is already running, so two connects do not count
// twice as fast.
void RoomSessionController::startCountdown()
{
    m_countdown = m_services.scheduler.after(kTick, [this] {
        // The fired handle has to leave the member before startCountdown assigns the next one, or
        // the assignment would destroy the timer whose callback is running.
        auto fired = std::move(m_countdown);
        startCountdown();
        tickMicCountdown();
    });
}

void RoomSessionController::stopCountdown() { m_countdown.reset(); }

void RoomSessionController::tickMicCountdown()
{
    // Fills the gap between two mic_state messages, each of which overwrites the value. The count
    // ends at 0 and stays there; without a value nothing is counted and nobody is notified.
    if (m_micRemaining && *m_micRemaining > 0) {
        *m_micRemaining -= 1;
        notify(Change::mic);
    }
}

void RoomSessionController::onRoomConnected()
{
    // Seeding comes before the notification, so members present at this moment are already marked
    // as shown when others react to it.
    seedPresence();
    m_reconnecting = false;
    // An empty value differs from both routes, so even an unforced request sets the speaker again
    // after this.
    m_lastSpeakerOn.reset();
    requestRouting(QStringLiteral("room_connected"), true);
    // Routes a second time once the connection has settled. Assigning the member replaces an
    // earlier timer, so quick reconnects end in one late routing.
    m_settleTimer = m_services.scheduler.after(kSettleDelay, [this] {
        auto fired = std::move(m_settleTimer);
        requestRouting(QStringLiteral("post_connect_settle"), true);
    });
    notify(Change::connection | Change::presence);
}

void RoomSessionController::onReconnecting()
{
    // While this is false, checkEntryEffect and queueRoyalEntry do nothing, so members who
    // reappear during a reconnect do not play their entry again.
    m_presenceSeeded = false;
    m_royalEntryQueue.clear();
    m_pendingEntryEffectName.reset();
    m_reconnecting = true;
    notify(Change::connection | Change::effects);
}

QString RoomSessionController::disconnectReport(sfu::DisconnectReason reason) const
{
    const QString lifecycle = m_services.lifecycle ? m_services.lifecycle() : lifecycleText();
    return QStringLiteral("RoomDisconnected reason=") + core::enumText(reason) + QStringLiteral(" lifecycle=") +
           lifecycle + QStringLiteral(" netDown=") + flagText(m_netDown) + QStringLiteral(" reconnecting=") +
           flagText(m_reconnecting) + QStringLiteral(" room=") + m_roomName.value_or(QStringLiteral("null"));
}

void RoomSessionController::onDisconnected(sfu::DisconnectReason reason)
{
    // leave sets this flag beforehand. A disconnect that was wanted is not reported as an error
    // and uses the flag up.
    if (m_leavingOnPurpose) {
        m_leavingOnPurpose = false;
    } else {
        // Built before m_reconnecting is cleared below; later the report could only say that no
        // reconnect was going on.
        const QString report = disconnectReport(reason);
        qCWarning(lcRoom).noquote() << "[room]" << report;
        if (m_services.reportError)
            m_services.reportError(report);
    }
    // The room object itself stays in m_room; the next connect, a leave or the destructor disposes
    // of it.
    m_connState = RoomConnState::idle;
    m_reconnecting = false;
    m_lastSpeakerOn.reset();
    if (g_current == this)
        g_current.clear();
    setKeepAwake(false);
    // Also stops the countdown and a running camera broadcast, and takes back the presence
    // seeding.
    resetMicState();
    notify(Change::all);
}

void RoomSessionController::setKeepAwake(bool on)
{
    core::NativeHost& host = m_services.host;
    // The coroutine is a lambda without captures, and its data comes as parameters. Captures live
    // in the closure, which dies when this method returns, while parameters are kept in the
    // coroutine frame across the waits. The other spawned lambdas below follow the same rule.
    auto call = [](core::NativeHost& h, bool flag) -> QCoro::Task<> {
        try {
            QVariantMap args{{QStringLiteral("keepAwake"), flag}};
            (void)co_await h.invoke(QString::fromLatin1(core::NativeHost::kPower), QStringLiteral("setKeepAwake"),
                                    std::move(args));
        } catch (...) {
            qCWarning(lcRoom).noquote() << QStringLiteral("🌙 keepAwake(%1): ").arg(flagText(flag))
                                        << core::currentExceptionText();
        }
    };
    core::spawn(call(host, on));
}

// Starts the routing without waiting for it. The reason is only for the log line of a failure.
void RoomSessionController::requestRouting(const QString& reason, bool force)
{
    core::spawn(routeAudio(reason, force));
}

// Sends sound to the loudspeaker unless an output looks like a headset. Only one run is active at
// a time; requests that arrive meanwhile are merged into one further run, which is forced if one
// of them was. An unforced, a forced and an unforced request during a run thus lead to one forced
// run.
QCoro::Task<> RoomSessionController::routeAudio(QString reason, bool force)
{
    // Counts the requests, including those that are merged into a pending run.
    ++m_routings;
    if (m_audioRouting) {
        m_audioRoutePending = true;
        m_audioRoutePendingForce = m_audioRoutePendingForce || force;
        co_return;
    }
    m_audioRouting = true;
    QPointer<RoomSessionController> self(this);
    QPointer<sfu::MediaDevices> devices(m_services.devices);
    bool headset = false;
    try {
        if (devices) {
            const QList<sfu::MediaDevice> outputs = co_await devices->devices(sfu::MediaDeviceKind::audioOutput);
            headset = std::any_of(outputs.begin(), outputs.end(), isHeadsetLikeOutput);
        }
    } catch (...) {
        // A failed device query counts as no headset, so the loudspeaker is chosen.
        headset = false;
    }
    if (!self)
        co_return;
    const bool speaker = !headset;
    // m_lastSpeakerOn is empty until a route has been set, and empty equals neither true nor
    // false, so the first run goes through even unforced.
    if ((force || m_lastSpeakerOn != speaker) && devices) {
        QString failure;
        try {
            co_await devices->setSpeakerphoneOn(speaker);
        } catch (...) {
            failure = core::currentExceptionText();
        }
        if (!self)
            co_return;
        // The route is remembered only after success, so a failed switch is tried again at the
        // next request.
        if (failure.isEmpty())
            m_lastSpeakerOn = speaker;
        else
            qCWarning(lcRoom).noquote() << "🔊 تعذّر توجيه الصوت (" + reason + "): " + failure;
    }
    // Has to be cleared before the pending request starts, or that request would only queue itself
    // again and never run.
    m_audioRouting = false;
    if (m_audioRoutePending) {
        const bool again = std::exchange(m_audioRoutePendingForce, false);
        m_audioRoutePending = false;
        requestRouting(QStringLiteral("pending"), again);
    }
}

QCoro::Task<> RoomSessionController::setAppVolume(double volume)
{
    QPointer<RoomSessionController> self(this);
    // Limited to 0 to 1, so 1.7 becomes 1.0. The value is kept even without a room, and
    // onTrackSubscribed gives it to tracks that arrive later.
    m_appVolume = std::clamp(volume, 0.0, 1.0);
    if (!m_room)
        co_return;
    // The tracks are collected first, as guarded pointers, because members and tracks may go
    // during a wait. Walking the live lists across the waits could continue on a list that has
    // changed.
    QList<QPointer<sfu::Track>> tracks;
    for (sfu::RemoteParticipant* p : m_room->remoteParticipants())
        for (sfu::Publication* pub : p->publications(sfu::TrackKind::audio))
            if (pub->track())
                tracks.append(pub->track());
    for (const QPointer<sfu::Track>& track : tracks) {
        if (!self)
            co_return;
        if (track)
            co_await applyTrackVolume(track.data());
    }
    if (self)
        notify(Change::audio);
}

void RoomSessionController::setNetDown(bool down)
{
    if (down == m_netDown)
        return;
    m_netDown = down;
    // This also withdraws the presence seeding, which is why the branch below has to seed again
    // when the network returns.
    if (down)
        resetMicState();
    else if (m_connState == RoomConnState::connected && !m_reconnecting && !m_presenceSeeded)
        // The SFU room stayed up through an outage of the API host: record who is here again,
        // without join effects, so later arrivals get theirs.
        seedPresence();
    notify(Change::connection | Change::mic | Change::presence);
}

void RoomSessionController::onResumed()
{
    // Forced, because the route may have changed while the application was away and
    // m_lastSpeakerOn would still hold the old one.
    if (m_connState == RoomConnState::connected)
        requestRouting(QStringLiteral("resumed"), true);
}

// Ends the stay in a fixed order: tell the server, clear the live state, cut the handlers, take
// the room out of m_room, disconnect within a limit, dispose. The clearing comes before the first
// wait, so it cannot wipe the data of a session that is connected during that wait.
QCoro::Task<> RoomSessionController::leave()
{
    QPointer<RoomSessionController> self(this);
    core::Scheduler& scheduler = m_services.scheduler;
    if (g_current == this)
        g_current.clear();

    if (m_services.leaveClient) {
        std::unique_ptr<core::ApiClient> client = m_services.leaveClient();
        if (client) {
            // The client moves into the coroutine's parameter, so the call owns it and can finish
            // after this session is gone.
            auto call = [](std::unique_ptr<core::ApiClient> c) -> QCoro::Task<> {
                co_await RoomApi(*c).notifyLeaveSession();
                c->dispose();
            };
            // The task is handed over and not awaited; the leave goes on while the server is being
            // told.
            m_services.pendingLeave.set(call(std::move(client)));
        }
    }
    m_leavingOnPurpose = true;
    QObject::disconnect(m_deviceChanges);
    setKeepAwake(false);
    stopCountdown();
    m_micRemaining.reset();
    m_chatImages->detach();
    resetLiveState();
    // Join lines and chat echoes still on their way compare this number and are dropped.
    ++m_generation;

    try {
        // With the listener gone, the room's own disconnected signal does not reach onDisconnected
        // during a leave. The final state is set at the end of this method instead.
        m_listener.reset();
    } catch (...) {
        qCWarning(lcRoom).noquote() << "leave: listener dispose failed (" + core::currentExceptionText() + ")";
    }
    // m_room is null from here on. A connect that starts during the wait can put its own room
    // there, while the local pointer keeps the old one alive until the cleanup.
    std::unique_ptr<sfu::Room> room = std::move(m_room);
    if (room) {
        QPointer<sfu::Room> guard(room.get());
        QString failure;
        try {
            // False means that the limit passed first. The cleanup below runs in that case too,
            // and also after an exception.
            const bool inTime = co_await core::finishedWithin(room->disconnect(), scheduler, kDisconnectLimit);
            if (!inTime)
                failure = QStringLiteral("no answer in 5 s");
        } catch (...) {
            failure = core::currentExceptionText();
        }
        if (!failure.isEmpty())
            qCWarning(lcRoom).noquote() << "leave: disconnect failed (" + failure + ") — continuing cleanup";
        try {
            if (guard)
                guard->dispose();
        } catch (...) {
            qCWarning(lcRoom).noquote() << "leave: room dispose failed (" + core::currentExceptionText() + ")";
        }
        room.release()->deleteLater();
    }
    if (!self)
        co_return;
    m_connState = RoomConnState::idle;
    m_reconnecting = false;
    if (!m_disposed)
        notify(Change::all);
}

// Clears what belongs to one stay in a room: chat, threads, presence marks, queued effects, exit
// reasons, rights and blocks. It does not notify; leave does that once the room is gone.
void RoomSessionController::resetLiveState()
{
    m_chatLog.clear();
    m_privateThreads.clear();
    m_unreadThreads.clear();
    m_privatePeerNames.clear();
    m_leftPeers.clear();
    m_blockedFeatures.clear();
    m_statuses.clear();
    m_myStatus.reset();
    m_presenceSeeded = false;
    m_royalEntryQueue.clear();
    m_royalEntryShown.clear();
    // The ids and their timers are cleared together. An id left behind in the set would make
    // scheduleJoinLine ignore that member from then on.
    m_pendingJoinLines.clear();
    m_joinLineTimers.clear();
    m_royalSelfTimer.reset();
    m_entryEffectShown.clear();
    m_hiddenParticipants.clear();
    m_pendingEntryEffectName.reset();
    m_muteAllRemote = false;
    m_mutingLocalUsers.clear();
    m_ignoredUsers.clear();
    m_selfMuted = false;
    m_micPrimary.reset();
    m_micQueue.clear();
    m_exitBy.reset();
    m_exitBanned = m_exitEvacuated = m_exitSessionReplaced = false;
    // Rights, the royal state and the role colour must not carry over into the next room, so they
    // have to be set again for each stay.
    m_profile.iAmSupport = m_profile.iAmStaffOrPermitted = m_profile.myIsRoyal = m_profile.myRoyalEntry = false;
    m_profile.myColorKey.reset();
    m_warningText.reset();
    m_chatBlocked = m_micBlocked = m_camBlocked = false;
    // The first message in the next room is then not held back by one sent in the last.
    m_sendTimes.clear();
}

void RoomSessionController::dispose()
{
    // Later calls do nothing, so the sounds, the camera and the leave are each ended once.
    if (m_disposed)
        return;
    m_disposed = true;
    m_sounds->dispose();
    // Before the leave lets the room go: the camera stops without waiting.
    if (m_camera)
        m_camera->dispose();
    // The coroutine starts at once and runs up to its first wait right here, so m_room is already
    // empty when this call returns.
    core::spawn(leave());
    // Receivers hear nothing more from this session, although the leave may still be running.
    QObject::disconnect(this, &RoomSessionController::changed, nullptr, nullptr);
}

// ---------------------------------------------------------------- presence

std::optional<QJsonObject> RoomSessionController::participantMetadata(const QString& identity) const
{
    if (!m_room)
        return std::nullopt;
    const sfu::Participant* p = nullptr;
    if (auto* local = m_room->localParticipant(); local && local->identity() == identity)
        p = local;
    else
        p = m_room->remoteParticipant(identity);
    // An unknown member, empty metadata, text that is not JSON and JSON that is not an object all
    // give the same empty result, so callers can fall back to an empty object and read keys from
    // that.
    if (!p || p->metadata().isEmpty())
        return std::nullopt;
    // The text is parsed anew on each call, so the answer follows the latest metadata and no cache
    // has to be kept in step.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(p->metadata().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString RoomSessionController::displayNameOrEmpty(const QString& identity) const
{
    if (m_room) {
        if (auto* local = m_room->localParticipant(); local && local->identity() == identity && !local->name().isEmpty())
            return local->name();
        if (auto* remote = m_room->remoteParticipant(identity); remote && !remote->name().isEmpty())
            return remote->name();
    }
    // The remembered name is what remains for a private chat partner who has left the room.
    return m_privatePeerNames.value(identity);
}

// Falls back to the identity, so there is something to show for a member without a name. Callers
// that need to notice a missing name use displayNameOrEmpty.
QString RoomSessionController::displayName(const QString& identity) const
{
    const QString name = displayNameOrEmpty(identity);
    return name.isEmpty() ? identity : name;
}

std::optional<QString> RoomSessionController::avatarOf(const QString& identity) const
{
    // An override without a value means no picture and ends the search. Only when there is no
    // override at all do my own picture and then the metadata count.
    if (auto it = m_avatarOverrides.constFind(identity); it != m_avatarOverrides.constEnd())
        return it->has_value() && !(*it)->isEmpty() ? *it : std::nullopt;
    if (localIdentity() == identity && m_myAvatar)
        return m_myAvatar;
    return textOf(participantMetadata(identity).value_or(QJsonObject()), "avatar");
}

// Searches in the same order as avatarOf, but an empty text in the metadata also counts as no
// design.
std::optional<QString> RoomSessionController::cardDesignOf(const QString& identity) const
{
    if (auto it = m_cardDesignOverrides.constFind(identity); it != m_cardDesignOverrides.constEnd())
        return it->has_value() && !(*it)->isEmpty() ? *it : std::nullopt;
    if (localIdentity() == identity && m_profile.myCardDesign)
        return m_profile.myCardDesign;
    return nonEmptyTextOf(participantMetadata(identity).value_or(QJsonObject()), "cardDesign");
}

std::optional<QString> RoomSessionController::royalFrameOf(const QString& identity) const
{
    if (auto it = m_frameOverrides.constFind(identity); it != m_frameOverrides.constEnd())
        return it->has_value() && !(*it)->isEmpty() ? *it : std::nullopt;
    return nonEmptyTextOf(participantMetadata(identity).value_or(QJsonObject()), "royalFrame");
}

std::optional<QString> RoomSessionController::colorKeyOf(const QString& identity) const
{
    // An empty override stands for a colour that a role_update took away. It hides the older
    // colour that the metadata may still carry.
    if (auto it = m_colorOverrides.constFind(identity); it != m_colorOverrides.constEnd())
        return it->isEmpty() ? std::nullopt : std::optional<QString>(*it);
    return textOf(participantMetadata(identity).value_or(QJsonObject()), "colorKey");
}

bool RoomSessionController::isRoyal(const QString& identity) const
{
    if (localIdentity() == identity && m_profile.myIsRoyal)
        return true;
    // Only a real boolean true counts: the text "true", the number 1 and a missing key all mean
    // not royal.
    return participantMetadata(identity).value_or(QJsonObject()).value(QLatin1String("isRoyal")) == QJsonValue(true);
}

bool RoomSessionController::isHiddenPeer(const QString& identity) const
{
    if (localIdentity() == identity)
        return false;
    // The stored mark covers members whose metadata can no longer be read, as when they are just
    // leaving.
    if (m_hiddenParticipants.contains(identity))
        return true;
    return participantMetadata(identity).value_or(QJsonObject()).value(QLatin1String("hidden")) == QJsonValue(true);
}

// Follows the metadata in both directions: a member who stops being hidden loses the mark.
void RoomSessionController::markHidden(sfu::Participant* p)
{
    if (!p || p->isLocal())
        return;
    if (participantMetadata(p->identity()).value_or(QJsonObject()).value(QLatin1String("hidden")) == QJsonValue(true))
        m_hiddenParticipants.insert(p->identity());
    else
        m_hiddenParticipants.remove(p->identity());
}

void RoomSessionController::addSystemLine(const QString& kind, const QString& text)
{
    // The name of the latest joiner later replaces %NEWUSER% in sendRoomChat.
    if (kind == QLatin1String("join"))
        m_lastJoinerName = text;
    appendPublicLine(ChatMessage::systemLine(kind, text, m_services.scheduler.nowMs()));
    if (m_callbacks.onSystemLine)
        m_callbacks.onSystemLine(kind, text);
}

// Marks everyone present as already shown, so only later arrivals get an entry effect, and then
// sets up my own entry. It runs once until a connect, a reconnect, a leave or resetMicState takes
// the flag back.
void RoomSessionController::seedPresence()
{
    if (m_presenceSeeded || !m_room)
        return;
    for (sfu::RemoteParticipant* p : m_room->remoteParticipants()) {
        m_royalEntryShown.insert(p->identity());
        m_entryEffectShown.insert(p->identity());
        markHidden(p);
    }
    m_royalEntryQueue.clear();
    m_pendingEntryEffectName.reset();
    m_presenceSeeded = true;
    if (auto* local = m_room->localParticipant()) {
        const QString me = local->identity();
        const QString myName = displayName(me);
        if (m_profile.myEntryEffect && !m_entryEffectShown.contains(me)) {
            // Marked even when effects are switched off, so turning them on and seeding again does
            // not replay my entry in the same stay.
            m_entryEffectShown.insert(me);
            if (m_profile.entryEffectsEnabled)
                m_pendingEntryEffectName = myName;
        }
        if (m_profile.myRoyalEntry && !m_royalEntryShown.contains(me) && m_profile.entryEffectsEnabled) {
            m_royalEntryShown.insert(me);
            m_lastJoinerName = myName;
            const QJsonObject meta = participantMetadata(me).value_or(QJsonObject());
            // The item is filled now and queued by the timer half a second later, so changes to
            // the metadata in between do not reach it. My profile's card design wins over the one
            // in the metadata.
            RoyalEntryItem item{myName, textOf(meta, "entryVideo"), wholeOf(meta, "entryMs"),
                                m_profile.myCardDesign ? m_profile.myCardDesign : textOf(meta, "cardDesign")};
            m_royalSelfTimer = m_services.scheduler.after(kRoyalSelfDelay, [this, item] {
                auto fired = std::move(m_royalSelfTimer);
                m_royalEntryQueue.append(item);
                notify(Change::effects);
            });
        }
    }
    notify(Change::presence | Change::effects);
}

void RoomSessionController::onParticipantJoined(sfu::RemoteParticipant* p)
{
    if (!p)
        return;
    const QString id = p->identity();
    // A role colour from an earlier stay gives way to what the metadata says on a new arrival.
    m_colorOverrides.remove(id);
    // The newcomer has not seen my earlier user_state, so it is sent again while mute-all is on.
    if (m_muteAllRemote)
        sendUserState(true);
    applyLocalMute(id);
    // Has to come before the isHiddenPeer test below, which reads the mark set here.
    markHidden(p);
    const QString name = p->name().isEmpty() ? id : p->name();
    // A hidden member makes no line, sound or effect; only the presence change is announced.
    if (!isHiddenPeer(id)) {
        const QJsonObject meta = participantMetadata(id).value_or(QJsonObject());
        if (meta.value(QLatin1String("royalEntry")) == QJsonValue(true)) {
            scheduleJoinLine(id, name);
        } else {
            addSystemLine(QStringLiteral("join"), name);
            m_sounds->playSoundEffect(AppSound::join, m_soundsArmed && m_profile.soundJoinLeave);
        }
        checkEntryEffect(id);
        queueRoyalEntry(id);
    }
    notify(Change::presence | Change::chat);
}

void RoomSessionController::markLeftPeers()
{
    // Collects the additions, so many departed partners cause a single notification.
    bool added = false;
    const std::optional<QString> me = localIdentity();
    for (const QString& peer : m_privateThreads.peers()) {
        if (m_leftPeers.contains(peer) || peer == me)
            continue;
        if (!m_room || !m_room->remoteParticipant(peer)) {
            m_leftPeers.insert(peer);
            added = true;
        }
    }
    if (added)
        notify(Change::privateChat);
}

void RoomSessionController::onParticipantLeft(sfu::RemoteParticipant* p)
{
    if (!p)
        return;
    const QString id = p->identity();
    markLeftPeers();
    // With the marks gone, the member's next arrival plays its entry again.
    m_royalEntryShown.remove(id);
    m_entryEffectShown.remove(id);
    // Read before the mark is removed: the metadata may have gone with the member, and the mark is
    // then the only sign left.
    const bool hidden = isHiddenPeer(id);
    m_hiddenParticipants.remove(id);
    camera().onParticipantLeft(id);
    if (!hidden) {
        // The room has let it go already: its own name is what is left.
        addSystemLine(QStringLiteral("leave"), p->name().isEmpty() ? id : p->name());
        m_sounds->playSoundEffect(AppSound::leave, m_soundsArmed && m_profile.soundJoinLeave);
    }
    notify(Change::presence | Change::chat);
}

void RoomSessionController::onMetadataChanged(sfu::Participant* p)
{
    if (!p)
        return;
    markHidden(p);
    // Entry flags may reach the metadata only after the member has joined, so both checks run
    // again here. The sets of shown ids prevent a second effect.
    checkEntryEffect(p->identity());
    queueRoyalEntry(p->identity());
    notify(Change::presence | Change::cosmetics);
}

void RoomSessionController::checkEntryEffect(const QString& id)
{
    if (!m_presenceSeeded || m_entryEffectShown.contains(id))
        return;
    if (participantMetadata(id).value_or(QJsonObject()).value(QLatin1String("entryEffect")) != QJsonValue(true))
        return;
    // Marked before the test below, so an entry missed in the background or with effects off is
    // not made up for later.
    m_entryEffectShown.insert(id);
    if (inFront() && m_profile.entryEffectsEnabled) {
        m_pendingEntryEffectName = displayName(id);
        notify(Change::effects);
    }
}

void RoomSessionController::queueRoyalEntry(const QString& id)
{
    if (!m_presenceSeeded || m_royalEntryShown.contains(id))
        return;
    const QJsonObject meta = participantMetadata(id).value_or(QJsonObject());
    if (meta.value(QLatin1String("royalEntry")) != QJsonValue(true))
        return;
    m_royalEntryShown.insert(id);
    // A full queue drops the entry. The member is marked already and is not queued again by the
    // next metadata change.
    if (inFront() && m_profile.entryEffectsEnabled && m_royalEntryQueue.size() < kMaxRoyalQueue) {
        m_lastJoinerName = displayName(id);
        m_royalEntryQueue.append(
            RoyalEntryItem{displayName(id), textOf(meta, "entryVideo"), wholeOf(meta, "entryMs"), cardDesignOf(id)});
        notify(Change::effects);
    }
}

void RoomSessionController::scheduleJoinLine(const QString& id, const QString& name)
{
    // A line already waiting for this member is enough; a second call must not start another
    // timer.
    if (m_pendingJoinLines.contains(id))
        return;
    m_pendingJoinLines.insert(id);
    if (m_profile.entryEffectsEnabled && inFront()) {
        const int entryMs = wholeOf(participantMetadata(id).value_or(QJsonObject()), "entryMs").value_or(3000);
        // Waits for the length of the entry plus 400 ms, with the length kept between 1 and 15
        // seconds. An entryMs of 500 gives 1400 ms, 60000 gives 15400 ms, and a missing one uses
        // 3000 and gives 3400 ms.
        const auto delay = std::chrono::milliseconds(std::clamp(entryMs, 1000, 15000) + 400);
        const quint64 generation = m_generation;
        const bool hadRoom = m_room != nullptr;
        m_joinLineTimers.insert(id, m_services.scheduler.after(delay, [this, id, name, generation, hadRoom] {
            // Taking the handle out of the map removes the entry and still keeps the timer alive
            // until this callback ends.
            auto fired = m_joinLineTimers.take(id);
            m_pendingJoinLines.remove(id);
            if (!hadRoom || generation != m_generation)
                return;  // left or connected anew meanwhile: the line is dropped
            addSystemLine(QStringLiteral("join"), name);
            notify(Change::chat);
        }));
        return;
    }
    // With effects off or the application in the background no entry plays, so there is nothing to
    // wait for.
    m_pendingJoinLines.remove(id);
    addSystemLine(QStringLiteral("join"), name);
    notify(Change::chat);
}

// Mutes by unsubscribing from the member's audio, so the sound is not received at all. The id only
// picks the member; the choice itself is m_muteAllRemote and the same for everyone.
void RoomSessionController::applyLocalMute(const QString& id)
{
    if (!m_room)
        return;
    sfu::RemoteParticipant* p = m_room->remoteParticipant(id);
    if (!p)
        return;
    const bool subscribe = !m_muteAllRemote;
    for (sfu::Publication* pub : p->publications(sfu::TrackKind::audio)) {
        // Skipped only when both the wish and the actual state fit. A change that is still on its
        // way is asked for again.
        if (pub->wantsSubscription() == subscribe && pub->isSubscribed() == subscribe)
            continue;
        QPointer<sfu::Publication> guard(pub);
        auto run = [](QPointer<sfu::Publication> g, bool on) -> QCoro::Task<> {
            if (!g)
                co_return;
            try {
                co_await g->setSubscribed(on);
            } catch (...) {
                qCWarning(lcRoom).noquote() << "🔇 تعذّر كتم العضو: " << core::currentExceptionText();
            }
        };
        core::spawn(run(guard, subscribe));
    }
}

void RoomSessionController::applyLocalMutesAll()
{
    if (!m_room)
        return;
    for (sfu::RemoteParticipant* p : m_room->remoteParticipants())
        applyLocalMute(p->identity());
}

void RoomSessionController::toggleLocalMute()
{
    m_muteAllRemote = !m_muteAllRemote;
    applyLocalMutesAll();
    // My own mark is set here directly, while those of other members come from their user_state
    // packets.
    if (const auto me = localIdentity()) {
        if (m_muteAllRemote)
            m_mutingLocalUsers.insert(*me);
        else
            m_mutingLocalUsers.remove(*me);
    }
    sendUserState(m_muteAllRemote);
    notify(Change::tracks | Change::presence);
}

// The classifier reads this set for each packet, so a change counts from the next packet on. Lines
// already in the chat log stay.
void RoomSessionController::setIgnored(const QString& identity, bool ignored)
{
    if (ignored)
        m_ignoredUsers.insert(identity);
    else
        m_ignoredUsers.remove(identity);
    notify(Change::presence);
}

void RoomSessionController::onTrackSubscribed(sfu::Track* track, sfu::RemoteParticipant* p)
{
    // A new track needs a call only when the chosen volume differs from the full 1.0.
    if (track && track->isRemote() && track->kind() == sfu::TrackKind::audio && m_appVolume != 1.0)
        core::spawn(applyTrackVolume(track));
    requestRouting(QStringLiteral("track_subscribed"), true);
    // A subscription may complete after mute-all was switched on; this takes it back.
    if (p)
        applyLocalMute(p->identity());
    notify(Change::tracks);
}

QCoro::Task<> RoomSessionController::applyTrackVolume(sfu::Track* track)
{
    QPointer<sfu::Track> guard(track);
    const double volume = m_appVolume;
    // A failure ends here as a log line, so one bad track does not stop the loop in setAppVolume.
    try {
        if (guard)
            co_await guard->setVolume(volume);
    } catch (...) {
        qCWarning(lcRoom).noquote() << "🔊 تعذّر ضبط مستوى مسار: " + core::currentExceptionText();
    }
}

// ---------------------------------------------------------------- cameras

CameraBroadcast& RoomSessionController::camera()
{
    // Built on first use and then kept. Code that must not create a camera just to stop it, such
    // as resetMicState and dispose, tests m_camera instead of calling this.
    if (m_camera)
        return *m_camera;
    core::PermissionService* permissions = m_services.permissions;
    // Without a supplied service the session makes one and owns it. The camera refers to it, so it
    // has to live as long as the camera does.
    if (!permissions) {
        m_grantingPermissions = std::make_unique<core::PermissionService>();
        permissions = m_grantingPermissions.get();
    }
    // The callbacks hold a guarded pointer, since the camera may call them from work that finishes
    // after the session is gone.
    QPointer<RoomSessionController> self(this);
    CameraBroadcast::Services s{
        [self]() -> sfu::Room* { return self ? self->m_room.get() : nullptr; },
        [self](QJsonObject message, QStringList to) { return sendThrough(self, std::move(message), std::move(to)); },
        [self](const QString& identity) { return self ? self->displayName(identity) : identity; },
        [self](QString identity) {
            if (!self)
                return;
            self->m_camKickedBy = self->displayName(identity);
            self->notify(Change::camera);
        },
        [self](QString) {
            if (!self)
                return;
            self->m_camWatchDenied = true;
            self->notify(Change::camera);
        },
        m_services.scheduler,
        *permissions,
        m_services.devices,
    };
    m_camera = std::make_unique<CameraBroadcast>(std::move(s));
    QObject::connect(m_camera.get(), &CameraBroadcast::changed, this, [this] { notify(Change::camera); });
    return *m_camera;
}

QCoro::Task<> RoomSessionController::sendCamMessage(QJsonObject message, QStringList identities)
{
    if (!m_room || !m_room->localParticipant())
        co_return;
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    QByteArray bytes = RoomDataMessage{message}.encode();
    try {
        // An empty list of identities means everyone, which publishRoomData expresses as no list
        // at all.
        std::optional<QStringList> to;
        if (!identities.isEmpty())
            to = identities;
        co_await publishRoomData(*local, std::move(bytes), true, std::move(to));
    } catch (...) {
        qCWarning(lcRoom).noquote() << "[cam] publishData FAILED (non-fatal): " + core::currentExceptionText();
    }
}

// Looks at the head of the queue without removing it; popRoyalEntry takes it out and announces the
// change.
std::optional<QString> RoomSessionController::nextRoyalEntry() const
{
    if (m_royalEntryQueue.isEmpty())
        return std::nullopt;
    return m_royalEntryQueue.first().name;
}

std::optional<QString> RoomSessionController::popRoyalEntry()
{
    if (m_royalEntryQueue.isEmpty())
        return std::nullopt;
    const QString name = m_royalEntryQueue.takeFirst().name;
    notify(Change::effects);
    return name;
}

void RoomSessionController::takeWarning()
{
    m_warningText.reset();
    notify(Change::moderation);
}

void RoomSessionController::takeEntryEffect()
{
    m_pendingEntryEffectName.reset();
    notify(Change::effects);
}

// ---------------------------------------------------------------- the message protocol

void RoomSessionController::onRoomData(const QByteArray& payload, sfu::RemoteParticipant* sender)
{
    try {
        const QJsonObject o = RoomDataMessage::decode(payload).object;
        // A packet that comes without a participant counts as the server's, which opens the
        // server-only kinds to it.
        const bool fromServer = sender == nullptr;
        const std::optional<QString> senderId = sender ? std::optional<QString>(sender->identity()) : std::nullopt;
        IncomingMessage message = classifyRoomMessage(o, fromServer, m_ignoredUsers, senderId);
        const QJsonValue type = o.value(QLatin1String("type"));
        // Settings, music and announcements arrive as "system" too. Only what applyServerSystem
        // does not take goes on and becomes a chat line.
        if (type == QJsonValue("system") && fromServer && applyServerSystem(o))
            return;
        // The classifier rejects this type and "status" as unknown, and dispatch ignores rejects,
        // so both are handled before it from the original object.
        if (type == QJsonValue("royalUpdate") && senderId) {
            applyRoyalUpdate(o, *senderId);
            return;
        }
        if (type == QJsonValue("status") && senderId) {
            applyStatus(o, *senderId);
            return;
        }
        // Tested whatever the packet's type is: a member who refuses private messages makes the
        // thread with that member disappear here.
        if (o.value(QLatin1String("privateRefused")) == QJsonValue(true) && senderId) {
            deletePrivateThread(*senderId);
            if (m_callbacks.onPrivateRefused)
                m_callbacks.onPrivateRefused(displayName(*senderId));
            notify(Change::privateChat);
            return;
        }
        // A member states its own flags: only what its server-set metadata confirms stands.
        if (senderId && (message.kind == IncomingKind::publicMsg || message.kind == IncomingKind::privateMsg)) {
            confirmSenderFlags(message.map, participantMetadata(*senderId));
            stampSender(message.map, *senderId);
        }
        dispatch(message);
    } catch (...) {
        // A bad packet is dropped; the session goes on.
    }
}

void RoomSessionController::setMyAccess(const core::RoomAccess& access)
{
    // A leave clears these three again, so they have to be set for each stay.
    m_profile.iAmStaffOrPermitted = access.isStaffOrPermitted();
    m_profile.iAmSupport = access.isSupport();
    m_profile.myColorKey = access.colorKey;
}

// Returns whether the packet was used up, which keeps it out of the chat. Callbacks are optional;
// a packet whose callback is not set still counts as used.
bool RoomSessionController::applyServerSystem(const QJsonObject& o)
{
    auto text = [&o](const char* key) { return textOf(o, key); };
    // Every settings key present with its type applies, in order; other server keys only alone.
    const core::RoomSettingsChange change = core::RoomSettingsChange::fromSystem(o);
    if (!change.isEmpty()) {
        if (change.camAccess && m_callbacks.onCamAccess)
            m_callbacks.onCamAccess(*change.camAccess);
        if (change.pmAccess) {
            // Kept in the profile as well, so the setting is known even when no callback is set.
            m_profile.roomPmAccess = *change.pmAccess;
            if (m_callbacks.onPmAccess)
                m_callbacks.onPmAccess(*change.pmAccess);
        }
        if (change.micAccess && m_callbacks.onMicAccess)
            m_callbacks.onMicAccess(*change.micAccess);
        if (change.background && m_callbacks.onBackground)
            m_callbacks.onBackground(*change.background);
        if (change.barColors && m_callbacks.onBarColors)
            m_callbacks.onBarColors(*change.barColors);
        return true;
    }
    if (o.contains(QLatin1String("music"))) {
        const QJsonValue music = o.value(QLatin1String("music"));
        // A value that is not an object, null for example, is passed on as no music.
        if (m_callbacks.onMusic)
            m_callbacks.onMusic(music.isObject() ? std::optional<QVariantMap>(music.toObject().toVariantMap())
                                                 : std::nullopt);
        return true;
    }
    if (o.value(QLatin1String("rocket")) == QJsonValue(true)) {
        if (m_callbacks.onRocket)
            m_callbacks.onRocket(text("byName").value_or(QString()), text("until"));
        return true;
    }
    if (o.value(QLatin1String("globalRocket")) == QJsonValue(true)) {
        if (m_callbacks.onGlobalRocket)
            m_callbacks.onGlobalRocket(text("byName").value_or(QString()), text("roomName").value_or(QString()));
        return true;
    }
    if (auto v = text("announce")) {
        const QString trimmed = v->trimmed();
        // An announcement that is blank or longer than 300 UTF-16 units is not passed on, yet the
        // packet is used up and does not turn into a chat line.
        if (!trimmed.isEmpty() && trimmed.size() <= 300 && m_callbacks.onAnnounce)
            m_callbacks.onAnnounce(trimmed);
        return true;
    }
    // A settings packet whose values all had the wrong type is still no chat line.
    for (const char* key : {"camAccess", "pmAccess", "micAccess", "background", "barColors"}) {
        if (o.contains(QLatin1String(key))) {
            qCInfo(lcRoom).noquote() << "[system] settings packet without a usable value dropped";
            return true;
        }
    }
    return false;
}

void RoomSessionController::applyRoyalUpdate(const QJsonObject& o, const QString& sender)
{
    // Cosmetics are a royal account's: a claim from anyone else is dropped.
    if (!isRoyal(sender)) {
        qCInfo(lcRoom).noquote() << "[royal] update from a member without a royal account dropped";
        return;
    }
    // Only the sender's own entries change (the SFU names the sender; ids in the packet are
    // ignored), and only from short texts: anything else drops the packet.
    const std::optional<RoyalUpdate> u = RoyalUpdate::fromJson(o);
    if (!u) {
        qCInfo(lcRoom).noquote() << "[royal] update with a bad value dropped";
        return;
    }
    // The outer optional says whether the key was sent, the inner one whether it holds a value. A
    // sent key without a value is stored too and hides what the metadata says.
    if (u->cardDesign)
        m_cardDesignOverrides.insert(sender, *u->cardDesign);
    if (u->frame)
        m_frameOverrides.insert(sender, *u->frame);
    if (u->avatar) {
        // Each avatar update takes a new number, also one that removes the picture. A look-up
        // stores its answer only while its number is the sender's latest, so a slow old answer
        // cannot replace a newer choice.
        const quint64 ask = ++m_avatarAskCount;
        m_avatarAsks.insert(sender, ask);
        if (!*u->avatar)
            m_avatarOverrides.insert(sender, std::nullopt);
        else if (m_services.profileAvatar)
            // The address in the packet is never fetched: the server's profile names the picture.
            (void)takeProfileAvatar(sender, ask);
    }
    notify(Change::cosmetics);
}

QCoro::Task<> RoomSessionController::takeProfileAvatar(QString sender, quint64 ask)
{
    QPointer<RoomSessionController> self(this);
    std::optional<QString> avatar;
    try {
        avatar = co_await m_services.profileAvatar(sender);
    } catch (...) {
        qCInfo(lcRoom).noquote() << "[royal] profile avatar look-up failed: " + core::currentExceptionText();
        co_return;
    }
    // No answer keeps what was shown; an empty one means no picture.
    if (!self || !avatar || m_avatarAsks.value(sender) != ask)
        co_return;
    // A refused address is stored as no picture; the picture shown before does not stay.
    if (avatar->isEmpty() || !acceptableAvatar(*avatar))
        avatar.reset();
    m_avatarOverrides.insert(sender, avatar);
    notify(Change::cosmetics);
}

// Each argument has three meanings: absent leaves the item alone, an empty text removes it, and
// other text sets it. My own view changes first, so it holds even when there is no room to send to
// or the sending fails.
QCoro::Task<> RoomSessionController::broadcastRoyalUpdate(std::optional<QString> frame,
                                                          std::optional<QString> cardDesign,
                                                          std::optional<QString> avatar)
{
    const std::optional<QString> me = localIdentity();
    if (!me)
        co_return;
    // Turns an empty text into no value for the local state. The packet still carries the empty
    // text, so a removal is sent as well.
    auto orNone = [](const std::optional<QString>& v) {
        return v && !v->isEmpty() ? v : std::nullopt;
    };
    QJsonObject message{{QStringLiteral("type"), QStringLiteral("royalUpdate")}};
    if (cardDesign) {
        m_cardDesignOverrides.insert(*me, orNone(cardDesign));
        m_profile.myCardDesign = orNone(cardDesign);
        message.insert(QStringLiteral("cardDesign"), *cardDesign);
    }
    if (frame) {
        m_frameOverrides.insert(*me, orNone(frame));
        message.insert(QStringLiteral("frame"), *frame);
    }
    if (avatar) {
        m_avatarOverrides.insert(*me, orNone(avatar));
        m_myAvatar = orNone(avatar);
        message.insert(QStringLiteral("avatar"), *avatar);
    }
    notify(Change::cosmetics);
    if (!m_room || !m_room->localParticipant())
        co_return;
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    QByteArray bytes = RoomDataMessage{message}.encode();
    try {
        co_await publishRoomData(*local, std::move(bytes), true, std::nullopt);
    } catch (...) {
        qCWarning(lcRoom).noquote() << "[royal] broadcast FAILED (non-fatal): " + core::currentExceptionText();
    }
}

void RoomSessionController::applyStatus(const QJsonObject& o, const QString& sender)
{
    const QJsonValue emoji = o.value(QLatin1String("emoji"));
    // size() counts UTF-16 units, so an emoji outside the basic plane takes two of the eight. A
    // missing, empty or longer value removes the sender's status.
    if (emoji.isString() && !emoji.toString().isEmpty() && emoji.toString().size() <= 8)
        m_statuses.insert(sender, emoji.toString());
    else
        m_statuses.remove(sender);
    notify(Change::presence);
}

void RoomSessionController::dispatch(const IncomingMessage& message)
{
    // Lists each kind and has no default, so a compiler can warn when a new kind is not handled
    // here.
    switch (message.kind) {
    case IncomingKind::micState:
        applyMicState(message.map, true);
        return;
    case IncomingKind::moderation:
        applyModeration(message.map);
        return;
    case IncomingKind::privateMsg:
        // A map that cannot be read as a chat message is dropped silently.
        if (auto m = ChatMessage::fromJson(message.map))
            handlePrivate(*m);
        return;
    case IncomingKind::publicMsg:
        receivePublic(message.map);
        return;
    case IncomingKind::userState: {
        const QString id = textOf(message.map, "senderId").value_or(QString());
        if (!id.isEmpty()) {
            // Anything but a boolean true, a missing key included, removes the mark.
            if (message.map.value(QLatin1String("mutingLocal")) == QJsonValue(true))
                m_mutingLocalUsers.insert(id);
            else
                m_mutingLocalUsers.remove(id);
        }
        notify(Change::presence);
        return;
    }
    case IncomingKind::camera:
        camera().onCamMessage(message.map);
        if (m_callbacks.onCamMessage)
            m_callbacks.onCamMessage(message.map);
        return;
    case IncomingKind::reaction:
        // A sender without a known name is passed as an empty text, not as its identity.
        if (m_callbacks.onReaction)
            m_callbacks.onReaction(displayNameOrEmpty(textOf(message.map, "senderId").value_or(QString())),
                                   textOf(message.map, "emoji").value_or(QString()));
        return;
    case IncomingKind::reject:
        return;
    }
}

// Public lines of all sources pass through here: received ones, my own, system and moderation
// lines. The extra flag tells a view that the oldest line fell out, so it can remove its first row
// while it adds one at the end.
void RoomSessionController::appendPublicLine(ChatMessage message)
{
    const chat::PublicChatLog::Effect e = m_chatLog.append(std::move(message));
    Changes what = Change::chat | Change::chatAppended;
    if (e.droppedOldest)
        what |= Change::chatOldestDropped;
    notify(what);
}

void RoomSessionController::receivePublic(const QJsonObject& map)
{
    // A "ts" that is not a number makes the line malformed: dropped without a word.
    std::optional<ChatMessage> line = ChatMessage::fromJson(map);
    if (!line)
        return;
    // Read before the line is moved into the log, since the moved-from message must not be asked
    // afterwards.
    const bool mentionsMe = line->mentions(localIdentity().value_or(QString()));
    appendPublicLine(std::move(*line));
    if (mentionsMe) {
        // A mention in public chat uses the sound and the settings of private messages.
        m_sounds->playSoundEffect(AppSound::privateMsg, m_soundsArmed && m_profile.soundPrivate);
        vibrate(m_soundsArmed && m_profile.vibratePrivate, true);
    }
}

void RoomSessionController::stampSender(QJsonObject& line, const QString& identity) const
{
    // The name and role colour a member claims are replaced by what the room knows of it.
    line.insert(QStringLiteral("senderName"), displayName(identity));
    // Without a known colour the claimed key is removed, not left in place.
    if (auto key = colorKeyOf(identity); key && !key->isEmpty())
        line.insert(QStringLiteral("senderColorKey"), *key);
    else
        line.remove(QStringLiteral("senderColorKey"));
}

// Encodes the message now and sends it in the background, so the caller may go on or drop the
// object. Failures are logged with failureLine, or ignored when it is null. The line is kept as a
// bare pointer across the wait, so it has to be a string literal.
void RoomSessionController::publish(const QJsonObject& message, bool reliable, std::optional<QStringList> to,
                                    const char* failureLine)
{
    if (!m_room || !m_room->localParticipant())
        return;
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    QByteArray bytes = RoomDataMessage{message}.encode();
    auto run = [](QPointer<sfu::LocalParticipant> l, QByteArray b, bool r, std::optional<QStringList> d,
                  const char* line) -> QCoro::Task<> {
        if (!l)
            co_return;
        try {
            co_await publishRoomData(*l, std::move(b), r, std::move(d));
        } catch (...) {
            if (line)
                qCWarning(lcRoom).noquote() << line << core::currentExceptionText();
        }
    };
    core::spawn(run(local, std::move(bytes), reliable, std::move(to), failureLine));
}

// Changes my own view first and then tells the others. An empty emoji is sent too, because it is
// what makes applyStatus on the other side remove the status.
void RoomSessionController::setMyStatus(const QString& emoji)
{
    const auto me = localIdentity();
    if (!me)
        return;
    if (!emoji.isEmpty()) {
        m_statuses.insert(*me, emoji);
        m_myStatus = emoji;
    } else {
        m_statuses.remove(*me);
        m_myStatus.reset();
    }
    notify(Change::presence);
    publish(QJsonObject{{QStringLiteral("type"), QStringLiteral("status")}, {QStringLiteral("emoji"), emoji}}, true,
            std::nullopt, "[status] broadcast FAILED (non-fatal): ");
}

// Goes to everyone, and with a null failure line a lost state message leaves no trace in the log.
void RoomSessionController::sendUserState(bool mutingLocal)
{
    publish(QJsonObject{{QStringLiteral("type"), QStringLiteral("user_state")},
                        {QStringLiteral("mutingLocal"), mutingLocal}},
            true, std::nullopt, nullptr);
}

void RoomSessionController::vibrate(bool enabled, bool repeat)
{
    if (!enabled)
        return;
    // A desktop has no vibration motor: the notice stays a log line.
    qCInfo(lcRoom).noquote() << "[haptic] vibrate" << (repeat ? "three times" : "once") << "(no haptics on a desktop)";
}

bool RoomSessionController::sendThrottle(const QString& key)
{
    const qint64 now = m_services.scheduler.nowMs();
    // Each key has its own clock. After a send at 1000 ms one at 1400 is refused and does not move
    // the stored time, and one at 1500 passes, since 500 is not below the limit.
    if (auto it = m_sendTimes.constFind(key); it != m_sendTimes.constEnd() && now - *it < kSendThrottleMs)
        return false;
    m_sendTimes.insert(key, now);
    return true;
}

// ---------------------------------------------------------------- public chat

std::optional<ChatMessage> RoomSessionController::buildOutgoingMessage(std::optional<QString> targetId) const
{
    if (!m_room || !m_room->localParticipant())
        return std::nullopt;
    const sfu::LocalParticipant& local = *m_room->localParticipant();
    const QString me = local.identity();
    ChatMessage m;
    m.type = targetId ? QStringLiteral("private") : QStringLiteral("public");
    m.senderId = me;
    m.senderName = local.name().isEmpty() ? me : local.name();
    m.senderColorKey = m_profile.myColorKey;
    m.targetId = targetId;
    // The staff flag is set only on private messages; in public lines it stays false even for
    // staff.
    m.senderIsMod = targetId && m_profile.iAmStaffOrPermitted;
    m.senderIsSupport = m_profile.iAmSupport;
    m.senderIsRoyal = isRoyal(me);
    m.senderFrame = royalFrameOf(me);
    m.senderCardDesign = cardDesignOf(me);
    m.senderAvatar = avatarOf(me);
    m.ts = m_services.scheduler.nowMs();
    return m;
}

// Returns false when nothing was sent: no room, blank text, a chat block or a send too soon after
// the last. A failed publish is logged and thrown on to the caller, and no line is added to my own
// chat in that case.
QCoro::Task<bool> RoomSessionController::sendRoomChat(QString text, std::optional<QString> textColor,
                                                      std::optional<QString> mentionUid,
                                                      std::optional<QString> replyToName,
                                                      std::optional<QString> replyToText)
{
    if (!m_room || !m_room->localParticipant())
        co_return false;
    const QString trimmed = text.trimmed();
    // The throttle is asked last because a yes records the time. A blank or blocked attempt must
    // not use up the slot of the next real message.
    if (trimmed.isEmpty() || m_chatBlocked || !sendThrottle(QStringLiteral("public")))
        co_return false;
    QString line = core::truncateChatText(trimmed);
    static const QString kNewUser = QStringLiteral("%NEWUSER%");
    // Cut a second time, because a name longer than the placeholder can push the line over the
    // limit again.
    if (m_lastJoinerName && line.contains(kNewUser))
        line = core::truncateChatText(line.replace(kNewUser, *m_lastJoinerName));
    // Used below without a test: the room and its participant were checked above and no wait lies
    // in between.
    std::optional<ChatMessage> message = buildOutgoingMessage();
    message->text = line;
    message->textColor = textColor ? textColor : m_profile.myTextColor;
    message->mentionUid = std::move(mentionUid);
    message->replyToName = std::move(replyToName);
    if (replyToText)
        message->replyToText = core::cutReplyPreview(*replyToText);

    QPointer<RoomSessionController> self(this);
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    const quint64 generation = m_generation;
    // Encoded before the wait, while the message itself is kept and moved into the log afterwards.
    QByteArray bytes = message->toJsonBytes();
    try {
        co_await publishRoomData(*local, std::move(bytes), true);
    } catch (...) {
        qCWarning(lcRoom).noquote() << "[chat] publish رُفض (زائر أو قناة غير جاهزة): " << core::currentExceptionText();
        throw;
    }
    // My line goes into the list it was sent to, not into a later room's.
    if (self && self->m_generation == generation)
        self->appendPublicLine(std::move(*message));
    co_return true;
}

QCoro::Task<> RoomSessionController::sendMusicReaction()
{
    // The throttle has a key of its own, so a chat line just sent does not hold back a reaction.
    if (!m_room || !m_room->localParticipant() || !sendThrottle(QStringLiteral("reaction")))
        co_return;
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    // My own reaction is shown at once, whether or not the packet gets out.
    if (m_callbacks.onReaction)
        m_callbacks.onReaction(displayNameOrEmpty(local->identity()), QStringLiteral("music"));
    // The callback above may run code that ends the room, so the participant is checked again
    // before it is used.
    if (!local)
        co_return;
    QByteArray bytes = core::ApiClient::jsonBody({{"type", "reaction"}, {"emoji", "music"}});
    try {
        // Sent lossy and without a retry. A failure is logged and does not reach the caller.
        co_await publishRoomData(*local, std::move(bytes), false);
    } catch (...) {
        qCWarning(lcRoom).noquote() << "[reaction] publish رُفض: " << core::currentExceptionText();
    }
}

// ---------------------------------------------------------------- microphone and moderation

bool RoomSessionController::isFeatureBlocked(const QString& identity, const QString& feature) const
{
    const auto it = m_blockedFeatures.constFind(identity);
    return it != m_blockedFeatures.constEnd() && it->contains(feature);
}

bool RoomSessionController::canAddCoSpeaker() const
{
    // The primary speaker takes one place. With a limit of 3 and one co-speaker, 1 + 1 is below 3
    // and another may join; with two, 2 + 1 is not. Without a primary no co-speaker can be added.
    return m_micPrimary.has_value() && int(m_micCoSpeakers.size()) + 1 < m_micActiveLimit;
}

bool RoomSessionController::isOnMic() const
{
    const std::optional<QString> me = localIdentity();
    return me && isSpeaker(*me);
}

bool RoomSessionController::isSpeaker(const QString& identity) const
{
    return (m_micPrimary && *m_micPrimary == identity) || m_micCoSpeakers.contains(identity);
}

bool RoomSessionController::isAnyMicActive() const { return m_micPrimary.has_value() || !m_micCoSpeakers.isEmpty(); }

// Tells the state of the published microphone, not of the seat: a speaker who is self-muted or
// blocked holds a seat with this being false.
bool RoomSessionController::isMyMicOn() const
{
    if (!m_room || !m_room->localParticipant())
        return false;
    const sfu::Publication* mic = m_room->localParticipant()->publication(sfu::TrackSource::microphone);
    return mic && !mic->isMuted();
}

void RoomSessionController::applyMicState(const QJsonObject& state, bool withSound)
{
    const MicState s = MicState::fromJson(state);
    // The old seats are kept to find out below who is new.
    QSet<QString> before(m_micCoSpeakers.begin(), m_micCoSpeakers.end());
    if (m_micPrimary)
        before.insert(*m_micPrimary);
    m_micPrimary = s.primary;
    m_micCoSpeakers = s.coSpeakers;
    m_micQueue = s.queue;
    m_micRemaining = s.remaining;
    // A message without a limit keeps the last one. The remaining time, in contrast, is
    // overwritten even when the message has none, which ends the countdown.
    if (s.activeLimit)
        m_micActiveLimit = *s.activeLimit;
    if (withSound) {
        QSet<QString> now(m_micCoSpeakers.begin(), m_micCoSpeakers.end());
        if (m_micPrimary)
            now.insert(*m_micPrimary);
        // The difference holds only newcomers: from A and B to B and C it is C, and the sound
        // plays. When someone merely leaves it is empty and nothing is heard.
        if (!(now - before).isEmpty())
            m_sounds->playSoundEffect(AppSound::micTake, m_soundsArmed && m_profile.soundSpeaker);
    }
    // Has to follow the assignments above, as it asks isSpeaker about the new seats.
    reconcileOwnMic();
    applyLocalMutesAll();
    notify(Change::mic);
}

// Switches the microphone in the background and only logs a failure. openMic is the path that also
// reports a failed opening through a callback.
void RoomSessionController::setMic(bool on)
{
    if (!m_room || !m_room->localParticipant())
        return;
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    auto run = [](QPointer<sfu::LocalParticipant> l, bool enabled) -> QCoro::Task<> {
        if (!l)
            co_return;
        try {
            sfu::AudioCaptureOptions options;
            co_await l->setMicrophoneEnabled(enabled, options);
        } catch (...) {
            qCWarning(lcRoom).noquote() << "🎤 تعذّر إغلاق المايك: " << core::currentExceptionText();
        }
    };
    core::spawn(run(local, on));
}

void RoomSessionController::reconcileOwnMic()
{
    const auto me = localIdentity();
    if (!me)
        return;
    const bool speaker = isSpeaker(*me);
    const bool on = isMyMicOn();
    if (!speaker && on)
        setMic(false);
    // A moderator's block holds: a seat never opens a blocked microphone.
    else if (speaker && !on && !m_selfMuted && !m_micBlocked)
        openMic();
    // Losing the seat also forgets the self-mute, so the next seat starts with the microphone
    // opening.
    if (!speaker)
        m_selfMuted = false;
}

void RoomSessionController::openMic()
{
    // Each mic_state message reconciles again, so further calls can come while the first opening
    // is still under way; the flag drops them.
    if (m_micOpening || m_micBlocked || !m_room || !m_room->localParticipant())
        return;
    m_micOpening = true;
    QPointer<RoomSessionController> self(this);
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    auto run = [](QPointer<RoomSessionController> s, QPointer<sfu::LocalParticipant> l) -> QCoro::Task<> {
        QString failure;
        try {
            // Throwing sends a vanished participant down the same path as a failed opening, so the
            // failure is reported and m_micOpening is cleared below.
            if (!l)
                throw std::runtime_error("no local participant");
            sfu::AudioCaptureOptions options;
            co_await l->setMicrophoneEnabled(true, options);
        } catch (...) {
            failure = core::currentExceptionText();
        }
        if (!s)
            co_return;
        if (!failure.isEmpty()) {
            qCWarning(lcRoom).noquote() << "🎤 فشل فتح المايك: " << failure;
            if (s->m_callbacks.onMicOpenFailed)
                s->m_callbacks.onMicOpenFailed();
        }
        s->m_micOpening = false;
        // A block that came while the switch was on its way wins.
        if (s->m_micBlocked && s->isMyMicOn())
            s->setMic(false);
        s->notify(Change::mic);
    };
    core::spawn(run(self, local));
}

void RoomSessionController::toggleSelfMute()
{
    const auto me = localIdentity();
    if (!me)
        return;
    m_selfMuted = !m_selfMuted;
    // Without a seat only the flag changes, and the next reconcileOwnMic clears it again.
    if (isSpeaker(*me)) {
        if (m_selfMuted)
            setMic(false);
        else if (!m_micBlocked)
            setMic(true);
    }
    notify(Change::mic);
}

// Runs when the network is lost and when the room disconnects. It reaches beyond the microphone:
// the presence seeding and the waiting entry effects go too, so the next seeding starts afresh.
void RoomSessionController::resetMicState()
{
    stopCountdown();
    m_micRemaining.reset();
    m_micPrimary.reset();
    m_micQueue.clear();
    m_selfMuted = false;
    m_presenceSeeded = false;
    m_royalEntryQueue.clear();
    m_pendingEntryEffectName.reset();
    // Tests the member and does not call camera(), which would build a camera only to stop it.
    if (m_camera)
        core::spawn(m_camera->stopBroadcast());
}

void RoomSessionController::appendModerationLine(const QString& kind, const QString& byName, const QString& targetName)
{
    const qint64 now = m_services.scheduler.nowMs();
    const bool removal = kind == QLatin1String("ban") || kind == QLatin1String("kick");
    // The makers of the line can return none, and then nothing is appended.
    if (auto line = removal ? ChatMessage::removalLine(kind, byName, targetName, now)
                            : ChatMessage::micLine(kind, byName, targetName, now))
        appendPublicLine(std::move(*line));
}

void RoomSessionController::applyBlock(const ModerationEvent& e, bool block)
{
    if (!e.targetUid || !e.feature)
        return;
    // The lookup creates an empty set for a member without blocks, so sets left empty are removed
    // again below. set refers into the hash and must not be used after that removal.
    auto& set = m_blockedFeatures[*e.targetUid];
    if (block)
        set.insert(*e.feature);
    else
        set.remove(*e.feature);
    if (set.isEmpty())
        m_blockedFeatures.remove(*e.targetUid);
    // The record above is kept for every member; the flags below are only about me.
    if (localIdentity() != e.targetUid)
        return;
    if (block && !e.byName.isEmpty())
        m_blockedBy = e.byName;
    if (*e.feature == QLatin1String("chat")) {
        m_chatBlocked = block;
    } else if (*e.feature == QLatin1String("mic")) {
        m_micBlocked = block;
        if (block && isMyMicOn())
            setMic(false);
    } else if (*e.feature == QLatin1String("cam")) {
        m_camBlocked = block;
        if (block && m_camera)
            core::spawn(m_camera->stopIfBroadcasting());
    }
    // The name of who blocked me stays while at least one of the three blocks is in force.
    if (!m_chatBlocked && !m_micBlocked && !m_camBlocked)
        m_blockedBy.reset();
}

void RoomSessionController::applyModeration(const QJsonObject& object)
{
    const ModerationEvent e = ModerationEvent::fromJson(object);
    const auto me = localIdentity();
    // me is tested first because two empty optionals compare as equal, and an event without a
    // target would then count as meant for me.
    const bool toMe = me && e.targetUid == me;
    const QString& a = e.action;
    if (a == QLatin1String("clear_chat")) {
        m_chatLog.clear();
        // Announced before the system line is added, so a view that empties itself on this flag
        // does not lose the line that says who cleared the chat.
        notify(Change::chat | Change::chatCleared);
        if (!e.byName.isEmpty())
            addSystemLine(QStringLiteral("clear"), e.byName);
        notify(Change::chat);
    } else if (a == QLatin1String("ban") || a == QLatin1String("kick")) {
        // The chat line needs both names, but my own removal below takes effect without them.
        if (!e.byName.isEmpty() && !e.targetName.isEmpty())
            appendModerationLine(a, e.byName, e.targetName);
        if (toMe) {
            m_exitBy = e.byName;
            m_exitBanned = a == QLatin1String("ban");
            notify(Change::moderation | Change::chat);
        }
    } else if (a == QLatin1String("mic_give") || a == QLatin1String("mic_kick") || a == QLatin1String("mic_take") ||
               a == QLatin1String("mic_renew") || a == QLatin1String("mic_open")) {
        if (!e.byName.isEmpty())
            appendModerationLine(a, e.byName, e.targetName);
    } else if (a == QLatin1String("role_update")) {
        if (e.targetUid) {
            // A missing colour is stored as an empty override, which colorKeyOf reads as no
            // colour.
            m_colorOverrides.insert(*e.targetUid, e.colorKey.value_or(QString()));
            if (toMe) {
                m_profile.myColorKey = e.colorKey;
                if (m_callbacks.onRoleUpdate)
                    m_callbacks.onRoleUpdate(e.role.value_or(QStringLiteral("guest")), e.colorKey, e.permissions);
            }
            notify(Change::moderation | Change::cosmetics);
        }
    } else if (a == QLatin1String("block") || a == QLatin1String("unblock")) {
        applyBlock(e, a == QLatin1String("block"));
        notify(Change::moderation | Change::mic);
    } else if (a == QLatin1String("evacuate")) {
        // Concerns everyone in the room, so there is no test for a target. The name is empty but
        // present, and m_exitEvacuated gives the reason.
        m_exitBy = QString();
        m_exitBanned = false;
        m_exitEvacuated = true;
        notify(Change::moderation);
    } else if (a == QLatin1String("warn")) {
        if (toMe) {
            // With a text the result reads "Mod: calm down"; without one only the name remains.
            m_warningText = e.text.isEmpty() ? e.byName : e.byName + QStringLiteral(": ") + e.text;
            notify(Change::moderation);
        }
    } else if (a == QLatin1String("session_replaced")) {
        if (toMe) {
            m_exitBy = QString();
            m_exitBanned = false;
            m_exitSessionReplaced = true;
            notify(Change::moderation);
        }
    }
}

// Replaces the whole record, while applyBlock changes one feature of one member. It fits a full
// list as RoomApi::roomBlocks returns it.
void RoomSessionController::applyBlocks(const QJsonObject& blocks)
{
    const RoomBlocks b = RoomBlocks::fromJson(blocks);
    m_blockedFeatures = b.features;
    const auto me = localIdentity();
    if (me && b.by.contains(*me))
        m_blockedBy = b.by.value(*me);
    // Without a local identity the set is empty, and the three flags below become false.
    const QSet<QString> mine = me ? m_blockedFeatures.value(*me) : QSet<QString>();
    m_chatBlocked = mine.contains(QStringLiteral("chat"));
    m_micBlocked = mine.contains(QStringLiteral("mic"));
    m_camBlocked = mine.contains(QStringLiteral("cam"));
    notify(Change::moderation | Change::mic);
}

}  // namespace kv::room
