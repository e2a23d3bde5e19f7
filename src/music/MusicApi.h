#pragma once

#include "music/MusicTrack.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::music {

// The room music endpoints under "/rooms/<id>/music", all with the bearer token. Failures are
// ApiError (texts as each call says), NetworkException or JsonDecodeError. A temporary will do.
class MusicApi final {
public:
    explicit MusicApi(core::ApiClient& api) : m_api(api) {}

    // GET ".../music": status 200 and a "tracks" list, else ApiError "music: <status>".
    QCoro::Task<QJsonArray> musicTracks(QString roomId);
    // The tracks above, each read with MusicTrack::fromJson (one bad element refuses them all).
    QCoro::Task<QList<MusicTrack>> playlist(QString roomId);
    // GET ".../music/allowed": status 200 and an object, else ApiError "music/allowed: <status>".
    QCoro::Task<QJsonObject> musicAllowed(QString roomId);
    // PUT ".../music/now-playing" {"trackId", "playing"}: 200, else the body's "error" or
    // "now-playing <status>".
    QCoro::Task<> setNowPlaying(QString roomId, bool playing, std::optional<QString> trackId);
    // DELETE ".../music/<trackId>": 200, else the body's "error" or "music delete <status>".
    QCoro::Task<> deleteMusic(QString roomId, QString trackId);
    // POST ".../music" {"dataUrl", "name", "durationSec"}: 201 gives the "track" object; else
    // the body's "error" or "music <status>". The body is read whatever the status.
    QCoro::Task<QJsonObject> uploadMusic(QString roomId, QString dataUrl, int durationSec, QString name);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::music
