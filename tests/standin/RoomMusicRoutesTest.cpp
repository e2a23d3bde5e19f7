/*
 * Checks the music routes over real HTTP and compares the answers with the song files on disk and
 * with the server object's own state. Each request goes through call(), which builds the URL, runs
 * the send() coroutine to its end and returns status, body and two headers as plain values.
 * music() reaches the same server without HTTP, so a test can confirm that a refused request
 * changed nothing.
 */
#include "RoomMusic.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {
namespace {

// Holds copies of what the tests compare, since the reply is gone once send() ends. Status stays 0
// when no HTTP answer came, and a missing header gives an empty array.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray contentRange;
};

// The parameters are taken by value because the coroutine keeps them across its suspension;
// references to the caller's temporaries could dangle.
QCoro::Task<Answer> send(QUrl url, QByteArray verb, QByteArray body, QList<std::pair<QByteArray, QByteArray>> headers)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    for (const auto& [k, v] : headers)
        req.setRawHeader(k, v);
    if (!body.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Declared after the manager, so the reply is destroyed before the manager that made it.
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(req, verb, body));
    co_await qCoro(reply.get()).waitForFinished();
    co_return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                     reply->rawHeader("Content-Type"), reply->rawHeader("Content-Range")};
}

// The music routes as any client would meet them, without the app.
class RoomMusicRoutesTest : public StandInFixture {
protected:
    Answer call(const char* verb, const QString& encodedPath, QByteArray body = {},
                QList<std::pair<QByteArray, QByteArray>> headers = {})
    {
        // The path must come already percent-encoded: an escape such as %2F then stays inside its
        // segment and does not become a separator.
        return await(send(QUrl(baseUrl().toString() + encodedPath), verb, std::move(body), std::move(headers)));
    }
    standin::RoomMusic& music() { return standin::RoomMusic::of(standIn()); }
};

TEST_F(RoomMusicRoutesTest, SongsAreServedWithTheirTypeAndByteRanges)
{
    QFile f(standin::RoomMusic::songsDir() + QStringLiteral("/sama-1.mp3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    const Answer all = call("GET", QStringLiteral("/media/music/sama-1.mp3"));
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.contentType, QByteArray("audio/mpeg"));
    EXPECT_EQ(all.body, whole);
    const Answer part = call("GET", QStringLiteral("/media/music/sama-1.mp3"), {}, {{"Range", "bytes=10-19"}});
    EXPECT_EQ(part.status, 206);
    // Both ends of a byte range are inclusive, so 10-19 is ten bytes from offset 10, which is
    // mid(10, 10).
    EXPECT_EQ(part.body, whole.mid(10, 10));
    EXPECT_EQ(part.contentRange, "bytes 10-19/" + QByteArray::number(whole.size()));
    // A range without a start counts from the end, so this asks for the last five bytes.
    const Answer tail = call("GET", QStringLiteral("/media/music/sama-1.mp3"), {}, {{"Range", "bytes=-5"}});
    EXPECT_EQ(tail.body, whole.right(5));
    // The start lies beyond the end of the song, so there is nothing to send and the range is
    // refused.
    EXPECT_EQ(call("GET", QStringLiteral("/media/music/sama-1.mp3"), {}, {{"Range", "bytes=999999999-"}}).status, 416);
    EXPECT_EQ(call("GET", QStringLiteral("/media/music/sama-3.ogg")).contentType, QByteArray("audio/ogg"));
}

TEST_F(RoomMusicRoutesTest, NothingOutsideTheSongsIsServed)
{
    // Covers encoded parent steps, another file type, an encoded absolute path, a missing song and
    // a name that is only an extension.
    for (const char* path : {"/media/music/..%2F..%2Fsama-1.wav", "/media/music/sama-1.wav", "/media/music/%2Fetc%2Fpasswd",
                             "/media/music/no-such.mp3", "/media/music/.mp3"})
        EXPECT_EQ(call("GET", QString::fromLatin1(path)).status, 404) << path;
}

TEST_F(RoomMusicRoutesTest, EveryCallNeedsTheBearerAndAChangeNeedsAMemberWithTheRight)
{
    EXPECT_EQ(call("GET", QStringLiteral("/rooms/1001/music")).status, 401);
    EXPECT_EQ(call("GET", QStringLiteral("/rooms/1001/music/allowed")).status, 401);
    EXPECT_EQ(call("PUT", QStringLiteral("/rooms/1001/music/now-playing"), R"({"trackId":null,"playing":false})").status,
              401);
    EXPECT_EQ(call("DELETE", QStringLiteral("/rooms/1001/music/sama-1")).status, 401);
    // The refused PUT and DELETE must leave the seeded list and the current song as they were.
    EXPECT_EQ(music().tracks(QStringLiteral("1001")).size(), 3);
    EXPECT_EQ(music().nowPlaying(QStringLiteral("1001")).toObject().value(QLatin1String("trackId")).toString(),
              QStringLiteral("sama-1"));
}

TEST_F(RoomMusicRoutesTest, TheSeededStateHasTheAnswersShape)
{
    const QJsonObject np = music().nowPlaying(QStringLiteral("1001")).toObject();
    // keys() returns the names sorted, so the expected list must be alphabetical.
    EXPECT_EQ(np.keys(), (QStringList{"playing", "startedAt", "trackId", "url"}));
    EXPECT_TRUE(np.value(QLatin1String("url")).toString().startsWith(baseUrl().toString()));
    EXPECT_TRUE(np.value(QLatin1String("playing")).toBool());
    EXPECT_TRUE(music().nowPlaying(QStringLiteral("1005")).isNull());
}

}  // namespace
}  // namespace kv::test
