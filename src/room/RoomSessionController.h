#pragma once

#include "chat/CompressedChatImage.h"
#include "chat/PrivateThreads.h"
#include "chat/PublicChatLog.h"
#include "core/async/Scheduler.h"
#include "core/records/ChatMessage.h"
#include "core/records/RoomAccess.h"
#include "room/RoomEnums.h"
#include "room/RoyalEntryItem.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::core {
class ApiClient;
class NativeHost;
class PendingLeave;
class PermissionService;
}  // namespace kv::core

namespace kv::room::sfu {
class MediaDevices;
class Participant;
class Publication;
class RemoteParticipant;
class Room;
class RoomFactory;
class Track;
enum class DisconnectReason;
}  // namespace kv::room::sfu

namespace kv::cosmetics {
class SoundEffects;
}

namespace kv::room {

class CameraBroadcast;
class ChatImageTransfer;
using cosmetics::SoundEffects;
struct IncomingMessage;
struct ModerationEvent;

// The one live session of the room on screen: the SFU room and its events, presence, the
// message protocol, the microphone queue, moderation, leave and rejoin. Everything runs on
// the UI thread; each change a view shows ends in one `changed` with what it touched.
class RoomSessionController final : public QObject {
    Q_OBJECT
public:
    enum class Change : unsigned {
        connection = 1u << 0,
        presence = 1u << 1,
        chat = 1u << 2,
        mic = 1u << 3,
        moderation = 1u << 4,
        effects = 1u << 5,
        privateChat = 1u << 6,
        cosmetics = 1u << 7,
        tracks = 1u << 8,
        camera = 1u << 9,
        audio = 1u << 10,
        // With chat: how the public list changed, so a view touches one row.
        chatAppended = 1u << 11,
        chatOldestDropped = 1u << 12,
        chatCleared = 1u << 13,
        all = 0xffffffffu,
    };
    Q_DECLARE_FLAGS(Changes, Change)

    // What the session runs on; all outlive it.
    struct Services {
        sfu::RoomFactory& rooms;
        core::Scheduler& scheduler;
        core::NativeHost& host;
        core::PendingLeave& pendingLeave;
        // A fresh API client for each leave call (not the shared one).
        std::function<std::unique_ptr<core::ApiClient>()> leaveClient;
        // The device-change stream; none: no device routing.
        sfu::MediaDevices* devices = nullptr;
        // A non-fatal crash report without stack; none: logged only.
        std::function<void(QString)> reportError;
        // The application's lifecycle state as text; none: the toolkit's.
        std::function<QString()> lifecycle;
        // The camera permission; none: granted, as a desktop does.
        core::PermissionService* permissions = nullptr;
        // A member's avatar as its profile on the server gives it ("avatarUrl"; "" for none,
        // nothing when unknown); none: an announced avatar is not taken. A packet's own avatar address is never fetched.
        std::function<QCoro::Task<std::optional<QString>>(QString identity)> profileAvatar;
    };

    // What the room screen fills in from the join record and the settings before connect.
    struct Profile {
        bool entryEffectsEnabled = true;
        std::optional<QString> myTextColor;
        std::optional<QString> myColorKey;
        bool soundJoinLeave = true;
        bool soundSpeaker = true;
        bool soundPrivate = true;
        bool vibratePrivate = true;
        QString welcomeText;
        std::optional<QString> welcomeBg;
        std::optional<QString> welcomeFg;
        bool myEntryEffect = false;
        bool myRoyalEntry = false;
        bool myIsRoyal = false;
        QString myPrivatePolicy = QStringLiteral("everyone");
        bool iAmStaffOrPermitted = false;
        bool iAmSupport = false;
        std::optional<QString> myCardDesign;
        std::optional<QString> myName;
        QString roomPmAccess = QStringLiteral("everyone");
    };

