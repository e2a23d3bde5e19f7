/*
 * Converts between packet bytes and a JSON object; decode throws on what it cannot read, and the
 * session then drops the packet.
 */
#include "room/RoomDataMessage.h"

#include "room/RoomMessageError.h"

#include <QJsonDocument>
#include <QStringDecoder>

namespace kv::room {

RoomDataMessage RoomDataMessage::decode(const QByteArray& payload)
{
    // Stateless makes a UTF-8 sequence cut off at the end an error; otherwise the decoder would
    // wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(payload);
    if (utf8.hasError())
        throw RoomMessageError("room message: malformed UTF-8");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw RoomMessageError("room message: not JSON");
    if (!doc.isObject())
        throw RoomMessageError("room message: not an object");
    return RoomDataMessage{doc.object()};
}

QByteArray RoomDataMessage::encode() const { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

}  // namespace kv::room
