// Any bytes a member or the server may send as a room packet: decoding, the classifier and
// the readers of "mic_state", "moderation", "royalUpdate" and the blocks give a value or a clear error,
// never a crash.
#include "room/ClassifyRoomMessage.h"
#include "room/MicState.h"
#include "room/ModerationEvent.h"
#include "room/RoomBlocks.h"
#include "room/RoomDataMessage.h"
#include "room/RoomMessageError.h"
#include "room/RoyalUpdate.h"
#include "room/SenderFlags.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv::room;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // fromRawData() does not copy: the array points into the fuzzer's buffer and must not be used
    // after this call returns.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonObject object;
    try {
        object = RoomDataMessage::decode(input).object;
    } catch (const RoomMessageError&) {
        // A packet refused with RoomMessageError is a normal end. An exception of another type is
        // not caught and ends the run as a crash.
        return 0;
    }
    // The same object is classified twice: as a server packet without a sender, then as a packet
    // sent by the member m1.
    for (const bool fromServer : {true, false}) {
        const std::optional<QString> sender = fromServer ? std::nullopt : std::optional<QString>(QStringLiteral("m1"));
        IncomingMessage m = classifyRoomMessage(object, fromServer, {QStringLiteral("m2")}, sender);
        const QJsonValue text = m.map.value(QLatin1String("text"));
        if (text.isString() && text.toString().size() > kMaxChatTextUnits)
            std::abort();
        // A member cannot speak for another one: bytes with "senderId":"m2" must come out either
        // rejected or rewritten to m1.
        if (!fromServer && m.kind != IncomingKind::reject && m.map.value(QLatin1String("senderId")) != QJsonValue("m1"))
            std::abort();
        if (!fromServer && (m.kind == IncomingKind::micState || m.kind == IncomingKind::moderation))
            std::abort();
        confirmSenderFlags(m.map, object);
    }
    // The readers get the decoded object whatever the classifier said, so they also meet packets
    // of other kinds.
    try {
        const MicState s = MicState::fromJson(object);
        (void)s;
    } catch (const RoomMessageError&) {
    }
    try {
        const ModerationEvent e = ModerationEvent::fromJson(object);
        (void)e;
    } catch (const RoomMessageError&) {
    }
    if (const auto u = RoyalUpdate::fromJson(object)) {
        // An entry is nested two deep, so both levels must hold something before there is a text
        // to measure. That text must have 1 to kMaxUnits units.
        for (const RoyalUpdate::Entry* e : {&u->cardDesign, &u->frame, &u->avatar})
            if (*e && **e && ((**e)->isEmpty() || (**e)->size() > RoyalUpdate::kMaxUnits))
                std::abort();
    }
    const RoomBlocks b = RoomBlocks::fromJson(object);
    (void)b;
    return 0;
}