    // The room screen's slots; each is called only when set.
    struct Callbacks {
        std::function<void(QString)> onCamAccess;
        std::function<void(QString)> onPmAccess;
        std::function<void(QString)> onMicAccess;
        std::function<void(QString)> onPrivateRefused;
        std::function<void(QString)> onBackground;
        std::function<void(QVariantMap)> onBarColors;
        std::function<void(std::optional<QVariantMap>)> onMusic;
        std::function<void(QString, std::optional<QString>)> onRocket;
        std::function<void(QString, QString)> onGlobalRocket;
        std::function<void(QString)> onAnnounce;
        std::function<void(QString, std::optional<QString>, QStringList)> onRoleUpdate;
        std::function<void(QString, QString)> onSystemLine;
        std::function<void(QString, QString)> onReaction;
        std::function<void()> onMicOpenFailed;
        // Camera signalling, until the camera controller exists.
        std::function<void(QJsonObject)> onCamMessage;
    };

    static constexpr int kMaxPublicLines = 200;
    static constexpr int kMaxRoyalQueue = 3;

    explicit RoomSessionController(Services services, QObject* parent = nullptr);
    ~RoomSessionController() override;

    // The session whose room is connected now, read by the window-close hook.
    [[nodiscard]] static RoomSessionController* current();

    [[nodiscard]] Profile& profile() { return m_profile; }
    // My staff, support and colour-key copies, from my access at entry, role update and rejoin.
    void setMyAccess(const core::RoomAccess& access);
    [[nodiscard]] const Profile& profile() const { return m_profile; }
    [[nodiscard]] Callbacks& callbacks() { return m_callbacks; }
    // Lets the tests and a desktop without lifecycle news say whether the window is in front.
    void setInFront(std::optional<bool> inFront) { m_inFront = inFront; }

    // ---- connection ----
    QCoro::Task<> connect(std::optional<QString> roomName, QString token, QString url);
    QCoro::Task<> leave();
    void dispose();
    void setNetDown(bool down);
    void onResumed();
    [[nodiscard]] std::optional<QString> localIdentity() const;
    [[nodiscard]] sfu::Room* room() const { return m_room.get(); }
    [[nodiscard]] RoomConnState connState() const { return m_connState; }
    [[nodiscard]] bool reconnecting() const { return m_reconnecting; }
    [[nodiscard]] bool netDown() const { return m_netDown; }
    [[nodiscard]] const std::optional<QString>& roomName() const { return m_roomName; }
    [[nodiscard]] bool soundsArmed() const { return m_soundsArmed; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] SoundEffects& soundEffects() { return *m_sounds; }
    [[nodiscard]] int audioRoutings() const { return m_routings; }
    // The device lists the session routes over; none without routing.
    [[nodiscard]] sfu::MediaDevices* mediaDevices() const { return m_services.devices; }

    // ---- cameras ----
    // Made at first use, kept for the session's life.
    [[nodiscard]] CameraBroadcast& camera();
    // Every "cam" message leaves here: reliable, to the identities or (none) to everyone.
    // Never fails; without a local participant it sends nothing.
    QCoro::Task<> sendCamMessage(QJsonObject message, QStringList identities = {});
    // My changed cosmetics: kept as mine at once, then announced to the room ("royalUpdate").
    // An empty text stands for none. Nothing happens before I am in the room.
    QCoro::Task<> broadcastRoyalUpdate(std::optional<QString> frame, std::optional<QString> cardDesign,
                                       std::optional<QString> avatar = std::nullopt);
    [[nodiscard]] const std::optional<QString>& camKickedBy() const { return m_camKickedBy; }
    [[nodiscard]] bool camWatchDenied() const { return m_camWatchDenied; }
    void clearCamKickedBy() { m_camKickedBy.reset(); }
    void clearCamWatchDenied() { m_camWatchDenied = false; }

