/*
 * Serves playlists, uploads, the now-playing state and the song bytes from memory, starting from
 * JSON seeds read once in the constructor. Room calls are reduced to a call name by the route
 * handlers and pass through serve(), which records them, checks the bearer and then holds them,
 * gives a fixed answer or asks answer() for a real one. setHeld(false) later sends held calls down
 * the same last two steps. Song bytes take a separate path through serveSong(), which looks among
 * the uploads before the songs' folder. Each change through setNowPlaying() is also sent to the
 * room over the signal server.
 */
#include "RoomMusic.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomAdmin.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRegularExpression>

namespace kv::standin {

namespace {

// An unreadable file and malformed JSON look the same to the caller: an empty object, hence no
// playlists, types or rooms.
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

QJsonObject refusal(const char* code)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QLatin1String(code)}};
}

void write(QHttpServerResponder& resp, int status, const QJsonObject& body)
{
    resp.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(status));
}

// Read in both directions: extension to type when serving, type to extension when uploading. Keep
// the types distinct, since extensionOfMime() returns the first match in hash order. A format
// added here becomes both uploadable and servable.
const QHash<QString, QString>& mimeByExtension()
{
    static const QHash<QString, QString> m{{QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
                                          {QStringLiteral("m4a"), QStringLiteral("audio/mp4")},
                                          {QStringLiteral("aac"), QStringLiteral("audio/aac")},
                                          {QStringLiteral("ogg"), QStringLiteral("audio/ogg")}};
    return m;
}

// An exact, case-sensitive match: "audio/mpeg" gives "mp3", and an unlisted type gives an empty
// string, which upload() turns into 415.
QString extensionOfMime(const QString& mime)
{
    const auto& m = mimeByExtension();
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.value() == mime)
            return it.key();
    return {};
}

}  // namespace

QString RoomMusic::songsDir() { return QStringLiteral(KV_STANDIN_SONGS_DIR); }

