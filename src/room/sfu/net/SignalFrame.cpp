/*
 * Turns the JSON text of the signal connection into checked SignalFrame values, and builds the
 * frames sent the other way. An incoming frame passes the size limit, then the JSON parser, then
 * parseObject, which chooses the fields to read by "type". The small readers throw Bad at the
 * first wrong field, and SignalFrame::parse turns that into an empty result with the reason, so a
 * caller gets a whole frame or none. The builders check no sizes and write compact JSON. Nothing
 * is remembered between frames.
 */
#include "room/sfu/net/SignalFrame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace kv::room::sfu {

namespace {

// The text limits are compared with QString::size(), so they count UTF-16 units, not bytes; a
// value exactly at its limit passes.
constexpr qsizetype kMaxIdentity = 256;
constexpr qsizetype kMaxName = 1024;
constexpr qsizetype kMaxMetadata = 64 * 1024;
constexpr qsizetype kMaxStreamId = 128;
constexpr qsizetype kMaxTopic = 256;
constexpr qsizetype kMaxAttributes = 64;
constexpr qsizetype kMaxAttributeValue = 64 * 1024;
constexpr qsizetype kMaxParticipants = 5000;
constexpr qsizetype kMaxTracks = 16;
constexpr qsizetype kMaxTrackText = 64;
constexpr qsizetype kMaxUrl = 2048;

// Carries the reason for a refusal out of nested readers. The type is local to this namespace, so
// SignalFrame::parse has to catch it: code outside could not name it.
struct Bad {
    QString why;
};

// An optional field may be missing, but if present it must be text: null or a number is refused
// either way. An empty string passes even when the field is required, so callers that need content
// test for it themselves.
QString text(const QJsonObject& o, const char* key, qsizetype maxLength, bool required = true)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() && !required)
        return {};
    if (!v.isString())
        throw Bad{QStringLiteral("\"%1\" is not text").arg(QLatin1String(key))};
    QString s = v.toString();
    if (s.size() > maxLength)
        throw Bad{QStringLiteral("\"%1\" is too long").arg(QLatin1String(key))};
    return s;
}

// On top of the length limit, an identity may be neither empty nor contain a line feed.
QString identityText(const QJsonObject& o, const char* key)
{
    QString s = text(o, key, kMaxIdentity);
    if (s.isEmpty() || s.contains(QLatin1Char('\n')))
        throw Bad{QStringLiteral("\"%1\" is not an identity").arg(QLatin1String(key))};
    return s;
}

// A missing key is refused like a wrong type, so a caller with an optional object must look for
// the key first, as parseObject does for "media".
QJsonObject object(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isObject())
        throw Bad{QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key))};
    return v.toObject();
}

QByteArray base64(const QJsonObject& o, const char* key, qsizetype maxBytes)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        throw Bad{QStringLiteral("\"%1\" is not text").arg(QLatin1String(key))};
    const QString s = v.toString();
    // Four characters carry three bytes: refuse before decoding what cannot fit.
    if (s.size() > (maxBytes + 2) / 3 * 4)
        throw Bad{QStringLiteral("\"%1\" is larger than %2 bytes").arg(QLatin1String(key)).arg(maxBytes)};
    // Without the abort flag Qt skips characters that are not base64, and a damaged payload would
    // come through silently altered.
    auto decoded = QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::Base64Encoding |
                                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        throw Bad{QStringLiteral("\"%1\" is not base64").arg(QLatin1String(key))};
    // The length test above rounds up to whole groups of four, so it can let up to two bytes too
    // many through: with maxBytes 4 it allows 8 characters, which can carry 6 bytes.
    if (decoded.decoded.size() > maxBytes)
        throw Bad{QStringLiteral("\"%1\" is larger than %2 bytes").arg(QLatin1String(key)).arg(maxBytes)};
    return std::move(decoded.decoded);
}

// The fallback stands in for a missing key only; null, 0 or "true" is refused.
bool flag(const QJsonObject& o, const char* key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isBool())
        throw Bad{QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key))};
    return v.toBool();
}

std::optional<QString> sender(const QJsonObject& o)
{
    const QJsonValue v = o.value(QLatin1String("sender"));
    // Null counts as missing here, unlike in text() and flag().
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // An empty or odd sender is refused: only a missing one means the server.
    return identityText(o, "sender");
}

// A positive id that a JSON number carries exactly.
qint64 mediaId(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    const double d = v.toDouble(-1);
    // Up to this bound a double holds whole numbers exactly, so the cast below loses nothing. 0
    // and NaN fail the first comparison, 7.5 fails the floor test.
    if (!v.isDouble() || !(d >= 1) || d != std::floor(d) || d > 9007199254740991.0)
        throw Bad{QStringLiteral("\"%1\" is not an id").arg(QLatin1String(key))};
    return qint64(d);
}