    // ---- audio routing and the app volume ----
    // Serialised: requests during a routing collapse into one "pending" replay, forced when
    // any of them was. Never fails.
    QCoro::Task<> routeAudio(QString reason, bool force = false);
    QCoro::Task<> setAppVolume(double volume);
    QCoro::Task<> applyTrackVolume(sfu::Track* track);
    [[nodiscard]] double appVolume() const { return m_appVolume; }
    [[nodiscard]] bool audioRouting() const { return m_audioRouting; }
    [[nodiscard]] const std::optional<bool>& lastSpeakerOn() const { return m_lastSpeakerOn; }

    // ---- the message protocol ----
    void onRoomData(const QByteArray& payload, sfu::RemoteParticipant* sender);
    void setMyStatus(const QString& emoji);
    void sendUserState(bool mutingLocal);
    void vibrate(bool enabled, bool repeat = false);
    [[nodiscard]] const QList<core::ChatMessage>& publicMessages() const { return m_chatLog.lines(); }
    [[nodiscard]] const chat::PublicChatLog& publicChat() const { return m_chatLog; }
    // The one way into the public list: keeps 200 and notifies what changed.
    void appendPublicLine(core::ChatMessage message);
    [[nodiscard]] const QHash<QString, QString>& statuses() const { return m_statuses; }
    [[nodiscard]] const std::optional<QString>& myStatus() const { return m_myStatus; }
    [[nodiscard]] const QSet<QString>& mutingLocalUsers() const { return m_mutingLocalUsers; }

    // ---- the microphone queue and moderation ----
    void applyMicState(const QJsonObject& state, bool withSound);
    void applyModeration(const QJsonObject& event);
    void applyBlocks(const QJsonObject& blocks);
    void toggleSelfMute();
    void tickMicCountdown();
    [[nodiscard]] bool isSpeaker(const QString& identity) const;
    [[nodiscard]] bool isMyMicOn() const;
    [[nodiscard]] bool isAnyMicActive() const;
    [[nodiscard]] const std::optional<QString>& micPrimary() const { return m_micPrimary; }
    [[nodiscard]] const QStringList& micCoSpeakers() const { return m_micCoSpeakers; }
    [[nodiscard]] const QStringList& micQueue() const { return m_micQueue; }
    [[nodiscard]] const std::optional<int>& micRemaining() const { return m_micRemaining; }
    [[nodiscard]] int micActiveLimit() const { return m_micActiveLimit; }
    [[nodiscard]] bool selfMuted() const { return m_selfMuted; }
    [[nodiscard]] bool micOpening() const { return m_micOpening; }
    [[nodiscard]] const std::optional<QString>& warningText() const { return m_warningText; }
    [[nodiscard]] const std::optional<QString>& exitBy() const { return m_exitBy; }
    [[nodiscard]] bool exitBanned() const { return m_exitBanned; }
    [[nodiscard]] bool exitEvacuated() const { return m_exitEvacuated; }
    [[nodiscard]] bool exitSessionReplaced() const { return m_exitSessionReplaced; }
    [[nodiscard]] bool chatBlocked() const { return m_chatBlocked; }
    [[nodiscard]] bool micBlocked() const { return m_micBlocked; }
    [[nodiscard]] bool camBlocked() const { return m_camBlocked; }
    [[nodiscard]] const std::optional<QString>& blockedBy() const { return m_blockedBy; }
    [[nodiscard]] const QHash<QString, QSet<QString>>& blockedFeatures() const { return m_blockedFeatures; }
    // The member's feature ("mic", "chat", "cam") is blocked in the session's map.
    [[nodiscard]] bool isFeatureBlocked(const QString& identity, const QString& feature) const;
    // A primary speaker exists and one more co-speaker stays below the active limit.
    [[nodiscard]] bool canAddCoSpeaker() const;
    // My own identity holds a seat.
    [[nodiscard]] bool isOnMic() const;