RoomMusic::RoomMusic(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    const QString data = QStringLiteral(KV_STANDIN_DATA_DIR);
    const QJsonObject seed = readJson(data + QStringLiteral("/room/music.json"));
    for (const QJsonValue& t : seed.value(QLatin1String("allowedTypes")).toArray())
        m_allowedTypes << t.toString();
    const QJsonObject playlists = seed.value(QLatin1String("playlists")).toObject();
    for (auto it = playlists.begin(); it != playlists.end(); ++it) {
        QList<Song>& list = m_playlists[it.key()];
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            Song s{o.value(QLatin1String("id")).toString(), o.value(QLatin1String("file")).toString(), std::nullopt,
                   std::nullopt};
            // Name and duration stay unset when the seed lacks them or has another type, and
            // trackJson() then leaves the keys out instead of sending empty values.
            if (o.value(QLatin1String("name")).isString())
                s.name = o.value(QLatin1String("name")).toString();
            // toInt() yields 0 for a number that isn't whole, so a seeded 12.5 would be kept as 0.
            if (o.value(QLatin1String("duration_sec")).isDouble())
                s.durationSec = o.value(QLatin1String("duration_sec")).toInt();
            list.append(s);
        }
    }
    // The seeded songs started when the stand-in did.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Needs the playlists loaded above, because the url is built from the matching song's file. A
    // seeded track that isn't in its room's playlist is skipped, and nowPlaying() then gives null
    // for that room. The entries are inserted directly, so no message goes to any room during
    // construction.
    const QJsonObject playing = seed.value(QLatin1String("nowPlaying")).toObject();
    for (auto it = playing.begin(); it != playing.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        const QString trackId = o.value(QLatin1String("trackId")).toString();
        for (const Song& s : m_playlists.value(it.key()))
            if (s.id == trackId)
                m_nowPlaying.insert(it.key(), QJsonObject{{QStringLiteral("trackId"), trackId},
                                                          {QStringLiteral("url"), QStringLiteral("/media/music/") + s.file},
                                                          {QStringLiteral("playing"), o.value(QLatin1String("playing"))},
                                                          {QStringLiteral("startedAt"), double(now)}});
    }
    // The lobby file has numeric ids, while the routes hand over room ids as text, so 12 is stored
    // under "12".
    for (const QJsonValue& v : readJson(data + QStringLiteral("/lobby/rooms.json")).value(QLatin1String("rooms")).toArray()) {
        const QJsonObject o = v.toObject();
        m_roomTypes.insert(QString::number(o.value(QLatin1String("id")).toInteger()),
                           o.value(QLatin1String("room_type")).toString());
    }

    // A wrong method is answered before serve(), so it is neither recorded in requests() nor
    // announced by requestReceived().
    standIn.routes().add(QStringLiteral("/rooms/<arg>/music"),
                         [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                             const bool post = req.method() == QHttpServerRequest::Method::Post;
                             const bool get = req.method() == QHttpServerRequest::Method::Get;
                             if (!post && !get) {
                                 write(resp, 405, refusal("method"));
                                 return;
                             }
                             serve(post ? QStringLiteral("upload") : QStringLiteral("tracks"), args.at(0), {}, req,
                                   std::move(resp));
                         });
    // The last path part is either a fixed word or a track id, and the method tells which. DELETE
    // takes whatever stands there as a track id, even "allowed"; GET on a track id is 405.
    standIn.routes().add(QStringLiteral("/rooms/<arg>/music/<arg>"),
                         [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                             const QString& second = args.at(1);
                             const auto method = req.method();
                             if (second == QLatin1String("allowed") && method == QHttpServerRequest::Method::Get)
                                 serve(QStringLiteral("allowed"), args.at(0), {}, req, std::move(resp));
                             else if (second == QLatin1String("now-playing") && method == QHttpServerRequest::Method::Put)
                                 serve(QStringLiteral("now-playing"), args.at(0), {}, req, std::move(resp));
                             else if (method == QHttpServerRequest::Method::Delete)
                                 serve(QStringLiteral("delete"), args.at(0), second, req, std::move(resp));
                             else
                                 write(resp, 405, refusal("method"));
                         });
    // Doesn't go through serve(), so downloads are not counted in requests(), not held, and not
    // replaced by a raw answer.
    standIn.routes().add(QStringLiteral("/media/music/<arg>"),
                         [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                             if (m_standIn.swallow(resp))
                                 return;
                             if (req.method() != QHttpServerRequest::Method::Get) {
                                 write(resp, 405, refusal("method"));
                                 return;
                             }
                             serveSong(args.at(0), req.value("Range"), std::move(resp));
                         });
}

RoomMusic::~RoomMusic() = default;

RoomMusic& RoomMusic::of(StandIn& standIn)
{
    // Relies on the constructor having made this object a direct child of the StandIn; there must
    // be one before the first call.
    return *standIn.findChild<RoomMusic*>(QString(), Qt::FindDirectChildrenOnly);
}

// The trailing slash goes because the paths appended to this begin with one.
QString RoomMusic::base() const { return m_standIn.baseUrl().toString(QUrl::StripTrailingSlash); }

QString RoomMusic::roomType(const QString& roomId) const { return m_roomTypes.value(roomId); }

// Counts calls as they arrived, including those refused with 401, still held or given a raw
// answer.
int RoomMusic::count(const QString& call) const
{
    int n = 0;
    for (const Request& r : m_requests)
        n += r.call == call ? 1 : 0;
    return n;
}

