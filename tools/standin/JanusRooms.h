#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <functional>
#include <optional>

namespace kv::standin {

// The stand-in's own line to the media server (Janus, VideoRoom, over its WebSocket API):
// one session with one VideoRoom handle that creates each signal room's media room with a
// random id and PIN, removes the feed of a member who left, and destroys an emptied room.
class JanusRooms final : public QObject {
    Q_OBJECT
public:
    struct MediaRoom {
        qint64 id = 0;
        QString pin;
    };

    // url: where the stand-in reaches Janus; clients are handed the same address.
    explicit JanusRooms(QUrl url, QObject* parent = nullptr);
    ~JanusRooms() override;

    [[nodiscard]] const QUrl& url() const { return m_url; }
    // The media room of a signal room, once made.
    [[nodiscard]] std::optional<MediaRoom> room(const QString& name) const;
    // Makes the media room when there is none; done(false) when Janus cannot be reached or refuses.
    void ensureRoom(const QString& name, std::function<void(bool)> done);
    // A fresh publisher id for a member (Janus refuses a second publisher with the same one).
    [[nodiscard]] static qint64 newFeedId();
    void kick(const QString& name, qint64 feed);
    void destroyRoom(const QString& name);

private:
    using Reply = std::function<void(const QJsonObject&)>;
    void open();
    void send(QJsonObject frame, Reply reply);
    void onText(const QString& text);
    void onConnected();
    void onLost();
    void onReady();
    void failAll();
    void createRoom(const QString& name, int attempt);

    QUrl m_url;
    QWebSocket m_socket;
    QTimer m_keepalive;
    qint64 m_session = 0;
    qint64 m_handle = 0;
    bool m_opening = false;
    quint64 m_nextTransaction = 1;
    QHash<QString, Reply> m_replies;
    QHash<QString, MediaRoom> m_rooms;
    QHash<QString, QList<std::function<void(bool)>>> m_waiting;
    QList<QString> m_queued;  // rooms to create once the handle is there
};

}  // namespace kv::standin