    // ---- presence, metadata and entry effects ----
    [[nodiscard]] std::optional<QJsonObject> participantMetadata(const QString& identity) const;
    [[nodiscard]] QString displayName(const QString& identity) const;
    [[nodiscard]] QString displayNameOrEmpty(const QString& identity) const;
    [[nodiscard]] std::optional<QString> avatarOf(const QString& identity) const;
    [[nodiscard]] std::optional<QString> cardDesignOf(const QString& identity) const;
    [[nodiscard]] std::optional<QString> royalFrameOf(const QString& identity) const;
    [[nodiscard]] std::optional<QString> colorKeyOf(const QString& identity) const;
    [[nodiscard]] bool isRoyal(const QString& identity) const;
    [[nodiscard]] bool isIgnored(const QString& identity) const { return m_ignoredUsers.contains(identity); }
    [[nodiscard]] bool isHiddenPeer(const QString& identity) const;
    void addSystemLine(const QString& kind, const QString& text);
    void toggleLocalMute();
    void setIgnored(const QString& identity, bool ignored);
    [[nodiscard]] bool presenceSeeded() const { return m_presenceSeeded; }
    [[nodiscard]] bool muteAllRemote() const { return m_muteAllRemote; }
    [[nodiscard]] const QList<RoyalEntryItem>& royalEntryQueue() const { return m_royalEntryQueue; }
    [[nodiscard]] const std::optional<QString>& pendingEntryEffectName() const { return m_pendingEntryEffectName; }
    [[nodiscard]] const QSet<QString>& pendingJoinLines() const { return m_pendingJoinLines; }
    [[nodiscard]] const std::optional<QString>& lastJoinerName() const { return m_lastJoinerName; }
    [[nodiscard]] std::optional<QString> nextRoyalEntry() const;
    std::optional<QString> popRoyalEntry();
    void takeWarning();
    void takeEntryEffect();

    // ---- private messages ----
    // The thread a message belongs to: its target when I sent it, else its sender.
    [[nodiscard]] QString threadPeerOf(const core::ChatMessage& message) const;
    [[nodiscard]] bool acceptIncomingPrivate(const core::ChatMessage& message) const;
    [[nodiscard]] bool roomAllowsPrivate(const QString& identity) const;
    // The peer's colour key is set and is not "guest".
    [[nodiscard]] bool peerHoldsRole(const QString& identity) const;
    void addPrivateMessage(const core::ChatMessage& message, bool unread);
    // The thread with its unread and left marks; the remembered name stays.
    void deletePrivateThread(const QString& identity);
    void sendPrivateRefused(const QString& identity);
    // Sends one private message to the peer only and stores it once published. False when
    // nothing was sent (not connected, empty, chat blocked, peer gone, room access, throttled);
    // a failed publish is logged and rethrown.
    QCoro::Task<bool> sendPrivateMessage(QString peer, QString text, std::optional<QString> replyToName = std::nullopt,
                                         std::optional<QString> replyToText = std::nullopt);
    [[nodiscard]] QList<core::ChatMessage> privateThreadOf(const QString& identity) const;
    void markThreadRead(const QString& identity);
    [[nodiscard]] bool hasUnreadThread(const QString& identity) const;
    [[nodiscard]] int unreadThreadCount() const;
    [[nodiscard]] bool isPeerInRoom(const QString& identity) const;
    [[nodiscard]] bool hasPeerLeft(const QString& identity) const { return m_leftPeers.contains(identity); }
    // The remembered name, else the identity.
    [[nodiscard]] QString privatePeerName(const QString& identity) const;
    void rememberPeerName(const QString& identity, const QString& name);
    // The inbox's close: the thread and the remembered name go; listeners are told.
    void closePrivateThread(const QString& identity);
    // A left peer's thread goes, so a new chat starts fresh.
    void clearLeftThread(const QString& identity);
    void routeIncomingChat(const core::ChatMessage& message);
    [[nodiscard]] const chat::PrivateThreads& privateThreads() const { return m_privateThreads; }
    [[nodiscard]] const QSet<QString>& unreadThreads() const { return m_unreadThreads; }
    [[nodiscard]] const QSet<QString>& leftPeers() const { return m_leftPeers; }
    [[nodiscard]] const QHash<QString, QString>& privatePeerNames() const { return m_privatePeerNames; }
    // The peer whose private panel is open now.
    [[nodiscard]] const std::optional<QString>& openThreadPeer() const { return m_openThreadPeer; }
    void setOpenThreadPeer(std::optional<QString> peer) { m_openThreadPeer = std::move(peer); }

