#include "core/backend/RealtimeClient.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcRealtime, "kv.realtime")

namespace kv::core::backend {

namespace {
const QString kPhoenix = QStringLiteral("phoenix");

QJsonObject joinPayload(const QList<PostgresChangeFilter>& filters, const QString& token)
{
    QJsonArray changes;
    for (const auto& f : filters) {
        QJsonObject c{{QStringLiteral("event"), f.event},
                      {QStringLiteral("schema"), f.schema},
                      {QStringLiteral("table"), f.table}};
        if (!f.filter.isEmpty())
            c.insert(QStringLiteral("filter"), f.filter);
        changes.append(c);
    }
    const QJsonObject config{
        {QStringLiteral("broadcast"), QJsonObject{{QStringLiteral("ack"), false}, {QStringLiteral("self"), false}}},
        {QStringLiteral("presence"),
         QJsonObject{{QStringLiteral("key"), QString()}, {QStringLiteral("enabled"), false}}},
        {QStringLiteral("postgres_changes"), changes},
        {QStringLiteral("private"), false}};
    return QJsonObject{{QStringLiteral("config"), config}, {QStringLiteral("access_token"), token}};
}

// The server's list must follow ours, in order; it gives each entry its id.
std::optional<QList<qint64>> matchedIds(const QList<PostgresChangeFilter>& ours, const QJsonValue& theirs)
{
    if (!theirs.isArray() || theirs.toArray().size() != ours.size())
        return std::nullopt;
    QList<qint64> ids;
    const QJsonArray list = theirs.toArray();
    for (int i = 0; i < ours.size(); ++i) {
        const QJsonObject o = list.at(i).toObject();
        const QString filter = o.value(QStringLiteral("filter")).toString();
        if (o.value(QStringLiteral("event")).toString() != ours[i].event ||
            o.value(QStringLiteral("schema")).toString() != ours[i].schema ||
            o.value(QStringLiteral("table")).toString() != ours[i].table || filter != ours[i].filter ||
            !o.value(QStringLiteral("id")).isDouble())
            return std::nullopt;
        ids.append(o.value(QStringLiteral("id")).toInteger());
    }
    return ids;
}
}  // namespace

RealtimeClient::RealtimeClient(RealtimeOptions options, AccessTokenProvider accessToken, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_accessToken(std::move(accessToken))
{
    m_heartbeat.setInterval(m_options.heartbeatEvery);
    connect(&m_heartbeat, &QTimer::timeout, this, &RealtimeClient::onHeartbeat);
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, [this] {
        if (m_wantOpen)
            m_socket.open(socketUrl(m_options.backendUrl, m_options.anonKey, m_options.version));
    });
    connect(&m_socket, &QWebSocket::connected, this, &RealtimeClient::onConnected);
    connect(&m_socket, &QWebSocket::disconnected, this, &RealtimeClient::onDisconnected);
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onText);
}

RealtimeClient::~RealtimeClient()
{
    m_wantOpen = false;
    m_socket.disconnect(this);
    m_socket.abort();
}

