#pragma once

#include "room/sfu/media/JanusEvent.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace kv::room::sfu::media {

// One session on Janus's WebSocket API with VideoRoom handles. Requests get their answer by
// transaction; asynchronous ones an "ack" first and the result later as an "event".
class JanusClient final : public QObject {
    Q_OBJECT
public:
    explicit JanusClient(QObject* parent = nullptr);
    ~JanusClient() override;

    // Opens the socket and creates the session; keepalives run from then on.
    QCoro::Task<> connect(QUrl url);
    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] qint64 sessionId() const { return m_session; }

    QCoro::Task<qint64> attachVideoRoom();
    QCoro::Task<> detach(qint64 handle);
    // Destroys the session and closes the socket; safe to call twice.
    QCoro::Task<> destroy();

    // A synchronous plugin request: the answer's data (the "videoroom" error answer throws).
    QCoro::Task<QJsonObject> request(qint64 handle, QJsonObject body);
    // An asynchronous plugin request, optionally with a session description; the final event.
    QCoro::Task<JanusEvent> message(qint64 handle, QJsonObject body, QString jsepType = {}, QString sdp = {});
    QCoro::Task<> trickle(qint64 handle, int mlineIndex, QString candidate);
    QCoro::Task<> trickleCompleted(qint64 handle);

    // VideoRoom requests.
    QCoro::Task<> createRoom(qint64 handle, qint64 room, QString pin, int bitrate);
    QCoro::Task<QJsonArray> listParticipants(qint64 handle, qint64 room);

    void setRequestTimeout(std::chrono::milliseconds t) { m_timeout = t; }
    static constexpr std::chrono::seconds kKeepAlive{25};

Q_SIGNALS:
    // Plugin events no request asked for (publishers joining, renegotiation offers, leaving).
    void pluginEvent(qint64 handle, const kv::room::sfu::media::JanusEvent& event);
    void webrtcUp(qint64 handle);
    void mediaChanged(qint64 handle, const QString& type, bool receiving);
    void hangup(qint64 handle, const QString& reason);
    void closed();

private:
    struct Pending;
    QCoro::Task<QJsonObject> send(QJsonObject frame, bool wantsEvent);
    void onText(const QString& text);
    void failAll(const QString& why);
    QString nextTransaction();

    QWebSocket m_socket;
    QTimer m_keepAlive;
    qint64 m_session = 0;
    quint64 m_counter = 0;
    std::chrono::milliseconds m_timeout{10000};
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    std::shared_ptr<Pending> m_stateWait;  // connect() waiting for the socket
};

}  // namespace kv::room::sfu::media