// Strict about the kind, lenient about the source: an unfamiliar kind refuses the whole frame,
// while an unfamiliar source is kept as unknown.
TrackInfo trackInfo(const QJsonObject& o)
{
    TrackInfo t;
    t.sid = text(o, "sid", kMaxTrackText);
    t.mid = text(o, "mid", kMaxTrackText);
    // text() lets empty strings through, so both ids are tested here.
    if (t.sid.isEmpty() || t.mid.isEmpty())
        throw Bad{QStringLiteral("a track without sid or mid")};
    const QString kind = text(o, "kind", kMaxTrackText);
    const QString source = text(o, "source", kMaxTrackText);
    if (kind == QLatin1String("audio"))
        t.kind = TrackKind::audio;
    else if (kind == QLatin1String("video"))
        t.kind = TrackKind::video;
    else
        throw Bad{QStringLiteral("\"kind\" is not audio or video")};
    t.source = source == QLatin1String("microphone") ? TrackSource::microphone
               : source == QLatin1String("camera")   ? TrackSource::camera
                                                     : TrackSource::unknown;
    t.muted = flag(o, "muted", false);
    t.feed = mediaId(o, "feed");
    return t;
}

// One bad track refuses the participant and with it the whole frame. A missing "tracks" gives an
// empty list; 16 entries pass, 17 do not. Repeated sids are not looked for.
SignalFrame::ParticipantInfo participantInfo(const QJsonObject& o)
{
    SignalFrame::ParticipantInfo p;
    p.identity = identityText(o, "identity");
    p.name = text(o, "name", kMaxName, false);
    p.metadata = text(o, "metadata", kMaxMetadata, false);
    const QJsonValue tracks = o.value(QLatin1String("tracks"));
    if (!tracks.isUndefined()) {
        if (!tracks.isArray() || tracks.toArray().size() > kMaxTracks)
            throw Bad{QStringLiteral("\"tracks\" is not a short list")};
        for (const QJsonValue& v : tracks.toArray()) {
            if (!v.isObject())
                throw Bad{QStringLiteral("a track is not an object")};
            p.tracks.append(trackInfo(v.toObject()));
        }
    }
    return p;
}

// The url is checked for type and length only; it is not parsed as a URL here.
MediaServerInfo mediaInfo(const QJsonObject& o)
{
    MediaServerInfo m;
    m.url = text(o, "url", kMaxUrl);
    m.pin = text(o, "pin", kMaxName);
    m.room = mediaId(o, "room");
    m.feed = mediaId(o, "feed");
    return m;
}

ByteStreamInfo streamHeader(const QJsonObject& o)
{
    ByteStreamInfo info;
    info.id = text(o, "id", kMaxStreamId);
    if (info.id.isEmpty())
        throw Bad{QStringLiteral("\"id\" is empty")};
    info.topic = text(o, "topic", kMaxTopic);
    info.name = text(o, "name", kMaxName, false);
    info.mimeType = text(o, "mimeType", kMaxTopic, false);
    const QJsonValue attrs = o.value(QLatin1String("attributes"));
    if (!attrs.isUndefined()) {
        if (!attrs.isObject())
            throw Bad{QStringLiteral("\"attributes\" is not an object")};
        const QJsonObject a = attrs.toObject();
        if (a.size() > kMaxAttributes)
            throw Bad{QStringLiteral("too many attributes")};
        for (auto it = a.begin(); it != a.end(); ++it) {
            // Attribute names share the topic's length limit.
            if (!it.value().isString() || it.key().size() > kMaxTopic ||
                it.value().toString().size() > kMaxAttributeValue)
                throw Bad{QStringLiteral("an attribute is not short text")};
            info.attributes.insert(it.key(), it.value().toString());
        }
    }
    const QJsonValue size = o.value(QLatin1String("totalSize"));
    if (!size.isDouble())
        throw Bad{QStringLiteral("\"totalSize\" is not a number")};
    const double d = size.toDouble();
    // The range is tested before the cast, because converting a double that does not fit an
    // integer is undefined in C++. 0 passes, so an empty stream may be announced.
    if (!(d >= 0) || d != std::floor(d) || d > double(limits::maxStreamBytes))
        throw Bad{QStringLiteral("\"totalSize\" is not a size up to %1 bytes").arg(limits::maxStreamBytes)};
    info.totalSize = qint64(d);
    return info;
}

struct WireReason {
    const char* name;
    DisconnectReason reason;
};
// Matched exactly, including case, by reasonFromWire; a name without an entry here becomes
// DisconnectReason::unknown.
constexpr WireReason kReasons[] = {
    {"client_initiated", DisconnectReason::clientInitiated},
    {"duplicate_identity", DisconnectReason::duplicateIdentity},
    {"server_shutdown", DisconnectReason::serverShutdown},
    {"participant_removed", DisconnectReason::participantRemoved},
    {"room_deleted", DisconnectReason::roomDeleted},
    {"join_failure", DisconnectReason::joinFailure},
};