QUrl RealtimeClient::socketUrl(const QUrl& backendUrl, const QString& anonKey, RealtimeVersion version)
{
    QUrl url = backendUrl;
    url.setScheme(backendUrl.scheme() == QStringLiteral("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/realtime/v1/websocket"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("apikey"), anonKey);
    query.addQueryItem(QStringLiteral("vsn"), versionText(version));
    url.setQuery(query);
    return url;
}

std::chrono::milliseconds RealtimeClient::backoffDelay(const QList<std::chrono::milliseconds>& steps, int attempt)
{
    if (steps.isEmpty())
        return std::chrono::milliseconds(1'000);
    return steps.at(std::clamp(attempt, 0, static_cast<int>(steps.size()) - 1));
}

RealtimeChannel* RealtimeClient::channel(const QString& name, QList<PostgresChangeFilter> filters)
{
    auto owned = std::unique_ptr<RealtimeChannel>(new RealtimeChannel(*this, name, std::move(filters)));
    RealtimeChannel* raw = owned.get();
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, [this, raw] {
        if (!m_channels.count(raw))
            return;
        if (raw->m_state == RealtimeChannel::State::joining) {
            qCWarning(lcRealtime).noquote() << "join timed out:" << raw->topic();
            Q_EMIT raw->joinFailed(QStringLiteral("timeout"));
            raw->m_state = RealtimeChannel::State::closed;
            scheduleRejoin(*raw);
        } else if (raw->m_state == RealtimeChannel::State::closed && raw->m_wanted) {
            join(*raw);
        }
    });
    m_joinTimers.emplace(raw, std::move(timer));
    m_channels.emplace(raw, std::move(owned));
    return raw;
}

void RealtimeClient::removeChannel(RealtimeChannel* channel)
{
    auto it = m_channels.find(channel);
    if (it == m_channels.end())
        return;
    if (channel->m_state != RealtimeChannel::State::closed && isConnected()) {
        RealtimeFrame leave;
        leave.joinRef = channel->m_joinRef;
        leave.ref = nextRef();
        leave.topic = channel->topic();
        leave.event = QStringLiteral("phx_leave");
        send(leave);
    }
    m_joinTimers.erase(channel);
    auto owned = std::move(it->second);
    m_channels.erase(it);
    owned.release()->deleteLater();
}

void RealtimeClient::open()
{
    m_wantOpen = true;
    if (m_socket.state() == QAbstractSocket::UnconnectedState && !m_reconnect.isActive())
        m_socket.open(socketUrl(m_options.backendUrl, m_options.anonKey, m_options.version));
}

void RealtimeClient::close()
{
    m_wantOpen = false;
    m_reconnect.stop();
    m_heartbeat.stop();
    m_socket.close();
}

bool RealtimeClient::isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

QString RealtimeClient::nextRef() { return QString::number(++m_ref); }

QString RealtimeClient::currentToken() const
{
    const QString token = m_accessToken ? m_accessToken() : QString();
    return token.isEmpty() ? m_options.anonKey : token;
}

RealtimeChannel* RealtimeClient::byTopic(const QString& topic) const
{
    for (const auto& [raw, owned] : m_channels) {
        if (raw->topic() == topic)
            return raw;
    }
    return nullptr;
}

void RealtimeClient::send(const RealtimeFrame& frame)
{
    if (isConnected())
        m_socket.sendTextMessage(frame.encode(m_options.version));
}

void RealtimeClient::join(RealtimeChannel& channel)
{
    if (!isConnected()) {
        open();
        return;  // joined from onConnected
    }
    channel.m_joinRef = nextRef();
    channel.m_state = RealtimeChannel::State::joining;
    RealtimeFrame f;
    f.joinRef = channel.m_joinRef;
    f.ref = channel.m_joinRef;
    f.topic = channel.topic();
    f.event = QStringLiteral("phx_join");
    f.payload = joinPayload(channel.m_filters, currentToken());
    send(f);
    m_joinTimers.at(&channel)->start(m_options.joinTimeout);
}

void RealtimeClient::scheduleRejoin(RealtimeChannel& channel)
{
    if (!channel.m_wanted)
        return;
    const auto delay = backoffDelay(m_options.backoff, channel.m_attempts++);
    m_joinTimers.at(&channel)->start(delay);
}

void RealtimeClient::refreshAccessToken()
{
    const QString token = currentToken();
    for (const auto& [raw, owned] : m_channels) {
        if (raw->m_state != RealtimeChannel::State::joined)
            continue;
        RealtimeFrame f;
        f.joinRef = raw->m_joinRef;
        f.ref = nextRef();
        f.topic = raw->topic();
        f.event = QStringLiteral("access_token");
        f.payload = QJsonObject{{QStringLiteral("access_token"), token}};
        send(f);
    }
}

void RealtimeClient::onConnected()
{
    m_reconnectAttempts = 0;
    m_heartbeatRef.clear();
    m_heartbeat.start();
    qCInfo(lcRealtime) << "connected";
    Q_EMIT connected();
    for (const auto& [raw, owned] : m_channels) {
        if (raw->m_wanted && raw->m_state == RealtimeChannel::State::closed) {
            m_joinTimers.at(raw)->stop();
            join(*raw);
        }
    }
}

void RealtimeClient::onDisconnected()
{
    m_heartbeat.stop();
    m_heartbeatRef.clear();
    for (const auto& [raw, owned] : m_channels) {
        raw->m_state = RealtimeChannel::State::closed;
        m_joinTimers.at(raw)->stop();
    }
    Q_EMIT disconnected();
    scheduleReconnect();
}

void RealtimeClient::scheduleReconnect()
{
    if (!m_wantOpen || m_reconnect.isActive())
        return;
    const auto delay = backoffDelay(m_options.backoff, m_reconnectAttempts++);
    qCInfo(lcRealtime) << "socket closed, reconnecting in" << delay.count() << "ms";
    m_reconnect.start(delay);
}

void RealtimeClient::onHeartbeat()
{
    if (!m_heartbeatRef.isEmpty()) {
        qCWarning(lcRealtime) << "heartbeat unanswered, reconnecting";
        m_socket.abort();
        return;
    }
    RealtimeFrame f;
    f.ref = nextRef();
    f.topic = kPhoenix;
    f.event = QStringLiteral("heartbeat");
    m_heartbeatRef = f.ref;
    send(f);
}

void RealtimeClient::onText(const QString& text)
{
    const auto frame = RealtimeFrame::decode(text, m_options.version);
    if (!frame) {
        qCWarning(lcRealtime) << "dropped a malformed frame of" << text.size() << "characters";
        return;
    }
    if (frame->topic == kPhoenix) {
        if (frame->event == QStringLiteral("phx_reply") && frame->ref == m_heartbeatRef)
            m_heartbeatRef.clear();
        return;
    }
    RealtimeChannel* ch = byTopic(frame->topic);
    if (!ch)
        return;
    const QString& event = frame->event;
    if (event == QStringLiteral("phx_reply")) {
        onReply(*ch, *frame);
    } else if (event == QStringLiteral("postgres_changes")) {
        onChange(*ch, *frame);
    } else if (event == QStringLiteral("phx_close") || event == QStringLiteral("phx_error")) {
        // Only the current join's end counts; a late close of an earlier join is stale.
        if (!frame->joinRef.isEmpty() && frame->joinRef != ch->m_joinRef)
            return;
        if (ch->m_state == RealtimeChannel::State::closed)
            return;
        qCWarning(lcRealtime).noquote() << "channel ended by the server (" + event + "):" << ch->topic();
        ch->m_state = RealtimeChannel::State::closed;
        scheduleRejoin(*ch);
    } else if (event == QStringLiteral("system")) {
        qCInfo(lcRealtime).noquote() << "system:" << frame->payload.value(QStringLiteral("status")).toString()
                                     << ch->topic();
    }
}

void RealtimeClient::onReply(RealtimeChannel& channel, const RealtimeFrame& frame)
{
    if (channel.m_state != RealtimeChannel::State::joining || frame.ref != channel.m_joinRef)
        return;
    m_joinTimers.at(&channel)->stop();
    const QString status = frame.payload.value(QStringLiteral("status")).toString();
    const QJsonObject response = frame.payload.value(QStringLiteral("response")).toObject();
    std::optional<QList<qint64>> ids;
    QString reason;
    if (status == QStringLiteral("ok")) {
        ids = matchedIds(channel.m_filters, response.value(QStringLiteral("postgres_changes")));
        if (!ids)
            reason = QStringLiteral("the server's subscriptions do not match ours");
    } else {
        reason = response.value(QStringLiteral("reason")).toString();
        if (reason.isEmpty())
            reason = QStringLiteral("join refused");
    }
    if (!ids) {
        qCWarning(lcRealtime).noquote() << "join failed:" << channel.topic() << "-" << reason;
        channel.m_state = RealtimeChannel::State::closed;
        Q_EMIT channel.joinFailed(reason);
        scheduleRejoin(channel);
        return;
    }
    channel.m_serverIds = *ids;
    channel.m_attempts = 0;
    channel.m_state = RealtimeChannel::State::joined;
    Q_EMIT channel.subscribed();
}

void RealtimeClient::onChange(RealtimeChannel& channel, const RealtimeFrame& frame)
{
    if (channel.m_state != RealtimeChannel::State::joined)
        return;
    const QJsonValue idsValue = frame.payload.value(QStringLiteral("ids"));
    if (idsValue.isArray()) {
        const QJsonArray ids = idsValue.toArray();
        const bool ours = std::any_of(ids.begin(), ids.end(),
                                      [&](const QJsonValue& v) { return channel.m_serverIds.contains(v.toInteger()); });
        if (!ours)
            return;
    }
    const QJsonValue dataValue = frame.payload.value(QStringLiteral("data"));
    if (!dataValue.isObject()) {
        qCWarning(lcRealtime).noquote() << "dropped a change without data on" << channel.topic();
        return;
    }
    const QJsonObject data = dataValue.toObject();
    PostgresChange change;
    change.schema = data.value(QStringLiteral("schema")).toString();
    change.table = data.value(QStringLiteral("table")).toString();
    change.type = data.value(QStringLiteral("type")).toString();
    change.commitTimestamp = data.value(QStringLiteral("commit_timestamp")).toString();
    change.record = data.value(QStringLiteral("record")).toObject();
    change.oldRecord = data.value(QStringLiteral("old_record")).toObject();
    if (change.table.isEmpty() || change.type.isEmpty()) {
        qCWarning(lcRealtime).noquote() << "dropped a change without table or type on" << channel.topic();
        return;
    }
    Q_EMIT channel.changed(change);
}

}  // namespace kv::core::backend
