/*
 * Sends chat pictures over a room's byte streams and receives those of other members. An incoming
 * stream is judged by its header before any bytes are read, then by its bytes, and only then
 * becomes a cached image and a chat message for the hook. attach binds the transfer to one room
 * and detach ends that binding, clearing the cache and the acceptance times. Work that waits on a
 * stream uses m_alive to see whether the object still exists, and a received picture also needs
 * the m_epoch it began with.
 */
#include "room/ChatImageTransfer.h"

#include "chat/ChatImageChecks.h"
#include "core/async/Spawn.h"
#include "core/i18n/EnumText.h"
#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Room.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcChatImg, "kv.room.chatimg")
}

ChatImageTransfer::ChatImageTransfer(Hooks hooks) : m_hooks(std::move(hooks)) {}

ChatImageTransfer::~ChatImageTransfer() { m_cache.clear(); }

void ChatImageTransfer::attach(sfu::Room& room)
{
    // Removes the handler from a previous room, so one room at most feeds this object, and starts
    // with empty acceptance times and cache.
    detach();
    m_room = &room;
    try {
        // The room may still call the handler after this object is gone; the expired pointer then
        // makes it do nothing.
        std::weak_ptr<int> alive = m_alive;
        room.registerByteStreamHandler(QLatin1String(kTopic),
                                       [this, alive](std::shared_ptr<sfu::ByteStreamReader> reader, QString sender) {
                                           if (alive.lock())
                                               core::spawn(onImageStream(std::move(reader), std::move(sender)));
                                       });
    } catch (...) {
        qCWarning(lcChatImg).noquote() << "[chat_img] register handler failed: " + core::currentExceptionText();
    }
}

void ChatImageTransfer::detach()
{
    // Marks reads under way as outdated. One that began at epoch 3 resumes, finds 4 and drops its
    // picture, even if a new room has been attached since.
    ++m_epoch;
    if (m_room) {
        // A failure here is swallowed so that the clearing below still takes place.
        try {
            m_room->unregisterByteStreamHandler(QLatin1String(kTopic));
        } catch (...) {
        }
    }
    m_room.clear();
    m_lastAccepted.clear();
    m_cache.clear();
}

std::optional<qint64> ChatImageTransfer::lastAcceptedAt(const QString& sender) const
{
    const auto it = m_lastAccepted.constFind(sender);
    return it == m_lastAccepted.constEnd() ? std::nullopt : std::optional<qint64>(*it);
}

