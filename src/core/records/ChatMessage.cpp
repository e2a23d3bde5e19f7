#include "core/records/ChatMessage.h"

#include <QDateTime>

namespace kv::core {

namespace {

QString textAt(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// An id may come as a number from older senders.
QString idAt(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    return {};
}

}  // namespace

ChatMessage ChatMessage::fromJson(const QJsonObject& o)
{
    ChatMessage m;
    const QJsonValue type = o.value(QLatin1String("type"));
    if (type.isString())
        m.type = type.toString();
    m.senderId = textAt(o, "senderId");
    m.senderName = textAt(o, "senderName");
    m.text = textAt(o, "text");
    m.targetId = idAt(o, "targetId");
    m.mentionUid = textAt(o, "mentionUid");
    m.senderIsMod = o.value(QLatin1String("senderIsMod")) == QJsonValue(true);
    m.senderIsSupport = o.value(QLatin1String("senderIsSupport")) == QJsonValue(true);
    m.senderIsRoyal = o.value(QLatin1String("senderIsRoyal")) == QJsonValue(true);
    const QJsonValue ts = o.value(QLatin1String("ts"));
    m.ts = ts.isDouble() ? qint64(ts.toDouble()) : 0;
    const QJsonValue reply = o.value(QLatin1String("reply"));
    if (reply.isObject())
        m.reply = Reply{textAt(reply.toObject(), "senderName"), textAt(reply.toObject(), "text")};
    const QJsonValue picture = o.value(QLatin1String("picture"));
    if (picture.isString())
        m.picture = picture.toString();
    return m;
}

ChatMessage ChatMessage::systemLine(const QString& kind, const QString& text)
{
    ChatMessage m;
    m.type = QStringLiteral("system");
    m.senderName = kind;
    m.text = text;
    m.ts = QDateTime::currentMSecsSinceEpoch();
    return m;
}

QJsonObject ChatMessage::toJson() const
{
    QJsonObject o{{QStringLiteral("type"), type},
                  {QStringLiteral("senderId"), senderId},
                  {QStringLiteral("senderName"), senderName},
                  {QStringLiteral("text"), text},
                  {QStringLiteral("senderIsMod"), senderIsMod},
                  {QStringLiteral("senderIsSupport"), senderIsSupport},
                  {QStringLiteral("senderIsRoyal"), senderIsRoyal},
                  {QStringLiteral("ts"), double(ts)}};
    if (!targetId.isEmpty())
        o.insert(QStringLiteral("targetId"), targetId);
    if (!mentionUid.isEmpty())
        o.insert(QStringLiteral("mentionUid"), mentionUid);
    if (reply)
        o.insert(QStringLiteral("reply"), QJsonObject{{QStringLiteral("senderName"), reply->senderName},
                                                      {QStringLiteral("text"), reply->preview}});
    return o;
}

}  // namespace kv::core
