/*
 * Turns chat lines into JSON and back, builds the local system lines and shortens text for sending
 * and quoting. Reading is lenient about texts, which pass through textFormOf, and strict about
 * flags and the time stamp. An optional field keeps the difference between absent and empty in
 * both directions. The two-name system lines pack actor and target into the one text field,
 * divided by kUnitSeparator.
 */
#include "core/records/ChatMessage.h"

#include "core/api/ApiClient.h"
#include "core/i18n/TextCut.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace kv::core {

namespace {

// The visible symbol U+241F, not the control character U+001F; code that splits such a line must
// look for this one.
constexpr QChar kUnitSeparator(0x241F);

std::string utf8(const QString& s) { return s.toStdString(); }

// A value's text form: texts as they are, numbers in decimal, booleans as words; absent for
// a missing key or null.
std::optional<QString> textFormOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers print without exponent or fraction, so 42.0 gives "42". The bound lies
        // just under 2^53, below which a double holds every whole number exactly; others, such as
        // 2.5, take the shortest form that reads back the same.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: return std::nullopt;
    }
    return std::nullopt;
}

// A number 1 or the text "true" counts as false, as does a missing key.
bool flagAt(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)) == QJsonValue(true); }

}  // namespace

nlohmann::ordered_json ChatMessage::toJson() const
{
    // The ordered type writes keys in insertion order, so the order of the statements below is the
    // wire order.
    nlohmann::ordered_json j;
    j["type"] = utf8(type);
    j["senderId"] = utf8(senderId);
    j["senderName"] = utf8(senderName);
    j["text"] = utf8(text);
    // Tests presence, not content: an empty string that is present is still written as "".
    auto optional = [&j](const char* key, const std::optional<QString>& v) {
        if (v)
            j[key] = utf8(*v);
    };
    optional("textColor", textColor);
    optional("senderColorKey", senderColorKey);
    optional("targetId", targetId);
    if (senderIsMod)
        j["senderIsMod"] = true;
    if (senderIsSupport)
        j["senderIsSupport"] = true;
    optional("replyToName", replyToName);
    optional("replyToText", replyToText);
    optional("mentionUid", mentionUid);
    if (senderIsRoyal)
        j["senderIsRoyal"] = true;
    optional("senderFrame", senderFrame);
    optional("senderCardDesign", senderCardDesign);
    optional("senderAvatar", senderAvatar);
    j["ts"] = static_cast<std::int64_t>(ts);
    return j;
}

QByteArray ChatMessage::toJsonBytes() const { return ApiClient::jsonBody(toJson()); }

std::optional<ChatMessage> ChatMessage::fromJson(const QJsonObject& o)
{
    ChatMessage m;
    const QJsonValue ts = o.value(QLatin1String("ts"));
    // Holds for every JSON number, whole or not. A missing or null "ts" passes both branches and
    // leaves the time at 0.
    if (ts.isDouble()) {
        const double d = ts.toDouble();
        // Beyond 64 bits there is no time to keep: the line is as malformed as a text "ts".
        if (!std::isfinite(d) || std::abs(d) >= 9.2e18)
            return std::nullopt;
        // The fraction is cut toward zero, so 1700.9 becomes 1700. The range check has to come
        // first, as converting a double that does not fit is undefined behaviour.
        m.ts = qint64(std::trunc(d));
    } else if (!ts.isNull() && !ts.isUndefined()) {
        return std::nullopt;
    }
    // The fallback covers only a missing or null type; an empty text stays empty, and a number 7
    // becomes "7".
    m.type = textFormOf(o, "type").value_or(QStringLiteral("public"));
    m.senderId = textFormOf(o, "senderId").value_or(QString());
    m.senderName = textFormOf(o, "senderName").value_or(QString());
    m.text = textFormOf(o, "text").value_or(QString());
    m.textColor = textFormOf(o, "textColor");
    m.senderColorKey = textFormOf(o, "senderColorKey");
    m.targetId = textFormOf(o, "targetId");
    m.senderIsMod = flagAt(o, "senderIsMod");
    m.senderIsSupport = flagAt(o, "senderIsSupport");
    m.replyToName = textFormOf(o, "replyToName");
    m.replyToText = textFormOf(o, "replyToText");
    m.mentionUid = textFormOf(o, "mentionUid");
    m.senderIsRoyal = flagAt(o, "senderIsRoyal");
    m.senderFrame = textFormOf(o, "senderFrame");
    m.senderCardDesign = textFormOf(o, "senderCardDesign");
    m.senderAvatar = textFormOf(o, "senderAvatar");
    return m;
}

ChatMessage ChatMessage::copyWith(std::shared_ptr<ReceivedChatImage> newImage, std::optional<QString> newSenderId,
                                  std::optional<bool> newSenderIsRoyal) const
{
    ChatMessage m = *this;
    // Replaced unconditionally: a null pointer removes the picture, whereas leaving out the other
    // two arguments keeps their values.
    m.image = std::move(newImage);
    if (newSenderId)
        m.senderId = *newSenderId;
    if (newSenderIsRoyal)
        m.senderIsRoyal = *newSenderIsRoyal;
    return m;
}

ChatMessage ChatMessage::systemLine(const QString& kind, const QString& text, qint64 nowMs)
{
    // Everything not set here keeps its default, so a system line has an empty senderId and no
    // flags.
    ChatMessage m;
    m.type = QStringLiteral("system");
    m.senderName = kind;
    m.text = text;
    m.ts = nowMs;
    return m;
}

std::optional<ChatMessage> ChatMessage::removalLine(const QString& kind, const QString& actor, const QString& target,
                                                    qint64 nowMs)
{
    if (actor.isEmpty() || target.isEmpty())
        return std::nullopt;
    return systemLine(kind, actor + kUnitSeparator + target, nowMs);
}

std::optional<ChatMessage> ChatMessage::micLine(const QString& kind, const QString& actor, const QString& target,
                                                qint64 nowMs)
{
    // Only the actor is required. With an empty target the text is the actor followed by the
    // separator, so it still splits into two parts.
    if (actor.isEmpty())
        return std::nullopt;
    return systemLine(kind, actor + kUnitSeparator + target, nowMs);
}

QString truncateChatText(const QString& text) { return cutToUnits(text, ChatMessage::kMaxTextUnits); }

QString replyPreviewText(const ChatMessage& message)
{
    // Text wins over a picture when a message has both.
    if (!message.text.isEmpty())
        return message.text;
    if (message.image)
        return QStringLiteral("📷");
    return {};
}

QString cutReplyPreview(const QString& preview)
{
    if (preview.size() <= ChatMessage::kReplyPreviewUnits)
        return preview;
    // The ellipsis comes on top of the limit: 81 units become 80 plus one, or 79 plus one when a
    // surrogate pair straddles the cut.
    return cutToUnits(preview, ChatMessage::kReplyPreviewUnits) + QChar(0x2026);
}

}  // namespace kv::core