QCoro::Task<> ChatImageTransfer::onImageStream(std::shared_ptr<sfu::ByteStreamReader> reader, QString sender)
{
    if (!reader)
        co_return;
    // A local copy in the coroutine frame: the attribute lambda refers to it and is used again
    // after the read.
    const sfu::ByteStreamInfo info = reader->info();
    const auto attribute = [&info](const char* key) -> std::optional<QString> {
        const auto it = info.attributes.constFind(QLatin1String(key));
        return it == info.attributes.constEnd() ? std::nullopt : std::optional<QString>(*it);
    };
    chat::ChatImageHeaderFacts facts;
    if (const auto msg = attribute("msg"))
        facts.header = chat::chatImageHeaderOf(*msg);
    facts.sender = sender;
    // An empty sender never counts as royal, and neither does anyone when the hook is missing.
    facts.senderIsRoyal = !sender.isEmpty() && m_hooks.isRoyal && m_hooks.isRoyal(sender);
    facts.declaredSize = info.totalSize;
    facts.senderIgnored = m_hooks.isIgnored && m_hooks.isIgnored(sender);
    facts.myIdentity = m_hooks.myIdentity ? m_hooks.myIdentity().value_or(QString()) : QString();
    // Read before the new time is inserted below, so the check compares with the previous accepted
    // picture.
    facts.lastAcceptedMs = lastAcceptedAt(sender);
    facts.nowMs = m_hooks.nowMs ? m_hooks.nowMs() : 0;
    const chat::ChatImageVerdict verdict = chat::checkChatImageHeader(facts);
    if (verdict != chat::ChatImageVerdict::accept) {
        qCInfo(lcChatImg).noquote() << "[chat_img] rejected header from " + sender + ": " + core::enumText(verdict);
        co_return;
    }
    // Taken at acceptance: a second stream started meanwhile is a flood, not a second read.
    m_lastAccepted.insert(sender, facts.nowMs);

    std::weak_ptr<int> alive = m_alive;
    const quint64 epoch = m_epoch;
    QByteArray bytes;
    try {
        // The acceptance time is already stored, so a read that fails still counts against the
        // sender.
        bytes = co_await reader->readAll(kReadLimit);
    } catch (...) {
        qCInfo(lcChatImg).noquote() << "[chat_img] read failed from " + sender + ": " + core::currentExceptionText();
        co_return;
    }
    // The order matters: m_epoch is a member and may be read only once the object is known to
    // exist.
    if (!alive.lock() || epoch != m_epoch)
        co_return;
    const chat::ChatImageVerdict bytesVerdict = chat::checkChatImageBytes(bytes);
    if (bytesVerdict != chat::ChatImageVerdict::accept) {
        qCInfo(lcChatImg).noquote() << "[chat_img] rejected bytes from " + sender + ": " + core::enumText(bytesVerdict);
        co_return;
    }
    const int width = chat::clampImageDimension(attribute("w"));
    const int height = chat::clampImageDimension(attribute("h"));
    QJsonObject header = *facts.header;
    // Runs before the parse, so changes the hook makes to the header end up in the message.
    if (m_hooks.senderView)
        m_hooks.senderView(header, sender);
    std::optional<core::ChatMessage> parsed = core::ChatMessage::fromJson(header);
    if (!parsed) {
        qCInfo(lcChatImg).noquote() << "[chat_img] rejected header from " + sender + ": " +
                                           core::enumText(chat::ChatImageVerdict::badHeader);
        co_return;
    }
    // A picture carries no text of its own.
    parsed->text.clear();
    auto image = std::make_shared<core::ReceivedChatImage>(std::move(bytes), width, height);
    // Cache and message share this one image.
    m_cache.add(image);
    core::ChatMessage message = parsed->copyWith(image, sender, true);
    if (m_hooks.routeIncomingChat)
        m_hooks.routeIncomingChat(std::move(message));
}

QCoro::Task<std::shared_ptr<core::ReceivedChatImage>> ChatImageTransfer::sendChatImage(QByteArray bytes,
                                                                                      core::ChatMessage message,
                                                                                      int width, int height,
                                                                                      QStringList destinations)
{
    QPointer<sfu::LocalParticipant> local(m_room ? m_room->localParticipant() : nullptr);
    if (!local)
        throw std::runtime_error("not connected");
    // A picture of exactly the limit is still sent. Both refusals are thrown, not returned as
    // null.
    if (bytes.size() > chat::kMaxChatImageBytes)
        throw std::runtime_error("image too large");
    sfu::ByteStreamOptions options;
    options.topic = QLatin1String(kTopic);
    options.name = QLatin1String(kStreamName);
    options.mimeType = QLatin1String(kMimeType);
    // These attribute names are the ones onImageStream reads, so both ends must change together.
    options.attributes.insert(QStringLiteral("msg"), QString::fromUtf8(message.toJsonBytes()));
    options.attributes.insert(QStringLiteral("w"), QString::number(width));
    options.attributes.insert(QStringLiteral("h"), QString::number(height));
    options.destinationIdentities = std::move(destinations);
    std::weak_ptr<int> alive = m_alive;
    // The stream takes this copy, while the original goes into the returned image. QByteArray
    // shares its data, so no bytes are duplicated here.
    QByteArray sent = bytes;
    co_await local->sendByteStream(std::move(sent), std::move(options));
    auto image = std::make_shared<core::ReceivedChatImage>(std::move(bytes), width, height);
    // If the object went away during the sending, the caller still gets the image, but the cache
    // is gone.
    if (alive.lock())
        m_cache.add(image);
    co_return image;
}

}  // namespace kv::room
