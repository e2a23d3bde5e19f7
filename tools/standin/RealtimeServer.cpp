#include "RealtimeServer.h"

#include "WebSocketRoutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>

namespace kv::standin {

namespace {
const QString kPath = QStringLiteral("/realtime/v1/websocket");
}

RealtimeServer::RealtimeServer(WebSocketRoutes& routes, QObject* parent) : QObject(parent)
{
    routes.add(kPath, [this](std::unique_ptr<QWebSocket> socket) { accept(std::move(socket)); });
}

void RealtimeServer::accept(std::unique_ptr<QWebSocket> socket)
{
    QWebSocket* raw = socket.get();
    const QUrlQuery q(socket->requestUrl());
    const QString key = q.queryItemValue(QStringLiteral("apikey"));
    const QString vsn = q.queryItemValue(QStringLiteral("vsn"));
    if (key.isEmpty() || (!m_apiKey.isEmpty() && key != m_apiKey) ||
        !(vsn.isEmpty() || vsn == QStringLiteral("1.0.0") || vsn == QStringLiteral("2.0.0"))) {
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("bad apikey or vsn"));
        socket.release()->deleteLater();
        return;
    }
    Peer peer;
    peer.v2 = vsn == QStringLiteral("2.0.0");
    peer.apiKey = key;
    peer.socket = std::move(socket);
    connect(raw, &QWebSocket::textMessageReceived, this, [this, raw](const QString& text) { onText(raw, text); });
    connect(raw, &QWebSocket::disconnected, this, [this, raw] {
        auto it = m_sockets.find(raw);
        if (it == m_sockets.end())
            return;
        it->second.socket.release()->deleteLater();
        m_sockets.erase(it);
    });
    m_sockets.emplace(raw, std::move(peer));
}

RealtimeServer::~RealtimeServer()
{
    for (auto& [raw, peer] : m_sockets) {
        raw->disconnect(this);
        peer.socket->abort();
    }
}

bool RealtimeServer::isJoined(const QString& topic) const
{
    for (const auto& [raw, peer] : m_sockets) {
        if (peer.channels.count(topic))
            return true;
    }
    return false;
}

void RealtimeServer::send(Peer& peer, const QJsonValue& joinRef, const QJsonValue& ref, const QString& topic,
                          const QString& event, const QJsonObject& payload)
{
    QByteArray text;
    if (peer.v2) {
        text = QJsonDocument(QJsonArray{joinRef, ref, topic, event, payload}).toJson(QJsonDocument::Compact);
    } else {
        const QJsonObject o{{QStringLiteral("topic"), topic},     {QStringLiteral("event"), event},
                            {QStringLiteral("payload"), payload}, {QStringLiteral("ref"), ref},
                            {QStringLiteral("join_ref"), joinRef}};
        text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    peer.socket->sendTextMessage(QString::fromUtf8(text));
}

void RealtimeServer::reply(Peer& peer, const Frame& f, const QString& status, const QJsonObject& response)
{
    send(peer, f.joinRef, f.ref, f.topic, QStringLiteral("phx_reply"),
         QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("response"), response}});
}

