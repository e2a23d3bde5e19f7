/*
 * Turns a decoded room packet into a kind plus a private copy of its object, trying one type after
 * another and falling through to a reject with an empty map. The text is cut on the copy before
 * the sorting, so the caller's object stays as received. Types outside the list, such as
 * "royalUpdate" or "status", end as rejects here; the session picks them up from the original
 * object.
 */
#include "room/ClassifyRoomMessage.h"

#include "core/i18n/TextCut.h"

namespace kv::room {

IncomingMessage classifyRoomMessage(const QJsonObject& object, bool fromServer, const QSet<QString>& ignored,
                                    const std::optional<QString>& sender)
{
    const QJsonValue typeValue = object.value(QLatin1String("type"));
    const QString type = typeValue.isString() ? typeValue.toString() : QString();
    QJsonObject copy = object;
    const QJsonValue text = copy.value(QLatin1String("text"));
    if (text.isString() && text.toString().size() > kMaxChatTextUnits)
        copy.insert(QStringLiteral("text"), core::cutToUnits(text.toString(), kMaxChatTextUnits));

    // A packet has either a sender or comes from the server, never both.
    const bool hasSender = sender.has_value() && !fromServer;
    const bool serverOnly = fromServer && !sender.has_value();
    auto fromMember = [&](IncomingKind kind) {
        copy.insert(QStringLiteral("senderId"), *sender);
        return IncomingMessage{kind, copy};
    };
    // Ignoring a member silences only its public lines and reactions. Private, user_state and cam
    // packets test hasSender alone and still pass.
    const bool notIgnored = hasSender && !ignored.contains(*sender);

    if (type == QLatin1String("mic_state") && serverOnly)
        return {IncomingKind::micState, copy};
    if (type == QLatin1String("moderation") && serverOnly)
        return {IncomingKind::moderation, copy};
    if (type == QLatin1String("private") && hasSender)
        return fromMember(IncomingKind::privateMsg);
    if (type == QLatin1String("system") && serverOnly)
        return {IncomingKind::publicMsg, copy};
    if (type == QLatin1String("public") && notIgnored)
        return fromMember(IncomingKind::publicMsg);
    if (type == QLatin1String("reaction") && notIgnored && copy.value(QLatin1String("emoji")) == QJsonValue("music"))
        return fromMember(IncomingKind::reaction);
    if (type == QLatin1String("user_state") && hasSender)
        return fromMember(IncomingKind::userState);
    if (type == QLatin1String("cam") && hasSender)
        return fromMember(IncomingKind::camera);
    return {};
}

}  // namespace kv::room