// Each branch fills just the fields its type uses and the others keep their defaults, so read
// f.type before anything else. Keys that no branch asks for are ignored, which lets a sender add
// fields without breaking this parser.
SignalFrame parseObject(const QJsonObject& o)
{
    const QString type = text(o, "type", 64);
    SignalFrame f;
    if (type == QLatin1String("join")) {
        f.type = SignalFrame::Type::join;
        f.room = text(o, "room", kMaxName);
        f.participant = participantInfo(object(o, "participant"));
        const QJsonValue list = o.value(QLatin1String("participants"));
        if (!list.isArray())
            throw Bad{QStringLiteral("\"participants\" is not a list")};
        const QJsonArray a = list.toArray();
        // Checked before the loop, so an oversized list is refused without reading its entries.
        if (a.size() > kMaxParticipants)
            throw Bad{QStringLiteral("too many participants")};
        for (const QJsonValue& v : a) {
            if (!v.isObject())
                throw Bad{QStringLiteral("a participant is not an object")};
            f.participants.append(participantInfo(v.toObject()));
        }
        // The key's presence decides: a join without "media" leaves f.media unset, but "media":
        // null is refused by object().
        if (o.contains(QLatin1String("media")))
            f.media = mediaInfo(object(o, "media"));
    } else if (type == QLatin1String("track_published")) {
        f.type = SignalFrame::Type::trackPublished;
        f.identity = identityText(o, "identity");
        f.track = trackInfo(object(o, "track"));
    } else if (type == QLatin1String("track_unpublished") || type == QLatin1String("track_muted")) {
        f.type = type == QLatin1String("track_muted") ? SignalFrame::Type::trackMuted
                                                       : SignalFrame::Type::trackUnpublished;
        f.identity = identityText(o, "identity");
        f.track.sid = text(o, "sid", kMaxTrackText);
        if (f.type == SignalFrame::Type::trackMuted) {
            // flag() would accept a missing value and use its fallback; here the value is the
            // whole point of the frame, so it must be present.
            if (!o.value(QLatin1String("muted")).isBool())
                throw Bad{QStringLiteral("\"muted\" is not a boolean")};
            f.track.muted = o.value(QLatin1String("muted")).toBool();
        }
    } else if (type == QLatin1String("participant_joined") || type == QLatin1String("participant_updated")) {
        // Both types carry a full participant and differ only in f.type.
        f.type = type == QLatin1String("participant_joined") ? SignalFrame::Type::participantJoined
                                                              : SignalFrame::Type::participantUpdated;
        f.participant = participantInfo(object(o, "participant"));
    } else if (type == QLatin1String("participant_left")) {
        f.type = SignalFrame::Type::participantLeft;
        f.identity = identityText(o, "identity");
    } else if (type == QLatin1String("data")) {
        f.type = SignalFrame::Type::data;
        f.sender = sender(o);
        // A data frame that does not say is taken as reliable.
        f.reliable = flag(o, "reliable", true);
        f.bytes = base64(o, "payload", limits::maxPacketBytes);
    } else if (type == QLatin1String("stream_header")) {
        f.type = SignalFrame::Type::streamHeader;
        f.sender = sender(o);
        f.stream = streamHeader(o);
    } else if (type == QLatin1String("stream_chunk")) {
        f.type = SignalFrame::Type::streamChunk;
        f.sender = sender(o);
        // The id is not compared with earlier headers, as parsing has no memory of them, and an
        // empty one is not refused here as it is in a header.
        f.stream.id = text(o, "id", kMaxStreamId);
        f.bytes = base64(o, "data", limits::maxPacketBytes);
    } else if (type == QLatin1String("stream_end")) {
        f.type = SignalFrame::Type::streamEnd;
        f.sender = sender(o);
        f.stream.id = text(o, "id", kMaxStreamId);
        // A missing "error" and an empty one both give an empty f.error.
        f.error = text(o, "error", kMaxName, false);
    } else if (type == QLatin1String("leave")) {
        f.type = SignalFrame::Type::leave;
        // A leave frame without a reason, or with an unfamiliar one, is still accepted and yields
        // unknown, so the departure itself is not lost.
        f.reason = SignalFrame::reasonFromWire(text(o, "reason", 64, false));
        f.message = text(o, "message", kMaxName, false);
    } else {
        // An unfamiliar type is reported as a failure, not skipped; the caller of parse decides
        // what follows.
        throw Bad{QStringLiteral("unknown frame type")};
    }
    return f;
}

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QJsonArray identities(const QStringList& list)
{
    QJsonArray a;
    for (const auto& s : list)
        a.append(s);
    return a;
}

}  // namespace