void RealtimeServer::onText(QWebSocket* socket, const QString& text)
{
    auto it = m_sockets.find(socket);
    if (it == m_sockets.end())
        return;
    Peer& peer = it->second;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    Frame f;
    if (peer.v2) {
        const QJsonArray a = doc.array();
        if (!doc.isArray() || a.size() != 5)
            return;
        f.joinRef = a.at(0);
        f.ref = a.at(1);
        f.topic = a.at(2).toString();
        f.event = a.at(3).toString();
        f.payload = a.at(4).toObject();
    } else {
        if (!doc.isObject())
            return;
        const QJsonObject o = doc.object();
        f.joinRef = o.value(QStringLiteral("join_ref"));
        f.ref = o.value(QStringLiteral("ref"));
        f.topic = o.value(QStringLiteral("topic")).toString();
        f.event = o.value(QStringLiteral("event")).toString();
        f.payload = o.value(QStringLiteral("payload")).toObject();
    }
    if (f.topic.isEmpty() || f.event.isEmpty())
        return;

    if (f.topic == QStringLiteral("phoenix") && f.event == QStringLiteral("heartbeat")) {
        ++m_heartbeats;
        Q_EMIT heartbeat();
        if (!m_ignoreHeartbeats)
            reply(peer, f, QStringLiteral("ok"), {});
        return;
    }
    if (f.event == QStringLiteral("phx_join")) {
        ++m_joins;
        if (!m_refuseReason.isEmpty()) {
            reply(peer, f, QStringLiteral("error"), QJsonObject{{QStringLiteral("reason"), m_refuseReason}});
            return;
        }
        // As the backend does: a join without a token runs as the anonymous role of the
        // connection's key (checked when the socket came in); a token may follow later.
        QString token = f.payload.value(QStringLiteral("access_token")).toString();
        if (token.isEmpty())
            token = peer.apiKey;
        const QJsonObject config = f.payload.value(QStringLiteral("config")).toObject();
        Channel ch;
        ch.joinRef = f.joinRef.toString();
        QJsonArray answered;
        const QJsonArray wanted = config.value(QStringLiteral("postgres_changes")).toArray();
        for (const QJsonValue& w : wanted) {
            const QJsonObject o = w.toObject();
            Subscription s;
            s.id = m_nextId++;
            s.event = o.value(QStringLiteral("event")).toString(QStringLiteral("*"));
            s.schema = o.value(QStringLiteral("schema")).toString();
            s.table = o.value(QStringLiteral("table")).toString();
            s.filter = o.value(QStringLiteral("filter")).toString();
            ch.subscriptions.append(s);
            answered.append(QJsonObject{{QStringLiteral("id"), s.id},
                                        {QStringLiteral("event"), s.event},
                                        {QStringLiteral("schema"), s.schema},
                                        {QStringLiteral("table"),
                                         m_mismatch ? s.table + QStringLiteral("_other") : s.table},
                                        {QStringLiteral("filter"),
                                         s.filter.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s.filter)}});
        }
        peer.channels[f.topic] = ch;
        m_tokens.insert(f.topic, token);
        reply(peer, f, QStringLiteral("ok"), QJsonObject{{QStringLiteral("postgres_changes"), answered}});
        if (!ch.subscriptions.isEmpty()) {
            send(peer, f.joinRef, QJsonValue(QJsonValue::Null), f.topic, QStringLiteral("system"),
                 QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                             {QStringLiteral("message"), QStringLiteral("Subscribed to PostgreSQL")},
                             {QStringLiteral("extension"), QStringLiteral("postgres_changes")},
                             {QStringLiteral("channel"), f.topic.mid(QStringLiteral("realtime:").size())}});
        }
        Q_EMIT joined(f.topic);
        return;
    }
    if (f.event == QStringLiteral("access_token")) {
        const QString token = f.payload.value(QStringLiteral("access_token")).toString();
        if (!peer.channels.count(f.topic) || token.isEmpty())
            return;
        m_tokens.insert(f.topic, token);
        Q_EMIT accessTokenChanged(f.topic);
        return;
    }
    if (f.event == QStringLiteral("phx_leave")) {
        peer.channels.erase(f.topic);
        reply(peer, f, QStringLiteral("ok"), {});
        Q_EMIT left(f.topic);
        return;
    }
}

int RealtimeServer::emitChange(const QString& table, const QString& type, const QJsonObject& record,
                               const QJsonObject& oldRecord, const QString& schema)
{
    int sent = 0;
    const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    for (auto& [raw, peer] : m_sockets) {
        for (auto& [topic, ch] : peer.channels) {
            QJsonArray ids;
            for (const Subscription& s : ch.subscriptions) {
                if (s.schema == schema && s.table == table && (s.event == QStringLiteral("*") || s.event == type))
                    ids.append(s.id);
            }
            if (ids.isEmpty())
                continue;
            QJsonObject data{{QStringLiteral("schema"), schema},
                             {QStringLiteral("table"), table},
                             {QStringLiteral("commit_timestamp"), stamp},
                             {QStringLiteral("type"), type},
                             {QStringLiteral("columns"),
                              QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("id")},
                                                     {QStringLiteral("type"), QStringLiteral("int8")}}}},
                             {QStringLiteral("errors"), QJsonValue(QJsonValue::Null)}};
            if (type != QStringLiteral("DELETE"))
                data.insert(QStringLiteral("record"), record);
            if (type != QStringLiteral("INSERT"))
                data.insert(QStringLiteral("old_record"), oldRecord);
            send(peer, ch.joinRef, QJsonValue(QJsonValue::Null), topic, QStringLiteral("postgres_changes"),
                 QJsonObject{{QStringLiteral("ids"), ids}, {QStringLiteral("data"), data}});
            ++sent;
        }
    }
    return sent;
}

void RealtimeServer::sendRaw(const QString& text)
{
    for (auto& [raw, peer] : m_sockets)
        peer.socket->sendTextMessage(text);
}

void RealtimeServer::closeChannel(const QString& topic)
{
    for (auto& [raw, peer] : m_sockets) {
        auto it = peer.channels.find(topic);
        if (it == peer.channels.end())
            continue;
        const QString joinRef = it->second.joinRef;
        peer.channels.erase(it);
        send(peer, joinRef, joinRef, topic, QStringLiteral("phx_close"), {});
    }
}

void RealtimeServer::dropConnections()
{
    auto sockets = std::move(m_sockets);
    m_sockets.clear();
    for (auto& [raw, peer] : sockets) {
        raw->disconnect(this);
        peer.socket->abort();
        peer.socket.release()->deleteLater();
    }
}

}  // namespace kv::standin
