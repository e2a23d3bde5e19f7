#include "LobbyEndpoints.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace kv::test {

namespace {
// Status stays 0 when no HTTP response came back, and json() gives an empty object for a body that
// is not a JSON object. A failed request therefore shows up in the checks instead of crashing.
struct Reply {
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// The URL is taken by value because a coroutine keeps its parameters across suspension, where a
// reference to a caller's temporary could dangle. The reply is declared after the manager and so
// is destroyed before it.
QCoro::Task<Reply> fetch(QUrl url)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    std::unique_ptr<QNetworkReply> reply(nam.get(req));
    // Suspends instead of blocking, which leaves the event loop free to run while the answer is on
    // its way.
    co_await qCoro(reply.get()).waitForFinished();
    co_return Reply{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

class LobbyEndpointsTest : public StandInFixture {
protected:
    standin::LobbyEndpoints& lobby() { return standin::LobbyEndpoints::of(standIn()); }
    Reply get(const QString& path, const QUrlQuery& query = {})
    {
        QUrl url = baseUrl();
        url.setPath(path);
        url.setQuery(query);
        return await(fetch(url));
    }
};

// The value must already be percent-encoded. QUrlQuery keeps "%26" and "+" as they are, which lets
// a test decide exactly what goes over the wire.
QUrlQuery queryOf(const QString& key, const QString& encodedValue)
{
    QUrlQuery q;
    q.addQueryItem(key, encodedValue);
    return q;
}
}  // namespace

TEST_F(LobbyEndpointsTest, CountriesCarryFiguresAndFlagsServedByTheStandInItself)
{
    const Reply r = get(QStringLiteral("/countries"));
    ASSERT_EQ(r.status, 200);
    const QJsonArray countries = r.json().value(QStringLiteral("countries")).toArray();
    ASSERT_GE(countries.size(), 12);
    int pictures = 0;
    int emoji = 0;
    for (const QJsonValue& v : countries) {
        const QJsonObject c = v.toObject();
        EXPECT_FALSE(c.value(QStringLiteral("name")).toString().isEmpty());
        EXPECT_TRUE(c.value(QStringLiteral("rooms_count")).isDouble());
        EXPECT_TRUE(c.value(QStringLiteral("users_count")).isDouble());
        const QString flag = c.value(QStringLiteral("flag")).toString();
        // A flag is either a web address or the emoji text itself; the two kinds are counted
        // apart.
        if (!flag.startsWith(QLatin1String("http"))) {
            ++emoji;
            continue;
        }
        ++pictures;
        const QUrl flagUrl(flag);
        EXPECT_EQ(flagUrl.host(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(flagUrl.port(), standIn().port());
        // One download is enough to show that the addresses lead to a decodable image.
        if (pictures == 1) {
            const Reply png = await(fetch(flagUrl));
            ASSERT_EQ(png.status, 200);
            EXPECT_FALSE(QImage::fromData(png.body).isNull());
        }
    }
    EXPECT_GT(pictures, 10);
    EXPECT_GE(emoji, 1);
}

TEST_F(LobbyEndpointsTest, SeedHasHundredsOfRoomsOfEveryType)
{
    QSet<QString> types;
    // Reads the seed directly, without a request, as only its variety and size matter here.
    for (const QJsonValue& v : lobby().rooms())
        types.insert(v.toObject().value(QStringLiteral("room_type")).toString());
    EXPECT_GE(lobby().rooms().size(), 300);
    for (const char* t : {"bronze", "silver", "royal"})
        EXPECT_TRUE(types.contains(QLatin1String(t))) << t;
}

TEST_F(LobbyEndpointsTest, RoomsOfACountryAndAnIdThatTriesToAddAParameter)
{
    const Reply r = get(QStringLiteral("/rooms"), queryOf(QStringLiteral("countryId"), QStringLiteral("1")));
    ASSERT_EQ(r.status, 200);
    const QJsonArray rooms = r.json().value(QStringLiteral("rooms")).toArray();
    ASSERT_FALSE(rooms.isEmpty());
    // The country is known from the query and is not repeated in the rooms of the answer.
    EXPECT_FALSE(rooms.first().toObject().contains(QStringLiteral("country_id")));

    // "1&admin=1" percent-encoded is one value: no such country, and no "admin" item.
    const Reply odd = get(QStringLiteral("/rooms"), queryOf(QStringLiteral("countryId"), QStringLiteral("1%26admin%3D1")));
    EXPECT_EQ(odd.json().value(QStringLiteral("rooms")).toArray().size(), 0);
    const standin::LobbyRequest& last = lobby().requests().last();
    // The value was split from its neighbours before decoding, so the "&" inside it did not start
    // a second parameter.
    EXPECT_EQ(last.value(QStringLiteral("countryId")), QStringLiteral("1&admin=1"));
    EXPECT_FALSE(last.value(QStringLiteral("admin")).has_value());
}

TEST_F(LobbyEndpointsTest, CountsOnlyForKnownIds)
{
    const QJsonObject first = lobby().rooms().first().toObject();
    // The seed holds the id as a number, but JSON object keys are strings, so it is converted for
    // both the query and the comparison.
    const QString id = QString::number(first.value(QStringLiteral("id")).toInteger());
    const Reply r = get(QStringLiteral("/rooms/counts"), queryOf(QStringLiteral("ids"), id + QStringLiteral(",nope")));
    const QJsonObject counts = r.json().value(QStringLiteral("counts")).toObject();
    // Comparing the full key list shows that "nope" is left out and not reported with a count of
    // 0.
    EXPECT_EQ(counts.keys(), QStringList{id});
    EXPECT_EQ(counts.value(id), first.value(QStringLiteral("active_count")));
}

TEST_F(LobbyEndpointsTest, SearchDecodesPlusAsBlankAndArabicText)
{
    const QString word = QStringLiteral("سهرة الأحباب");
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(word));
    // toPercentEncoding() writes the blank as "%20"; the form style "+" is put in its place to
    // test that the server decodes it too.
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    const Reply r = get(QStringLiteral("/rooms/search"), queryOf(QStringLiteral("q"), encoded));
    ASSERT_EQ(r.status, 200);
    const QJsonArray rooms = r.json().value(QStringLiteral("rooms")).toArray();
    ASSERT_FALSE(rooms.isEmpty());
    for (const QJsonValue& v : rooms)
        EXPECT_TRUE(v.toObject().value(QStringLiteral("name")).toString().contains(word));
    // The log holds the decoded text, so the "+" has become a blank again.
    EXPECT_EQ(lobby().requests().last().value(QStringLiteral("q")), word);
}

TEST_F(LobbyEndpointsTest, FailureAndDelaySwitches)
{
    lobby().setFailStatus(503);
    EXPECT_EQ(get(QStringLiteral("/countries")).status, 503);
    EXPECT_EQ(get(QStringLiteral("/ratings/summary")).status, 503);
    // 0 turns the general failure off. The next switch covers a single path, which is why
    // /countries answers 200 below.
    lobby().setFailStatus(0);
    lobby().setFailStatusFor(QStringLiteral("/rooms/search"), 500);
    EXPECT_EQ(get(QStringLiteral("/rooms/search"), queryOf(QStringLiteral("q"), QStringLiteral("x"))).status, 500);
    EXPECT_EQ(get(QStringLiteral("/countries")).status, 200);

    lobby().setDelayMs(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(get(QStringLiteral("/ratings/summary")).status, 200);
    // The limit lies 50 ms under the 300 ms delay because timers may fire slightly early.
    EXPECT_GE(clock.elapsed(), 250);
}

}  // namespace kv::test
