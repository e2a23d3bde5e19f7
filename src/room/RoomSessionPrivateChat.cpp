/*
 * Sorts chat lines into the public log and one private thread per peer, and sends private text and
 * chat pictures. An incoming private line must pass the room's rule and then the user's own
 * policy; it is either filed under its peer or answered with a refusal. Sending runs its checks
 * first, publishes, and only then files the local copy, provided the session still has the
 * generation it started with. Threads, unread marks and the marks of peers who left are separate
 * containers keyed by identity, so they have to be cleared together.
 */
#include "room/RoomSessionController.h"

#include "core/async/Spawn.h"
#include "cosmetics/sound/SoundEffects.h"
#include "room/ChatImageTransfer.h"
#include "room/PublishRoomData.h"
#include "room/RoomDataMessage.h"
#include "room/SenderFlags.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"

#include <QJsonObject>
#include <QLoggingCategory>

// The session's private threads and chat pictures.
namespace kv::room {

using core::ChatMessage;
using cosmetics::AppSound;

namespace {
Q_LOGGING_CATEGORY(lcPrivate, "kv.room.private")
}  // namespace

// The line is marked unread even when its thread is the open one; an open thread only holds back
// the sound and the vibration. Both also need m_soundsArmed, whatever the user's preferences say.
void RoomSessionController::handlePrivate(const ChatMessage& message)
{
    if (acceptIncomingPrivate(message)) {
        addPrivateMessage(message, true);
        if (m_openThreadPeer != message.senderId) {
            m_sounds->playSoundEffect(AppSound::privateMsg, m_soundsArmed && m_profile.soundPrivate);
            vibrate(m_soundsArmed && m_profile.vibratePrivate);
        }
        notify(Change::privateChat);
    } else {
        sendPrivateRefused(message.senderId);
    }
}

// ---------------------------------------------------------------- private messages

bool RoomSessionController::roomAllowsPrivate(const QString& identity) const
{
    // Support is tested before the room setting, so a room set to "none" still lets support write.
    if (m_profile.iAmSupport)
        return true;
    if (m_profile.roomPmAccess == QLatin1String("none"))
        return false;
    // Both sides must qualify here: a plain guest without permissions gets false even towards a
    // moderator, and a staff member gets false towards a guest. Any value other than the two named
    // ones, an empty one included, allows private chat.
    if (m_profile.roomPmAccess == QLatin1String("moderators"))
        return m_profile.iAmStaffOrPermitted && peerHoldsRole(identity);
    return true;
}

// The role is inferred from the peer's colour key: no key, an empty key and "guest" all count as
// holding none.
bool RoomSessionController::peerHoldsRole(const QString& identity) const
{
    const auto key = colorKeyOf(identity);
    return key && !key->isEmpty() && *key != QLatin1String("guest");
}

// Both directions of a conversation land in one thread: an own line is filed under its target, any
// other line under its sender. An own line without a target gives an empty string, which
// addPrivateMessage drops.
QString RoomSessionController::threadPeerOf(const ChatMessage& m) const
{
    const auto me = localIdentity();
    if (me && m.senderId == *me)
        return m.targetId.value_or(QString());
    return m.senderId;
}

// The order of the tests decides the result. The room's rule comes first and binds existing
// threads too; only support senders skip it.
bool RoomSessionController::acceptIncomingPrivate(const ChatMessage& m) const
{
    if (!m.senderIsSupport && !roomAllowsPrivate(m.senderId))
        return false;
    // A running thread overrides the user's policy: with the policy at "none", a peer who already
    // has a thread can still answer, while a new peer is refused. A peer marked as left loses this
    // and is judged as new.
    if ((m_privateThreads.contains(m.senderId) && !m_leftPeers.contains(m.senderId)) || m.senderIsSupport)
        return true;
    if (m_profile.myPrivatePolicy == QLatin1String("none"))
        return false;
    // This goes by the flag carried on the message, whereas the room's rule looks up the peer's
    // colour key.
    if (m_profile.myPrivatePolicy == QLatin1String("moderators"))
        return m.senderIsMod;
    return true;
}

// Files a line without notifying, so callers raise Change::privateChat themselves once it returns.
void RoomSessionController::addPrivateMessage(const ChatMessage& m, bool unread)
{
    const QString peer = threadPeerOf(m);
    if (peer.isEmpty())
        return;
    const auto me = localIdentity();
    const bool fromPeer = !me || m.senderId != *me;
    // The old thread has to go before the append and the unread mark below, or the new line would
    // be wiped with it. An own line never resets a thread.
    if (fromPeer) {
        // A peer that left and came back starts a new thread.
        if (m_leftPeers.contains(peer))
            deletePrivateThread(peer);
        if (!m.senderName.isEmpty())
            m_privatePeerNames.insert(peer, m.senderName);
    }
    m_privateThreads.append(peer, m);
    if (unread)
        m_unreadThreads.insert(peer);
}

// Clears the three containers together but keeps the peer's name, so a thread that starts again
// can still show it. Callers notify.
void RoomSessionController::deletePrivateThread(const QString& identity)
{
    m_privateThreads.remove(identity);
    m_unreadThreads.remove(identity);
    m_leftPeers.remove(identity);
}

// Goes to the refused peer alone and carries the local identity, which tells the receiver who
// declined. Nothing is sent while the local identity is unknown.
void RoomSessionController::sendPrivateRefused(const QString& identity)
{
    const auto me = localIdentity();
    if (!me || identity.isEmpty())
        return;
    publish(QJsonObject{{QStringLiteral("type"), QStringLiteral("system")},
                        {QStringLiteral("privateRefused"), true},
                        {QStringLiteral("senderId"), *me}},
            true, QStringList{identity}, nullptr);
}

// Also serves as a hook of the picture transfer, so a private picture meets the same acceptance
// rules as a private text.
void RoomSessionController::routeIncomingChat(const ChatMessage& m)
{
    if (m.type == QLatin1String("private")) {
        handlePrivate(m);
        return;
    }
    appendPublicLine(m);
}


// The local identity counts as present, not only remote participants.
bool RoomSessionController::isPeerInRoom(const QString& identity) const
{
    if (!m_room || !m_room->localParticipant() || identity.isEmpty())
        return false;
    return m_room->localParticipant()->identity() == identity || m_room->remoteParticipant(identity) != nullptr;
}

QList<ChatMessage> RoomSessionController::privateThreadOf(const QString& identity) const
{
    return m_privateThreads.thread(identity);
}

void RoomSessionController::markThreadRead(const QString& identity)
{
    // Only a real change notifies; marking a thread read twice raises one notification.
    if (m_unreadThreads.remove(identity))
        notify(Change::privateChat);
}

bool RoomSessionController::hasUnreadThread(const QString& identity) const
{
    // An unread mark counts only while its thread exists; unreadThreadCount applies the same rule,
    // so the two agree.
    return m_unreadThreads.contains(identity) && m_privateThreads.contains(identity);
}

int RoomSessionController::unreadThreadCount() const
{
    int count = 0;
    for (const QString& peer : m_unreadThreads)
        count += m_privateThreads.contains(peer) ? 1 : 0;
    return count;
}

QString RoomSessionController::privatePeerName(const QString& identity) const
{
    return m_privatePeerNames.value(identity, identity);
}

void RoomSessionController::rememberPeerName(const QString& identity, const QString& name)
{
    // privatePeerName already falls back to the identity, so storing it as a name would gain
    // nothing and could overwrite a better one.
    if (!name.isEmpty() && name != identity)
        m_privatePeerNames.insert(identity, name);
}

// Unlike deletePrivateThread, this forgets the peer's name as well.
void RoomSessionController::closePrivateThread(const QString& identity)
{
    deletePrivateThread(identity);
    m_privatePeerNames.remove(identity);
    notify(Change::privateChat);
}

void RoomSessionController::clearLeftThread(const QString& identity)
{
    if (!m_leftPeers.contains(identity))
        return;
    deletePrivateThread(identity);
    notify(Change::privateChat);
}

// Gives false when a check stops the line and true once it is published; a failed publish is
// logged and rethrown, and no local copy is filed. The parameters are taken by value because the
// coroutine can outlive the caller's strings.
QCoro::Task<bool> RoomSessionController::sendPrivateMessage(QString peer, QString text,
                                                            std::optional<QString> replyToName,
                                                            std::optional<QString> replyToText)
{
    if (!m_room || !m_room->localParticipant())
        co_return false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || peer.isEmpty() || m_chatBlocked)
        co_return false;
    if (m_leftPeers.contains(peer) || !isPeerInRoom(peer) || !roomAllowsPrivate(peer))
        co_return false;
    // The key includes the peer, so lines to "a" and "b" are throttled under "pm:a" and "pm:b".
    if (!sendThrottle(QStringLiteral("pm:") + peer))
        co_return false;
    std::optional<ChatMessage> message = buildOutgoingMessage(peer);
    message->text = core::truncateChatText(trimmed);
    message->textColor = m_profile.myTextColor;
    message->replyToName = std::move(replyToName);
    if (replyToText)
        message->replyToText = core::cutReplyPreview(*replyToText);