    // ---- chat pictures ----
    [[nodiscard]] ChatImageTransfer& chatImages() { return *m_chatImages; }
    // A royal member's picture to everyone, appended once sent. False when nothing was sent
    // (not connected, not royal, chat blocked, throttled); a failed stream is rethrown.
    QCoro::Task<bool> sendPublicImage(chat::CompressedChatImage picture);
    // The same to one peer under the private rules; stored in the thread, not unread.
    QCoro::Task<bool> sendPrivateImage(QString peer, chat::CompressedChatImage picture);

    // True and recorded when 500 ms passed since the key last passed (scheduler clock).
    bool sendThrottle(const QString& key);

    // ---- public chat ----
    // A new line from me; none without a local participant.
    [[nodiscard]] std::optional<core::ChatMessage> buildOutgoingMessage(std::optional<QString> targetId = std::nullopt) const;
    // Sends one public line and appends it once published. False when nothing was sent (not
    // connected, empty, chat blocked, throttled); a failed publish is logged and rethrown.
    QCoro::Task<bool> sendRoomChat(QString text, std::optional<QString> textColor = std::nullopt,
                                   std::optional<QString> mentionUid = std::nullopt,
                                   std::optional<QString> replyToName = std::nullopt,
                                   std::optional<QString> replyToText = std::nullopt);
    // The lossy "music" reaction: my own echo first, then everyone's. Never fails.
    QCoro::Task<> sendMusicReaction();

    // The report text of an unexpected disconnect.
    [[nodiscard]] QString disconnectReport(sfu::DisconnectReason reason) const;

Q_SIGNALS:
    void changed(kv::room::RoomSessionController::Changes what);

private:
    void notify(Changes what);
    void listen(sfu::Room& room, QObject* listener);
    void disposeRoom();
    void setKeepAwake(bool on);
    void requestRouting(const QString& reason, bool force);
    void startCountdown();
    void stopCountdown();
    void armSounds();
    [[nodiscard]] bool inFront() const;

    void onParticipantJoined(sfu::RemoteParticipant* participant);
    void onParticipantLeft(sfu::RemoteParticipant* participant);
    void onTrackSubscribed(sfu::Track* track, sfu::RemoteParticipant* participant);
    void onMetadataChanged(sfu::Participant* participant);
    void onReconnecting();
    void onRoomConnected();
    void onDisconnected(sfu::DisconnectReason reason);
    void seedPresence();
    void markHidden(sfu::Participant* participant);
    void markLeftPeers();
    void checkEntryEffect(const QString& identity);
    void queueRoyalEntry(const QString& identity);
    void scheduleJoinLine(const QString& identity, const QString& name);
    void applyLocalMute(const QString& identity);
    void applyLocalMutesAll();

    bool applyServerSystem(const QJsonObject& o);
    void applyRoyalUpdate(const QJsonObject& o, const QString& sender);
    QCoro::Task<> takeProfileAvatar(QString sender, quint64 ask);
    void applyStatus(const QJsonObject& o, const QString& sender);
    void dispatch(const IncomingMessage& message);
    void handlePrivate(const core::ChatMessage& message);
    [[nodiscard]] std::unique_ptr<ChatImageTransfer> makeChatImageTransfer();
    void receivePublic(const QJsonObject& map);
    void stampSender(QJsonObject& line, const QString& identity) const;

    void reconcileOwnMic();
    void openMic();
    void setMic(bool on);
    void resetMicState();
    void appendModerationLine(const QString& kind, const QString& byName, const QString& targetName);
    void applyBlock(const ModerationEvent& e, bool block);
    void resetLiveState();
    void publish(const QJsonObject& message, bool reliable, std::optional<QStringList> to, const char* failureLine);

