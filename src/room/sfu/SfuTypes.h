#pragma once

#include "core/i18n/EnumText.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace kv::room::sfu {

enum class ConnectionState { disconnected, connecting, connected, reconnecting };
enum class TrackKind { audio, video };
enum class TrackSource { unknown, microphone, camera };
enum class DisconnectReason {
    unknown,
    clientInitiated,
    duplicateIdentity,
    serverShutdown,
    participantRemoved,
    roomDeleted,
    joinFailure,
    reconnectAttemptsExceeded
};
enum class MediaDeviceKind { audioInput, audioOutput, videoInput };
enum class CameraFacing { user, environment };

// What the server and every client accept; both ends check, neither trusts the other.
namespace limits {
inline constexpr qsizetype maxPacketBytes = 64 * 1024;
inline constexpr qint64 maxStreamBytes = 4 * 1024 * 1024;
inline constexpr qsizetype streamChunkBytes = 16 * 1024;
// One signal frame on the wire: a full packet or chunk in base64 plus its keys fits easily.
inline constexpr qsizetype maxFrameBytes = 256 * 1024;
inline constexpr int maxOpenStreamsPerSender = 8;
}  // namespace limits

// How a room retries after its connection dropped: attempt 1 at once, then after
// firstDelay, doubling up to maxDelay; after the last failed attempt it gives up.
struct ReconnectPolicy {
    int attempts = 6;
    std::chrono::milliseconds firstDelay{300};
    std::chrono::milliseconds maxDelay{5000};

    [[nodiscard]] std::chrono::milliseconds delayBefore(int attempt) const;  // attempt counts from 0
};

struct RoomOptions {
    // Remote tracks are subscribed as soon as they are published.
    bool autoSubscribe = true;
    // Off: a camera track is received only once its publication is asked for.
    bool autoSubscribeCameras = true;
    ReconnectPolicy reconnect;
    // From opening the socket to the server's join answer.
    std::chrono::milliseconds joinTimeout{10000};
    // A socket that answers no ping for pingInterval + pingTimeout counts as dropped.
    std::chrono::milliseconds pingInterval{10000};
    std::chrono::milliseconds pingTimeout{10000};
};

// A published track as the signal server announces it: the media feed (the member's
// publisher on the media server) and the stream's mid inside it.
struct TrackInfo {
    QString sid;
    TrackKind kind = TrackKind::audio;
    TrackSource source = TrackSource::unknown;
    bool muted = false;
    qint64 feed = 0;
    QString mid;
};

// A participant as the server announces it.
struct ParticipantInfo {
    QString identity;
    QString name;
    QString metadata;
    QList<TrackInfo> tracks;
};

// Where this member's media goes: the media server, its room and PIN, and the feed id the
// signal server chose for this member.
struct MediaServerInfo {
    QString url;
    qint64 room = 0;
    QString pin;
    qint64 feed = 0;
};

// The server's answer to a join: the room's name, me, and who else is there.
struct JoinInfo {
    QString room;
    ParticipantInfo me;
    QList<ParticipantInfo> others;
};

// The header of a byte stream as the receiver sees it.
struct ByteStreamInfo {
    QString id;
    QString topic;
    QString name;
    QString mimeType;
    QMap<QString, QString> attributes;
    qint64 totalSize = 0;
};

struct ByteStreamOptions {
    QString topic;
    QString name;
    QString mimeType;
    QMap<QString, QString> attributes;
    // Empty: every other participant.
    QStringList destinationIdentities;
};

// The microphone's processing switches.
struct AudioCaptureOptions {
    std::optional<QString> deviceId;
    bool echoCancellation = true;
    bool noiseSuppression = true;
    bool autoGainControl = true;
    bool highPassFilter = true;
    bool typingNoiseDetection = true;
    bool voiceIsolation = true;
    bool stereo = false;
};

struct VideoParameters {
    int width = 640;
    int height = 360;
    int maxFramerate = 20;
    int maxBitrate = 450'000;
};

struct CameraCaptureOptions {
    std::optional<QString> deviceId;
    CameraFacing facing = CameraFacing::user;
    bool autoFocus = true;
    bool autoExposure = true;
    VideoParameters params;
    int maxFrameRate = 20;
};

struct VideoPublishOptions {
    int maxBitrate = 400'000;
    int maxFramerate = 20;
};

struct MediaDevice {
    QString deviceId;
    QString label;
    MediaDeviceKind kind = MediaDeviceKind::audioInput;

    friend bool operator==(const MediaDevice&, const MediaDevice&) = default;
};

}  // namespace kv::room::sfu

KV_ENUM_INFO(kv::room::sfu, ConnectionState, "disconnected", "connecting", "connected", "reconnecting");
KV_ENUM_INFO(kv::room::sfu, TrackKind, "audio", "video");
KV_ENUM_INFO(kv::room::sfu, TrackSource, "unknown", "microphone", "camera");
KV_ENUM_INFO(kv::room::sfu, DisconnectReason, "unknown", "clientInitiated", "duplicateIdentity", "serverShutdown",
             "participantRemoved", "roomDeleted", "joinFailure", "reconnectAttemptsExceeded");
KV_ENUM_INFO(kv::room::sfu, MediaDeviceKind, "audioinput", "audiooutput", "videoinput");
KV_ENUM_INFO(kv::room::sfu, CameraFacing, "user", "environment");