    // Whatever is needed after the suspension is captured now: a guarded pointer, since the
    // session may be destroyed meanwhile, and the generation as a plain copy.
    QPointer<RoomSessionController> self(this);
    QPointer<sfu::LocalParticipant> local(m_room->localParticipant());
    const quint64 generation = m_generation;
    QByteArray bytes = message->toJsonBytes();
    QStringList to{peer};
    try {
        co_await publishRoomData(*local, std::move(bytes), true, std::move(to));
    } catch (...) {
        qCWarning(lcPrivate).noquote() << "[private] publish رُفض: " + core::currentExceptionText();
        throw;
    }
    // If the send began at generation 4 and the session is now at 5, the line is not filed, yet
    // the result stays true because it did go out. The pointer must be tested before the member is
    // read.
    if (self && self->m_generation == generation) {
        self->addPrivateMessage(*message, false);
        self->notify(Change::privateChat);
    }
    co_return true;
}

// The hooks capture a bare this, so the transfer must not call them once the session is gone.
std::unique_ptr<ChatImageTransfer> RoomSessionController::makeChatImageTransfer()
{
    ChatImageTransfer::Hooks hooks;
    hooks.isRoyal = [this](const QString& id) { return isRoyal(id); };
    hooks.isIgnored = [this](const QString& id) { return isIgnored(id); };
    hooks.myIdentity = [this] { return localIdentity(); };
    hooks.routeIncomingChat = [this](ChatMessage m) { routeIncomingChat(m); };
    // A picture's header is a line like any other: only what the room confirms of its sender stands.
    hooks.senderView = [this](QJsonObject& header, const QString& sender) {
        confirmSenderFlags(header, participantMetadata(sender));
        stampSender(header, sender);
    };
    hooks.nowMs = [this] { return m_services.scheduler.nowMs(); };
    return std::make_unique<ChatImageTransfer>(std::move(hooks));
}