// Answers with the whole song, one byte range of it, 416 for a range outside it, or 404. The
// extension alone decides the content type.
void RoomMusic::serveSong(const QString& file, const QByteArray& range, QHttpServerResponder&& resp)
{
    const QString extension = file.section(QLatin1Char('.'), -1).toLower();
    const QString mime = mimeByExtension().value(extension);
    // Only the plain file names of this server's songs: nothing outside the songs' folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+\\.[a-z0-9]+$"));
    // The name must have exactly one dot and a lower-case extension: "song-1.mp3" passes, while
    // "a.b.mp3" and "song.MP3" are 404 although their extension is known.
    if (mime.isEmpty() || !plainName.match(file).hasMatch()) {
        resp.write(QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    // Empty bytes stand for "not found" in both lookups. That works for uploads because upload()
    // refuses empty content; an empty file in the folder is a 404.
    QByteArray bytes = m_uploaded.value(file);
    if (bytes.isEmpty()) {
        QFile f(songsDir() + QLatin1Char('/') + file);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    if (bytes.isEmpty()) {
        resp.write(QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    const QByteArray type = mime.toLatin1();
    const QByteArray total = QByteArray::number(bytes.size());
    // Byte ranges, as a media host serves them: players seek and read a stream's end this way.
    static const QRegularExpression rangeForm(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    // Accepts "bytes=0-99", "bytes=100-" and "bytes=-500". Other forms, including "bytes=-" and
    // lists such as "bytes=0-1,5-6", are ignored, and the whole song goes out with 200.
    const QRegularExpressionMatch m = rangeForm.match(QString::fromLatin1(range.trimmed()));
    if (range.isEmpty() || !m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0)) {
        resp.write(bytes, {{"Content-Type", type}, {"Accept-Ranges", "bytes"}}, QHttpServerResponder::StatusCode::Ok);
        return;
    }
    const qint64 size = bytes.size();
    qint64 first = 0, last = size - 1;
    // Without a first number the second one counts bytes from the end: for 1000 bytes,
    // "bytes=-200" gives 800 to 999, and "bytes=-5000" is clamped to start at 0.
    if (m.capturedLength(1) == 0) {
        first = std::max<qint64>(0, size - m.captured(2).toLongLong());
    } else {
        first = m.captured(1).toLongLong();
        if (m.capturedLength(2) > 0)
            last = std::min(last, m.captured(2).toLongLong());
    }
    // For 1000 bytes, "bytes=1000-", "bytes=-0" and "bytes=5-2" all land here. The answer names
    // the full size so the client can ask again within it.
    if (first >= size || first > last) {
        resp.write(QByteArray(), {{"Content-Range", "bytes */" + total}},
                   QHttpServerResponder::StatusCode::RequestRangeNotSatisfiable);
        return;
    }
    // Both ends are inclusive, hence the + 1 in the slice: "bytes=0-99" of 1000 bytes sends 100
    // bytes labelled "bytes 0-99/1000".
    const QByteArray contentRange = "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' + total;
    resp.write(bytes.mid(first, last - first + 1),
               {{"Content-Type", type}, {"Accept-Ranges", "bytes"}, {"Content-Range", contentRange}},
               QHttpServerResponder::StatusCode::PartialContent);
}

// The order of the steps matters: a swallowed call leaves no record, a recorded one may still be
// refused, and neither holding nor a raw answer bypasses the bearer check.
void RoomMusic::serve(const QString& call, const QString& roomId, const QString& trackId, const QHttpServerRequest& req,
                      QHttpServerResponder&& resp)
{
    if (m_standIn.swallow(resp))
        return;
    m_requests.append(Request{call, roomId, req.body()});
    // Emitted before the call is judged, so a directly connected slot that sets a hold or a raw
    // answer already affects this very request.
    Q_EMIT requestReceived(call);
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    if (!user) {
        write(resp, 401, refusal("unauthorized"));
        return;
    }
    // The request is only a reference for the length of this handler, so the user and body are
    // copied and the responder, which can't be copied, is moved to the heap. Raw answers aren't
    // looked up until release.
    if (m_holding) {
        m_held.push_back(Held{call, roomId, trackId, *user, req.body(),
                              std::make_unique<QHttpServerResponder>(std::move(resp))});
        return;
    }
    if (auto raw = m_raw.constFind(call); raw != m_raw.constEnd()) {
        resp.write(raw->body, "application/json", QHttpServerResponder::StatusCode(raw->status));
        return;
    }
    const Reply r = answer(call, roomId, trackId, *user, req.body());
    write(resp, r.status, r.body);
}

void RoomMusic::setHeld(bool held)
{
    m_holding = held;
    if (held)
        return;
    // Taken out of the member first, so heldCount() is already 0 while the answers are written.
    std::vector<Held> waiting = std::move(m_held);
    m_held.clear();
    // Answers in order of arrival, each seeing the changes of those before it. With three songs in
    // a room and two valid uploads held, the first gets 201 and the second 409. Permissions are
    // judged now as well, while the user is the one found on arrival.
    for (Held& h : waiting) {
        if (auto raw = m_raw.constFind(h.call); raw != m_raw.constEnd()) {
            h.responder->write(raw->body, "application/json", QHttpServerResponder::StatusCode(raw->status));
            continue;
        }
        const Reply r = answer(h.call, h.roomId, h.trackId, h.user, h.body);
        write(*h.responder, r.status, r.body);
    }
}

void RoomMusic::setRawAnswer(const QString& call, int status, QByteArray body)
{
    // Stays in force for each later call of that name until replaced or cleared; it isn't used up
    // by one answer.
    m_raw.insert(call, Raw{status, std::move(body)});
}

// Produces the real answer for live and released calls alike. The two reads come before the
// permission check, so they need no right beyond the bearer. Whatever isn't matched by name falls
// through to the delete at the end.
RoomMusic::Reply RoomMusic::answer(const QString& call, const QString& roomId, const QString& trackId,
                                   const QString& user, const QByteArray& body)
{
    if (call == QLatin1String("tracks")) {
        return {200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("tracks"), tracks(roomId)}}};
    }
    if (call == QLatin1String("allowed")) {
        const bool allowed = m_allowedTypes.contains(roomType(roomId));
        return {200, QJsonObject{{QStringLiteral("allowed"), allowed},
                                 {QStringLiteral("allowedTypes"), QJsonArray::fromStringList(m_allowedTypes)}}};
    }
    // Every change is the member's own right, checked here.
    if (!RoomAdmin::of(m_standIn).allows(roomId, user, QStringLiteral("room.music")))
        return {403, refusal("forbidden")};
    if (call == QLatin1String("upload"))
        return upload(roomId, body);
    if (call == QLatin1String("now-playing"))
        return putNowPlaying(roomId, body);
    // delete
    QList<Song>& list = m_playlists[roomId];
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == trackId) {
            // Removed while the list entry still exists, since the file name is read from it. For
            // a seeded song this does nothing: its file stays in the folder and can still be
            // served.
            m_uploaded.remove(list.at(i).file);
            list.removeAt(i);
            return {200, QJsonObject{{QStringLiteral("ok"), true}}};
        }
    return {404, refusal("not_found")};
}

// Nothing is stored until every check has passed, so a refused upload leaves the playlist, the
// bytes and the song counter as they were. The first failing check picks the code: a full room
// answers "quota_reached" even when the body is malformed.
RoomMusic::Reply RoomMusic::upload(const QString& roomId, const QByteArray& body)
{
    if (!m_allowedTypes.contains(roomType(roomId)))
        return {403, refusal("music_not_allowed_here")};
    QList<Song>& list = m_playlists[roomId];
    if (list.size() >= kQuota)
        return {409, refusal("quota_reached")};
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QString dataUrl = o.value(QLatin1String("dataUrl")).toString();
    // The type may not carry parameters or capitals: "data:audio/ogg;codecs=opus;base64,..." fails
    // here as "bad_data_url", not as an unsupported type.
    static const QRegularExpression form(QStringLiteral("^data:([a-z0-9/+.-]+);base64,(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(dataUrl);
    if (!m.hasMatch())
        return {400, refusal("bad_data_url")};
    const QString extension = extensionOfMime(m.captured(1));
    if (extension.isEmpty())
        return {415, refusal("unsupported_type")};
    // Measured on the text first: a body far over the limit is not decoded at all.
    if (m.capturedLength(2) > (kMaxBytes / 3 + 1) * 4)
        return {413, refusal("too_large")};
    // Decoding is strict: a character outside the base64 alphabet fails the upload instead of
    // being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(m.captured(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {400, refusal("bad_data_url")};
    // The text check above rounds up, so the exact limit is tested here. 15728640 bytes encode to
    // 20971520 characters, but up to 20971524 are let through, which can hold 15728643 bytes.
    if (decoded.decoded.size() > kMaxBytes)
        return {413, refusal("too_large")};
    const QJsonValue seconds = o.value(QLatin1String("durationSec"));
    // Only whole seconds from 0 up pass. toInt() gives 0 for 12.5 and for numbers beyond int, so
    // the comparison fails and both are "bad_duration"; 360 is accepted and 361 is "too_long".
    if (!seconds.isDouble() || seconds.toDouble() < 0 || seconds.toDouble() != double(seconds.toInt()))
        return {400, refusal("bad_duration")};
    if (seconds.toInt() > kMaxSeconds)
        return {400, refusal("too_long")};
    // A missing, non-text or blank name isn't an error; the song is then kept without one.
    QString name = o.value(QLatin1String("name")).toString().trimmed().left(120);
    // One counter serves all rooms and never goes back, so ids and the file names made from them
    // don't collide among uploads, even after a delete. The first MP3 upload becomes "song-1" with
    // the file "song-1.mp3".
    Song s{QStringLiteral("song-%1").arg(m_nextSong++), {}, std::nullopt, seconds.toInt()};
    s.file = s.id + QLatin1Char('.') + extension;
    if (!name.isEmpty())
        s.name = name;
    m_uploaded.insert(s.file, decoded.decoded);
    list.append(s);
    return {201, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("track"), trackJson(s)}}};
}

RoomMusic::Reply RoomMusic::putNowPlaying(const QString& roomId, const QByteArray& body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QJsonValue trackId = o.value(QLatin1String("trackId"));
    const QJsonValue playing = o.value(QLatin1String("playing"));
    // A null track id is valid and means no track, but a missing one is undefined, not null, and
    // gets 400. "playing" must be a real boolean.
    if (!(trackId.isString() || trackId.isNull()) || !playing.isBool())
        return {400, refusal("bad_request")};
    // Checked here because setNowPlaying() itself accepts an unknown id and would store it with a
    // null url.
    if (trackId.isString()) {
        bool known = false;
        for (const Song& s : m_playlists.value(roomId))
            known = known || s.id == trackId.toString();
        if (!known)
            return {404, refusal("not_found")};
    }
    setNowPlaying(roomId, trackId.isString() ? std::optional<QString>(trackId.toString()) : std::nullopt, playing.toBool(),
                  QDateTime::currentMSecsSinceEpoch());
    return {200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("nowPlaying"), nowPlaying(roomId)}}};
}

