// The room logins on the raw wire: the room id is one encoded path segment, and the stand-in
// routes on the path as it arrived, decoding the segment only after matching.
#include "RoomEntryEndpoints.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace kv::test {

namespace {

QCoro::Task<int> post(QUrl url, QByteArray body)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(nam.post(req, body));
    co_await qCoro(reply.get()).waitForFinished();
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

struct RouteCase {
    const char* name;
    const char* encodedPath;  // as it goes on the wire
    const char* route;        // the endpoint it must reach
    const char16_t* roomId;   // the id that endpoint sees
};

class RoomEntryRoutes : public StandInFixture, public ::testing::WithParamInterface<RouteCase> {
protected:
    standin::RoomEntryEndpoints& entry() { return standin::RoomEntryEndpoints::of(standIn()); }
    int send(const char* encodedPath)
    {
        const QUrl url = QUrl::fromEncoded(baseUrl().toEncoded() + encodedPath, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid());
        const QByteArray body = R"({"name":"Nobody","password":"x","deviceId":"d","fingerprint":"f"})";
        return await(post(url, body));
    }
};

}  // namespace

TEST_P(RoomEntryRoutes, TheEncodedIdReachesItsOwnLogin)
{
    const RouteCase& c = GetParam();
    const int status = send(c.encodedPath);
    EXPECT_NE(status, 404);
    ASSERT_EQ(entry().requests().size(), 1);
    EXPECT_EQ(entry().requests().at(0).path, QString::fromLatin1(c.route));
    EXPECT_EQ(entry().requests().at(0).roomId, QString::fromUtf16(c.roomId));
}

INSTANTIATE_TEST_SUITE_P(
    Ids, RoomEntryRoutes,
    ::testing::Values(RouteCase{"Slash", "/rooms/club%2F7/moderator/login", "/rooms/<id>/moderator/login", u"club/7"},
                      RouteCase{"Traversal", "/rooms/1001%2F..%2F..%2Froyal/master/login", "/rooms/<id>/master/login",
                                u"1001/../../royal"},
                      RouteCase{"Query", "/rooms/a%3Fx%3D1%23f/orange/login", "/rooms/<id>/orange/login", u"a?x=1#f"},
                      RouteCase{"Percent", "/rooms/50%25/orange/login", "/rooms/<id>/orange/login", u"50%"},
                      RouteCase{"Arabic", "/rooms/%D8%BA%D8%B1%D9%81%D8%A9/moderator/login",
                                "/rooms/<id>/moderator/login", u"غرفة"}),
    [](const auto& info) { return std::string(info.param.name); });

// A path that names no endpoint as it stands reaches none, whatever its decoded form would.
TEST_F(RoomEntryRoutes, ARawSlashInTheIdReachesNoLogin)
{
    EXPECT_EQ(send("/rooms/club/7/moderator/login"), 404);
    EXPECT_EQ(send("/rooms/x%2Fmoderator%2Flogin"), 404);
    EXPECT_EQ(send("/royal%2Flogin"), 404);
    EXPECT_TRUE(entry().requests().isEmpty());
}

}  // namespace kv::test