    Services m_services;
    Profile m_profile;
    Callbacks m_callbacks;
    std::optional<bool> m_inFront;
    std::unique_ptr<SoundEffects> m_sounds;
    std::unique_ptr<ChatImageTransfer> m_chatImages;

    std::unique_ptr<sfu::Room> m_room;
    // Every handler is connected with this as context: destroying it disconnects them all.
    std::unique_ptr<QObject> m_listener;
    quint64 m_generation = 0;
    QMetaObject::Connection m_deviceChanges;
    RoomConnState m_connState = RoomConnState::idle;
    bool m_reconnecting = false;
    bool m_netDown = false;
    std::optional<QString> m_roomName;
    bool m_leavingOnPurpose = false;
    bool m_soundsArmed = false;
    std::unique_ptr<core::Scheduler::Pending> m_armTimer;
    std::unique_ptr<core::Scheduler::Pending> m_settleTimer;
    std::unique_ptr<core::Scheduler::Pending> m_countdown;
    std::unique_ptr<core::Scheduler::Pending> m_royalSelfTimer;
    QHash<QString, std::shared_ptr<core::Scheduler::Pending>> m_joinLineTimers;
    std::optional<bool> m_lastSpeakerOn;
    int m_routings = 0;
    double m_appVolume = 1.0;
    bool m_audioRouting = false;
    bool m_audioRoutePending = false;
    bool m_audioRoutePendingForce = false;
    std::unique_ptr<core::PermissionService> m_grantingPermissions;
    std::unique_ptr<CameraBroadcast> m_camera;
    std::optional<QString> m_camKickedBy;
    bool m_camWatchDenied = false;
    bool m_disposed = false;

    bool m_presenceSeeded = false;
    std::optional<QString> m_pendingEntryEffectName;
    QSet<QString> m_entryEffectShown;
    QList<RoyalEntryItem> m_royalEntryQueue;
    QSet<QString> m_royalEntryShown;
    QSet<QString> m_pendingJoinLines;
    std::optional<QString> m_lastJoinerName;
    QSet<QString> m_hiddenParticipants;
    QHash<QString, QString> m_colorOverrides;
    QHash<QString, std::optional<QString>> m_frameOverrides;
    QHash<QString, std::optional<QString>> m_cardDesignOverrides;
    QHash<QString, std::optional<QString>> m_avatarOverrides;
    QHash<QString, QString> m_statuses;
    std::optional<QString> m_myStatus;
    std::optional<QString> m_myAvatar;
    // The latest avatar look-up per member; an older answer is dropped.
    QHash<QString, quint64> m_avatarAsks;
    quint64 m_avatarAskCount = 0;
    bool m_muteAllRemote = false;
    QSet<QString> m_mutingLocalUsers;
    QSet<QString> m_ignoredUsers;

    std::optional<QString> m_micPrimary;
    QStringList m_micCoSpeakers;
    QStringList m_micQueue;
    std::optional<int> m_micRemaining;
    int m_micActiveLimit = 2;
    bool m_selfMuted = false;
    bool m_micOpening = false;
    std::optional<QString> m_warningText;
    std::optional<QString> m_exitBy;
    bool m_exitBanned = false;
    bool m_exitEvacuated = false;
    bool m_exitSessionReplaced = false;
    bool m_chatBlocked = false;
    bool m_micBlocked = false;
    bool m_camBlocked = false;
    std::optional<QString> m_blockedBy;
    QHash<QString, QSet<QString>> m_blockedFeatures;

    QHash<QString, qint64> m_sendTimes;
    chat::PublicChatLog m_chatLog;
    chat::PrivateThreads m_privateThreads;
    QSet<QString> m_unreadThreads;
    QHash<QString, QString> m_privatePeerNames;
    QSet<QString> m_leftPeers;
    std::optional<QString> m_openThreadPeer;
};

}  // namespace kv::room

Q_DECLARE_OPERATORS_FOR_FLAGS(kv::room::RoomSessionController::Changes)