// On failure the reason goes to *error, if given; on success *error is left untouched, so do not
// test it to learn the outcome.
std::optional<SignalFrame> SignalFrame::parse(const QByteArray& utf8, QString* error)
{
    const auto failed = [error](const QString& why) -> std::optional<SignalFrame> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Tested before the JSON parser runs, so an oversized frame costs no parsing. The limit counts
    // UTF-8 bytes.
    if (utf8.size() > limits::maxFrameBytes)
        return failed(QStringLiteral("frame larger than %1 bytes").arg(limits::maxFrameBytes));
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &pe);
    if (pe.error != QJsonParseError::NoError)
        return failed(QStringLiteral("not JSON: ") + pe.errorString());
    if (!doc.isObject())
        return failed(QStringLiteral("not a JSON object"));
    // The frame being filled is dropped when Bad is thrown, so no half-read one gets out.
    try {
        return parseObject(doc.object());
    } catch (const Bad& bad) {
        return failed(bad.why);
    }
}

DisconnectReason SignalFrame::reasonFromWire(const QString& name)
{
    for (const auto& r : kReasons) {
        if (name == QLatin1String(r.name))
            return r.reason;
    }
    return DisconnectReason::unknown;
}

// Base64 makes the payload a third larger, 3000 bytes becoming 4000 characters, which counts when
// choosing packet sizes against a frame limit.
QByteArray SignalFrame::dataFrame(const QByteArray& payload, bool reliable, const QStringList& destinations)
{
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("data")},
                  {QStringLiteral("reliable"), reliable},
                  {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())}};
    // An empty list leaves the key out instead of sending an empty array.
    if (!destinations.isEmpty())
        o.insert(QStringLiteral("destinations"), identities(destinations));
    return compact(o);
}

QByteArray SignalFrame::streamHeaderFrame(const ByteStreamInfo& info, const QStringList& destinations)
{
    QJsonObject attrs;
    for (auto it = info.attributes.begin(); it != info.attributes.end(); ++it)
        attrs.insert(it.key(), it.value());
    // totalSize goes out as a JSON number, hence the double; it is exact for sizes up to 2^53.
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("stream_header")},
                  {QStringLiteral("id"), info.id},
                  {QStringLiteral("topic"), info.topic},
                  {QStringLiteral("name"), info.name},
                  {QStringLiteral("mimeType"), info.mimeType},
                  {QStringLiteral("attributes"), attrs},
                  {QStringLiteral("totalSize"), double(info.totalSize)}};
    if (!destinations.isEmpty())
        o.insert(QStringLiteral("destinations"), identities(destinations));
    return compact(o);
}

// A chunk has no destinations and no position, just the id given in the header. Its bytes can be
// placed only by order of arrival, so chunks must be sent in sequence, after the header and before
// the end frame.
QByteArray SignalFrame::streamChunkFrame(const QString& id, const QByteArray& chunk)
{
    return compact(QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_chunk")},
                               {QStringLiteral("id"), id},
                               {QStringLiteral("data"), QString::fromLatin1(chunk.toBase64())}});
}

QByteArray SignalFrame::streamEndFrame(const QString& id)
{
    return compact(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_end")}, {QStringLiteral("id"), id}});
}

// Names neither an identity nor a feed, though parse demands both in an incoming track_published:
// the two directions differ, and this output would not pass parse.
QByteArray SignalFrame::trackPublishedFrame(const TrackInfo& track)
{
    const QJsonObject t{{QStringLiteral("sid"), track.sid},
                        {QStringLiteral("kind"), track.kind == TrackKind::video ? QStringLiteral("video")
                                                                                : QStringLiteral("audio")},
                        {QStringLiteral("source"), track.source == TrackSource::camera ? QStringLiteral("camera")
                                                                                       : QStringLiteral("microphone")},
                        {QStringLiteral("muted"), track.muted},
                        {QStringLiteral("mid"), track.mid}};
    return compact(QJsonObject{{QStringLiteral("type"), QStringLiteral("track_published")}, {QStringLiteral("track"), t}});
}

// As with the published frame, the sender's identity is left out, while the incoming form must
// have one.
QByteArray SignalFrame::trackUnpublishedFrame(const QString& sid)
{
    return compact(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("track_unpublished")}, {QStringLiteral("sid"), sid}});
}

QByteArray SignalFrame::trackMutedFrame(const QString& sid, bool muted)
{
    return compact(QJsonObject{{QStringLiteral("type"), QStringLiteral("track_muted")},
                               {QStringLiteral("sid"), sid},
                               {QStringLiteral("muted"), muted}});
}

QByteArray SignalFrame::leaveFrame() { return compact(QJsonObject{{QStringLiteral("type"), QStringLiteral("leave")}}); }

}  // namespace kv::room::sfu
