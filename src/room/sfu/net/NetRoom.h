#pragma once

#include "room/sfu/ReconnectingRoom.h"
#include "room/sfu/net/IncomingStreams.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace kv::room::sfu {

class Completion;
struct SignalFrame;

// A room on a real signal server: one WebSocket to the SFU URL with the token in its
// query, JSON frames (SignalFrame), pings to notice a dead connection. Media is not part
// of it yet: its media operations fail with SfuError.
class NetRoom final : public ReconnectingRoom {
    Q_OBJECT
public:
    explicit NetRoom(RoomOptions options = {}, QObject* parent = nullptr);
    ~NetRoom() override;

    // What the local participant sends.
    QCoro::Task<> sendData(QByteArray payload, bool reliable, QStringList destinations);
    QCoro::Task<> sendStream(QByteArray data, ByteStreamOptions options);

    // The socket's URL: the SFU URL (ws, wss, or http, https taken as ws, wss) with "/rtc"
    // added to its path and the token in the query; none for any other URL.
    [[nodiscard]] static std::optional<QUrl> signalUrl(const QUrl& sfuUrl, const QString& token, bool reconnect);

protected:
    [[nodiscard]] std::optional<QString> checkUrl(const QUrl& url) const override;
    void openTransport(bool rejoin) override;
    void closeTransport(bool sayGoodbye) override;
    [[nodiscard]] LocalParticipant* makeLocalParticipant(const ParticipantInfo& me) override;
    void connectionReset(const QString& why) override;

private:
    void onSocketText(const QString& message);
    void onSocketClosed();
    void onBytesWritten();
    void onPingTick();
    void handleFrame(SignalFrame& frame);

    QWebSocket* m_socket = nullptr;
    quint64 m_epoch = 0;
    QString m_socketError;
    std::optional<DisconnectReason> m_leaveReason;
    std::vector<std::shared_ptr<Completion>> m_writers;
    QTimer m_pingTimer;
    QElapsedTimer m_lastPong;
    IncomingStreams m_streams;
};

}  // namespace kv::room::sfu
