#pragma once

#include "chat/ChatEnums.h"
#include "chat/ReceivedImageCache.h"
#include "core/records/ChatMessage.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::room::sfu {
class ByteStreamReader;
class Room;
}  // namespace kv::room::sfu

namespace kv::room {

// Chat pictures over the room's "chat_img" byte streams: sends them, checks and reads what
// arrives, and keeps the newest 40 of both directions in its cache.
class ChatImageTransfer final {
public:
    static constexpr const char* kTopic = "chat_img";
    static constexpr const char* kStreamName = "chat.jpg";
    static constexpr const char* kMimeType = "image/jpeg";
    static constexpr std::chrono::seconds kReadLimit{30};

    // What it asks of its session.
    struct Hooks {
        std::function<bool(const QString&)> isRoyal;
        std::function<bool(const QString&)> isIgnored;
        std::function<std::optional<QString>()> myIdentity;
        std::function<void(core::ChatMessage)> routeIncomingChat;
        // The header's sender-written flags, name and colour as the room knows the sender.
        std::function<void(QJsonObject&, const QString&)> senderView;
        std::function<qint64()> nowMs;
    };

    explicit ChatImageTransfer(Hooks hooks);
    ~ChatImageTransfer();

    // Removes any earlier handler and registers one on this room; a failure is logged.
    void attach(sfu::Room& room);
    // Unregisters the handler, forgets the senders' times and releases every picture.
    void detach();
    [[nodiscard]] bool attached() const { return !m_room.isNull(); }

    // One incoming stream, from the header checks to the routed message.
    QCoro::Task<> onImageStream(std::shared_ptr<sfu::ByteStreamReader> reader, QString sender);

    // Sends the bytes as one stream (no destinations: everyone) and keeps the picture; fails
    // with "not connected", "image too large" or the stream's error.
    QCoro::Task<std::shared_ptr<core::ReceivedChatImage>> sendChatImage(QByteArray bytes, core::ChatMessage message,
                                                                        int width, int height,
                                                                        QStringList destinations = {});

    [[nodiscard]] const chat::ReceivedImageCache& cache() const { return m_cache; }
    [[nodiscard]] std::optional<qint64> lastAcceptedAt(const QString& sender) const;

private:
    Hooks m_hooks;
    QPointer<sfu::Room> m_room;
    chat::ReceivedImageCache m_cache;
    QHash<QString, qint64> m_lastAccepted;
    // Each attach or detach starts a new epoch: a read that ends later is dropped.
    quint64 m_epoch = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kv::room
