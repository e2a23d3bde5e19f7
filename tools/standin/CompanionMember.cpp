#include "CompanionMember.h"

#include "SfuTokens.h"
#include "StandIn.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebSocket>

Q_LOGGING_CATEGORY(lcCompanion, "kv.standin.companion")

namespace kv::standin {

namespace {

QString textOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// The reply preview: at most 80 code points, a surrogate pair never split.
QString preview(const QString& text)
{
    QString out;
    int points = 0;
    for (qsizetype i = 0; i < text.size() && points < 80; ++i, ++points) {
        out += text.at(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            out += text.at(++i);
    }
    return out;
}

}  // namespace

CompanionMember::CompanionMember(StandIn& standIn, QString room)
    : QObject(&standIn), m_standIn(standIn), m_room(std::move(room))
{
}

CompanionMember::~CompanionMember() = default;

void CompanionMember::start()
{
    SfuMember me;
    me.identity = kIdentity;
    me.name = kName;
    me.room = m_room;
    me.colorKey = QStringLiteral("guest");
    QUrl url = m_standIn.sfuUrl();
    url.setPath(QStringLiteral("/rtc"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("access_token"), m_standIn.sfuTokens().issue(me));
    url.setQuery(q);
    m_socket = std::make_unique<QWebSocket>();
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &CompanionMember::onText);
    m_socket->open(url);
}

void CompanionMember::onText(const QString& text)
{
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = textOf(frame, "type");
    if (type == QLatin1String("join")) {
        for (const QJsonValue& each : frame.value(QLatin1String("participants")).toArray())
            m_names.insert(textOf(each.toObject(), "identity"), textOf(each.toObject(), "name"));
        Q_EMIT joined();
    } else if (type == QLatin1String("participant_joined")) {
        const QJsonObject p = frame.value(QLatin1String("participant")).toObject();
        m_names.insert(textOf(p, "identity"), textOf(p, "name"));
        greet(textOf(p, "identity"), textOf(p, "name"));
    } else if (type == QLatin1String("data")) {
        const QString sender = textOf(frame, "sender");
        const QByteArray payload = QByteArray::fromBase64(textOf(frame, "payload").toLatin1());
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
        if (sender.isEmpty() || error.error != QJsonParseError::NoError || !doc.isObject())
            return;
        onData(sender, doc.object());
    }
}

void CompanionMember::greet(const QString& identity, const QString& name)
{
    if (identity.isEmpty() || identity == kIdentity)
        return;
    QJsonObject hello = line(QStringLiteral("أهلاً %1، نورت الغرفة").arg(name));
    hello.insert(QStringLiteral("mentionUid"), identity);
    publish(hello);
}

void CompanionMember::onData(const QString& sender, const QJsonObject& packet)
{
    if (sender == kIdentity)
        return;
    const QString type = textOf(packet, "type");
    if (type == QLatin1String("reaction") && packet.value(QLatin1String("emoji")) == QJsonValue("music")) {
        QJsonObject echo = packet;
        echo.remove(QStringLiteral("senderId"));
        echo.insert(QStringLiteral("senderName"), kName);
        publish(echo);
        return;
    }
    if (type != QLatin1String("public"))
        return;
    const QString text = textOf(packet, "text");
    const bool mentioned = textOf(packet, "mentionUid") == kIdentity || text.contains(QStringLiteral("@") + kName);
    if (!mentioned)
        return;
    const QString senderName = m_names.value(sender, sender);
    QJsonObject answer = line(QStringLiteral("@%1 أنا هنا، كيف حالك؟").arg(senderName));
    answer.insert(QStringLiteral("replyToName"), senderName);
    answer.insert(QStringLiteral("replyToText"), preview(text));
    answer.insert(QStringLiteral("mentionUid"), sender);
    publish(answer);
}

QJsonObject CompanionMember::line(const QString& text) const
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("public")},
                       {QStringLiteral("senderId"), kIdentity},
                       {QStringLiteral("senderName"), kName},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("senderColorKey"), QStringLiteral("guest")},
                       {QStringLiteral("ts"), double(QDateTime::currentMSecsSinceEpoch())}};
}

void CompanionMember::publish(const QJsonObject& packet, const QStringList& destinations)
{
    if (!m_socket || !m_socket->isValid()) {
        qCWarning(lcCompanion).noquote() << "[companion] not connected: packet dropped";
        return;
    }
    const QByteArray payload = QJsonDocument(packet).toJson(QJsonDocument::Compact);
    const QJsonObject frame{{QStringLiteral("type"), QStringLiteral("data")},
                            {QStringLiteral("reliable"), true},
                            {QStringLiteral("destinations"), QJsonArray::fromStringList(destinations)},
                            {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())}};
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

}  // namespace kv::standin
