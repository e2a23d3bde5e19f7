#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWebSocket;

namespace kv::standin {

class JanusRooms;
class SfuTokens;
class WebSocketRoutes;

// The SFU's signal server on the stand-in's port, path "/rtc": it checks the SFU token it
// issued, keeps each room's participants, stamps every relayed packet and byte stream with
// the sender's identity from the token (never the sender's own claim), relays to the
// destination identities only, and sends packets of its own with no sender. The frames
// are those the client's signal connection speaks: one JSON object per text message.
// With a media server, each room has a media room whose address and PIN only joined members
// get, each member a feed id of the server's choosing, and every track notice goes out with
// the feed of the member who sent it.
class SignalServer final : public QObject {
    Q_OBJECT
public:
    // hostSilent: the stand-in's own silent switch, which covers this server too.
    SignalServer(WebSocketRoutes& routes, const SfuTokens& tokens, std::function<bool()> hostSilent = {},
                 QObject* parent = nullptr);
    ~SignalServer() override;

    // A packet of the server itself, to everyone in the room or to the listed identities.
    void sendServerData(const QString& room, const QByteArray& payload, const QStringList& destinations = {},
                        bool reliable = true);
    // New metadata for a member, pushed to everyone in the room and kept for its rejoins.
    bool updateMetadata(const QString& room, const QString& identity, const QJsonObject& metadata);
    // Cuts the member's socket without a word, as a network would.
    bool dropConnection(const QString& room, const QString& identity);
    // Ends the member's session with a reason ("participant_removed", "room_deleted" ...).
    bool removeParticipant(const QString& room, const QString& identity,
                           const QString& reason = QStringLiteral("participant_removed"));
    // Away: every socket is cut and new ones are closed at once, until it comes back.
    void setAway(bool away);
    // Rooms get their media room there; none: the join carries no media.
    void setMedia(JanusRooms* media) { m_media = media; }
    // Silent: new sockets are taken and never answered.
    void setSilent(bool silent) { m_silent = silent; }

    [[nodiscard]] QStringList participants(const QString& room) const;
    // Every room with a joined member.
    [[nodiscard]] QStringList rooms() const;
    [[nodiscard]] int connectionCount() const { return int(m_peers.size()); }

Q_SIGNALS:
    void participantJoined(const QString& room, const QString& identity);
    void participantLeft(const QString& room, const QString& identity);
    // Every member packet it relayed, with the sender it stamped.
    void dataPublished(const QString& room, const QString& sender, const QByteArray& payload,
                       const QStringList& destinations);

private:
    struct Stream {
        QStringList destinations;
        qint64 total = 0;
        qint64 received = 0;
    };
    struct Peer {
        std::unique_ptr<QWebSocket> socket;
        bool joined = false;
        QString room;
        QString identity;
        QString name;
        QString metadata;
        QHash<QString, Stream> streams;
        bool mediaAsked = false;
        qint64 feed = 0;
        QJsonArray tracks;
    };

    void accept(std::unique_ptr<QWebSocket> socket);
    void join(Peer& peer, const QString& token, bool rejoin);
    void onText(QWebSocket* socket, const QString& text);
    void onClosed(QWebSocket* socket);
    void relayData(Peer& from, const QJsonObject& frame);
    void relayStreamHeader(Peer& from, const QJsonObject& frame);
    void relayStreamChunk(Peer& from, const QJsonObject& frame);
    void relayStreamEnd(Peer& from, const QJsonObject& frame);
    void onTrackNotice(Peer& from, const QString& type, const QJsonObject& frame);
    // Sends one encoded frame to the room's joined members that pass the filter.
    void sendToRoom(const QString& room, const QByteArray& frame, const QString& except,
                    const QStringList& destinations, bool lossy = false);
    void send(Peer& peer, const QByteArray& frame);
    [[nodiscard]] Peer* peerOf(const QWebSocket* socket) const;
    [[nodiscard]] Peer* member(const QString& room, const QString& identity) const;
    [[nodiscard]] QJsonObject participantJson(const Peer& peer) const;

    const SfuTokens& m_tokens;
    std::function<bool()> m_hostSilent;
    JanusRooms* m_media = nullptr;
    std::vector<std::unique_ptr<Peer>> m_peers;
    // Metadata the server changed during a member's stay, by room and identity.
    QHash<QString, QHash<QString, QString>> m_metadata;
    bool m_away = false;
    bool m_silent = false;
};

}  // namespace kv::standin