// Replaces the room's whole entry, start time included, so a pause sent by PUT also gets a new
// "startedAt".
void RoomMusic::setNowPlaying(const QString& roomId, const std::optional<QString>& trackId, bool playing,
                              qint64 startedAt)
{
    QJsonValue url = QJsonValue::Null;
    if (trackId)
        for (const Song& s : m_playlists.value(roomId))
            if (s.id == *trackId)
                url = QStringLiteral("/media/music/") + s.file;
    m_nowPlaying.insert(roomId, QJsonObject{{QStringLiteral("trackId"), trackId ? QJsonValue(*trackId) : QJsonValue::Null},
                                            {QStringLiteral("url"), url},
                                            {QStringLiteral("playing"), playing},
                                            {QStringLiteral("startedAt"), double(startedAt)}});
    // Built after the insert and through nowPlaying(), so the room receives the new state with the
    // full url, exactly as the PUT's answer shows it.
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("system")},
                              {QStringLiteral("music"), nowPlaying(roomId)}};
    m_standIn.signalServer().sendServerData(roomId, QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QJsonValue RoomMusic::nowPlaying(const QString& roomId) const
{
    auto it = m_nowPlaying.constFind(roomId);
    if (it == m_nowPlaying.constEnd())
        return QJsonValue::Null;
    // Works on a copy: the stored url stays relative, and the base is put in front at each read.
    // Storing the result back would add it twice.
    QJsonObject o = *it;
    if (o.value(QLatin1String("url")).isString())
        o.insert(QStringLiteral("url"), base() + o.value(QLatin1String("url")).toString());
    return o;
}

// The length goes out as "duration_sec", although uploads send it as "durationSec".
QJsonObject RoomMusic::trackJson(const Song& s) const
{
    QJsonObject o{{QStringLiteral("id"), s.id}, {QStringLiteral("url"), base() + QStringLiteral("/media/music/") + s.file}};
    if (s.name)
        o.insert(QStringLiteral("name"), *s.name);
    if (s.durationSec)
        o.insert(QStringLiteral("duration_sec"), *s.durationSec);
    return o;
}

QJsonArray RoomMusic::tracks(const QString& roomId) const
{
    QJsonArray out;
    // Reads with value(), which yields an empty list for an unknown room without creating one.
    // Songs come in playlist order, new uploads last.
    for (const Song& s : m_playlists.value(roomId))
        out.append(trackJson(s));
    return out;
}

}  // namespace kv::standin