QCoro::Task<bool> RoomSessionController::sendPublicImage(chat::CompressedChatImage picture)
{
    // The throttle stands last in the chain, so a picture turned down by an earlier test never
    // reaches it.
    if (!m_room || !m_room->localParticipant() || !m_profile.myIsRoyal || m_chatBlocked ||
        !sendThrottle(QStringLiteral("img")))
        co_return false;
    std::optional<ChatMessage> message = buildOutgoingMessage();
    QPointer<RoomSessionController> self(this);
    const quint64 generation = m_generation;
    ChatImageTransfer& transfer = *m_chatImages;
    // The transfer consumes this copy; the original stays behind to be joined with the returned
    // image for the local line.
    ChatMessage header = *message;
    std::shared_ptr<core::ReceivedChatImage> image =
        co_await transfer.sendChatImage(std::move(picture.bytes), std::move(header), picture.width, picture.height);
    if (self && self->m_generation == generation)
        self->appendPublicLine(message->copyWith(image));
    co_return true;
}

// Applies the peer checks of sendPrivateMessage plus the royal requirement of sendPublicImage. The
// throttle key is per peer, apart from both public pictures and private text.
QCoro::Task<bool> RoomSessionController::sendPrivateImage(QString peer, chat::CompressedChatImage picture)
{
    if (!m_room || !m_room->localParticipant() || !m_profile.myIsRoyal || m_chatBlocked || peer.isEmpty())
        co_return false;
    if (m_leftPeers.contains(peer) || !isPeerInRoom(peer) || !roomAllowsPrivate(peer))
        co_return false;
    if (!sendThrottle(QStringLiteral("img:") + peer))
        co_return false;
    std::optional<ChatMessage> message = buildOutgoingMessage(peer);
    QPointer<RoomSessionController> self(this);
    const quint64 generation = m_generation;
    ChatImageTransfer& transfer = *m_chatImages;
    ChatMessage header = *message;
    QStringList to{peer};
    std::shared_ptr<core::ReceivedChatImage> image = co_await transfer.sendChatImage(
        std::move(picture.bytes), std::move(header), picture.width, picture.height, std::move(to));
    // The local copy is filed only after the transfer returns, so a transfer that throws leaves no
    // line in the thread.
    if (self && self->m_generation == generation) {
        self->addPrivateMessage(message->copyWith(image), false);
        self->notify(Change::privateChat);
    }
    co_return true;
}

}  // namespace kv::room
