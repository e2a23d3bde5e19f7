#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// The rooms' music as the server keeps it: per room a playlist (seeded from
// data/room/music.json with songs made at build time, at most four) and the now-playing state.
//   GET    "/rooms/<id>/music"             {"tracks": [{"id", "url", "name", "duration_sec"}]}
//   POST   "/rooms/<id>/music"             {"dataUrl", "name", "durationSec"}: 201 {"ok", "track"}
//   DELETE "/rooms/<id>/music/<trackId>"   200 {"ok": true}
//   GET    "/rooms/<id>/music/allowed"     {"allowed", "allowedTypes"} by the room's type
//   PUT    "/rooms/<id>/music/now-playing" {"trackId", "playing"}: stores {"trackId", "url",
//          "playing", "startedAt": now} and tells the room {"type": "system", "music": ...}
//   GET    "/media/music/<file>"           the song's bytes with their content type
// Every call needs the bearer; changes need a staff role or "room.music" of the member's entry
// ("forbidden"); refusals are {"ok": false, "error": code}.
class RoomMusic final : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuota = 4;
    static constexpr qint64 kMaxBytes = 15LL * 1024 * 1024;
    static constexpr int kMaxSeconds = 360;

    explicit RoomMusic(StandIn& standIn);
    ~RoomMusic() override;

    [[nodiscard]] static RoomMusic& of(StandIn& standIn);

    // The state the join and rejoin answers carry: an object, or null when nothing was set.
    [[nodiscard]] QJsonValue nowPlaying(const QString& roomId) const;
    // Sets it as a manager's PUT would (and tells the room), with a given start time.
    void setNowPlaying(const QString& roomId, const std::optional<QString>& trackId, bool playing, qint64 startedAt);
    [[nodiscard]] QJsonArray tracks(const QString& roomId) const;
    // Where the build put the seeded songs.
    [[nodiscard]] static QString songsDir();

    // ---- switches ----
    // A fixed answer for one call ("tracks", "upload", "delete", "allowed", "now-playing").
    void setRawAnswer(const QString& call, int status, QByteArray body);
    void clearRawAnswers() { m_raw.clear(); }
    // While held, the calls are left unanswered; releasing answers them as they stand then.
    void setHeld(bool held);
    [[nodiscard]] int heldCount() const { return int(m_held.size()); }
    void setAllowedTypes(QStringList types) { m_allowedTypes = std::move(types); }

    // ---- what tests read ----
    struct Request {
        QString call;
        QString roomId;
        QByteArray body;
    };
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }
    [[nodiscard]] int count(const QString& call) const;

Q_SIGNALS:
    void requestReceived(const QString& call);

private:
    struct Song {
        QString id;
        QString file;
        std::optional<QString> name;
        std::optional<int> durationSec;
    };
    struct Reply {
        int status = 200;
        QJsonObject body;
    };
    void serve(const QString& call, const QString& roomId, const QString& trackId, const QHttpServerRequest& req,
               QHttpServerResponder&& resp);
    void serveSong(const QString& file, const QByteArray& range, QHttpServerResponder&& resp);
    Reply answer(const QString& call, const QString& roomId, const QString& trackId, const QString& user,
                 const QByteArray& body);
    Reply upload(const QString& roomId, const QByteArray& body);
    Reply putNowPlaying(const QString& roomId, const QByteArray& body);
    [[nodiscard]] QJsonObject trackJson(const Song& song) const;
    [[nodiscard]] QString roomType(const QString& roomId) const;
    [[nodiscard]] QString base() const;

    StandIn& m_standIn;
    QStringList m_allowedTypes;
    QHash<QString, QList<Song>> m_playlists;
    QHash<QString, QJsonObject> m_nowPlaying;  // "url" kept relative to the stand-in
    QHash<QString, QString> m_roomTypes;
    QHash<QString, QByteArray> m_uploaded;     // file name to bytes
    int m_nextSong = 1;
    struct Raw {
        int status;
        QByteArray body;
    };
    QHash<QString, Raw> m_raw;
    bool m_holding = false;
    struct Held {
        QString call, roomId, trackId, user;
        QByteArray body;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    std::vector<Held> m_held;
    QList<Request> m_requests;
};

}  // namespace kv::standin
