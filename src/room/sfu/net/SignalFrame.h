#pragma once

#include "room/sfu/SfuTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room::sfu {

// The signal connection's wire format. The socket opens "<SFU URL>/rtc?access_token=<token>"
// (plus "&reconnect=1" when it comes back after a drop). Every WebSocket text message is
// one JSON object whose "type" names the frame; byte values travel as base64.
//
// Server to client:
//   join                {room, participant: P (me), participants: [P], media?: M}
//                       P = {identity, name, metadata, tracks?: [T]}
//                       M = {url, room, pin, feed}: the media server, only for joined members
//                       T = {sid, kind ("audio", "video"), source ("microphone", "camera"), muted, feed, mid}
//   participant_joined  {participant: P}
//   participant_updated {participant: P}
//   participant_left    {identity}
//   data                {sender?, reliable, payload}
//   stream_header       {sender?, id, topic, name, mimeType, attributes: {text: text}, totalSize}
//   stream_chunk        {sender?, id, data}
//   stream_end          {sender?, id, error?}
//   track_published     {identity, track: T}
//   track_unpublished   {identity, sid}
//   track_muted         {identity, sid, muted}
//   leave               {reason, message?}       the server ends this session (or refuses the join)
// "sender" is the identity the server took from the sender's token; without it the server
// itself sent the frame.
//
// Client to server:
//   data          {reliable, destinations?: [identity], payload}
//   stream_header {id, topic, name, mimeType, attributes, totalSize, destinations?}
//   stream_chunk  {id, data}
//   stream_end    {id}
//   track_published   {track: {sid, kind, source, muted, mid}}   the server adds the feed
//   track_unpublished {sid}
//   track_muted       {sid, muted}
//   leave         {}
struct SignalFrame {
    enum class Type {
        join,
        participantJoined,
        participantUpdated,
        participantLeft,
        data,
        streamHeader,
        streamChunk,
        streamEnd,
        trackPublished,
        trackUnpublished,
        trackMuted,
        leave
    };

    using ParticipantInfo = sfu::ParticipantInfo;

    Type type = Type::leave;
    QString room;                          // join
    ParticipantInfo participant;           // join (me), participantJoined, participantUpdated
    QList<ParticipantInfo> participants;   // join
    QString identity;                      // participantLeft, track frames
    std::optional<MediaServerInfo> media;  // join
    TrackInfo track;                       // trackPublished; sid and muted of the other track frames
    std::optional<QString> sender;         // data and stream frames; none: the server
    bool reliable = true;                  // data
    QByteArray bytes;                      // data payload, stream chunk
    ByteStreamInfo stream;                 // stream frames (only the id for chunk and end)
    QString error;                         // streamEnd: why it was cut; empty when whole
    DisconnectReason reason = DisconnectReason::unknown;  // leave
    QString message;                       // leave

    // A server frame, checked against the limits; none with the reason otherwise.
    [[nodiscard]] static std::optional<SignalFrame> parse(const QByteArray& utf8, QString* error = nullptr);

    // Client frames.
    [[nodiscard]] static QByteArray dataFrame(const QByteArray& payload, bool reliable,
                                              const QStringList& destinations);
    [[nodiscard]] static QByteArray streamHeaderFrame(const ByteStreamInfo& info, const QStringList& destinations);
    [[nodiscard]] static QByteArray streamChunkFrame(const QString& id, const QByteArray& chunk);
    [[nodiscard]] static QByteArray streamEndFrame(const QString& id);
    [[nodiscard]] static QByteArray leaveFrame();
    [[nodiscard]] static QByteArray trackPublishedFrame(const TrackInfo& track);
    [[nodiscard]] static QByteArray trackUnpublishedFrame(const QString& sid);
    [[nodiscard]] static QByteArray trackMutedFrame(const QString& sid, bool muted);

    // The wire names of the leave reasons ("participant_removed" ...); unknown names map to unknown.
    [[nodiscard]] static DisconnectReason reasonFromWire(const QString& name);
};

}  // namespace kv::room::sfu
