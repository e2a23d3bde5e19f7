#include "support/StandInFixture.h"
#include "support/TestWait.h"
#include "core/backend/RealtimeClient.h"
#include "RealtimeServer.h"

#include "BuildConfig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::core::backend::PostgresChange;
using kv::core::backend::PostgresChangeFilter;
using kv::core::backend::RealtimeChannel;
using kv::core::backend::RealtimeClient;
using kv::core::backend::RealtimeFrame;
using kv::core::backend::RealtimeOptions;
using kv::core::backend::RealtimeVersion;
using namespace std::chrono_literals;

// ---- frames ------------------------------------------------------------------------------

class FrameRoundTrip : public ::testing::TestWithParam<RealtimeVersion> {};

// decode() gives an optional, so comparing it with the frame also fails when the text was refused.
// The second frame has no join ref and no payload, the shape of a heartbeat, and must survive the
// trip as well.
TEST_P(FrameRoundTrip, EncodesAndDecodesTheSameFrame)
{
    RealtimeFrame f;
    f.joinRef = QStringLiteral("3");
    f.ref = QStringLiteral("4");
    f.topic = QStringLiteral("realtime:public:royal_frames");
    f.event = QStringLiteral("phx_join");
    f.payload = QJsonObject{{QStringLiteral("access_token"), QStringLiteral("t")}};
    EXPECT_EQ(RealtimeFrame::decode(f.encode(GetParam()), GetParam()), f);

    RealtimeFrame heartbeat;
    heartbeat.ref = QStringLiteral("9");
    heartbeat.topic = QStringLiteral("phoenix");
    heartbeat.event = QStringLiteral("heartbeat");
    const QString text = heartbeat.encode(GetParam());
    EXPECT_TRUE(text.contains(QStringLiteral("null")));  // no join ref goes out as null
    EXPECT_EQ(RealtimeFrame::decode(text, GetParam()), heartbeat);
}

// Only demands that decode() comes back for damaged input. The result is ignored because a flipped
// bit inside a text value can still leave a well-formed frame, so neither outcome would be wrong.
TEST_P(FrameRoundTrip, SurvivesEveryFlippedBit)
{
    RealtimeFrame f;
    f.joinRef = QStringLiteral("1");
    f.ref = QStringLiteral("2");
    f.topic = QStringLiteral("realtime:public:app_settings");
    f.event = QStringLiteral("postgres_changes");
    f.payload = QJsonObject{{QStringLiteral("ids"), QJsonArray{1, 2}}};
    const QByteArray clean = f.encode(GetParam()).toUtf8();
    // i counts bits: i = 10 flips bit 2 of byte 1, since 10 / 8 is 1 and 10 % 8 is 2. Each round
    // starts from a fresh copy, so there is never more than one damaged bit.
    for (int i = 0; i < clean.size() * 8; ++i) {
        QByteArray bad = clean;
        // The result may no longer be valid UTF-8; QString::fromUtf8() then puts replacement
        // characters in its place, and decode() has to cope with those too.
        bad[i / 8] = static_cast<char>(bad[i / 8] ^ (1 << (i % 8)));
        (void)RealtimeFrame::decode(QString::fromUtf8(bad), GetParam());
    }
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Versions, FrameRoundTrip, ::testing::Values(RealtimeVersion::v1, RealtimeVersion::v2),
                         [](const auto& info) { return info.param == RealtimeVersion::v1 ? "v1" : "v2"; });

struct BadFrame {
    const char* name;
    RealtimeVersion version;
    const char* text;
};
// GoogleTest finds this by argument type and prints the name for a failing row instead of the raw
// bytes of the struct.
void PrintTo(const BadFrame& c, std::ostream* os) { *os << c.name; }

class MalformedFrame : public ::testing::TestWithParam<BadFrame> {};

TEST_P(MalformedFrame, IsRefused)
{
    EXPECT_FALSE(RealtimeFrame::decode(QString::fromUtf8(GetParam().text), GetParam().version).has_value());
}

// Version 1 is an object with named fields, version 2 an array of exactly five: join ref, ref,
// topic, event, payload. The two shapes are not interchangeable, so each is refused when read as
// the other version. In the remaining rows a part is missing or has the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFrame,
    ::testing::Values(BadFrame{"not_json", RealtimeVersion::v1, "{topic"},
                      BadFrame{"array_in_v1", RealtimeVersion::v1, R"([null,"1","phoenix","phx_reply",{}])"},
                      BadFrame{"object_in_v2", RealtimeVersion::v2, R"({"topic":"phoenix","event":"x"})"},
                      BadFrame{"four_elements", RealtimeVersion::v2, R"([null,"1","phoenix","phx_reply"])"},
                      BadFrame{"topic_not_text", RealtimeVersion::v1, R"({"topic":5,"event":"x","payload":{}})"},
                      BadFrame{"no_event", RealtimeVersion::v1, R"({"topic":"a","payload":{}})"},
                      BadFrame{"payload_array", RealtimeVersion::v2, R"([null,"1","a","b",[1]])"},
                      BadFrame{"ref_object", RealtimeVersion::v2, R"([null,{},"a","b",{}])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealtimeSocketUrl, SpeaksWebSocketOnTheBackendHostWithKeyAndVersion)
{
    // http becomes ws while host and port stay. RealtimeVersion::v1 is sent as vsn=1.0.0.
    EXPECT_EQ(RealtimeClient::socketUrl(QUrl(QStringLiteral("http://127.0.0.1:8780")), QStringLiteral("k.e-y_"),
                                        RealtimeVersion::v1)
                  .toString(),
              QStringLiteral("ws://127.0.0.1:8780/realtime/v1/websocket?apikey=k.e-y_&vsn=1.0.0"));
    // This key contains "&", "=" and "#". Unless they are percent-encoded, it would add a second
    // vsn parameter and cut the query off at the "#". The slash at the end of the backend URL must
    // not double in the path either.
    const QUrl evil = RealtimeClient::socketUrl(QUrl(QStringLiteral("https://b.example/")),
                                                QStringLiteral("a&vsn=9#x"), RealtimeVersion::v2);
    EXPECT_EQ(evil.scheme(), QStringLiteral("wss"));
    EXPECT_EQ(evil.path(), QStringLiteral("/realtime/v1/websocket"));
    EXPECT_EQ(QUrlQuery(evil).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded),
              QStringLiteral("a&vsn=9#x"));
    // Asks for the whole list, because a lookup of a single value would not reveal a second vsn.
    EXPECT_EQ(QUrlQuery(evil).allQueryItemValues(QStringLiteral("vsn")), QStringList{QStringLiteral("2.0.0")});
}

struct BackoffCase {
    int attempt;
    int ms;
};
void PrintTo(const BackoffCase& c, std::ostream* os) { *os << "attempt " << c.attempt; }

class Backoff : public ::testing::TestWithParam<BackoffCase> {};

// The attempt number is an index into the steps, held inside the list at both ends: 2 gives 5000
// ms, 40 gives the last step of 10000 ms, and -1 gives the first of 1000 ms.
TEST_P(Backoff, GrowsThenHoldsAtTheLastStep)
{
    const QList<std::chrono::milliseconds> steps{1000ms, 2000ms, 5000ms, 10000ms};
    EXPECT_EQ(RealtimeClient::backoffDelay(steps, GetParam().attempt), std::chrono::milliseconds(GetParam().ms));
}

INSTANTIATE_TEST_SUITE_P(Table, Backoff,
                         ::testing::Values(BackoffCase{0, 1000}, BackoffCase{1, 2000}, BackoffCase{2, 5000},
                                           BackoffCase{3, 10000}, BackoffCase{40, 10000}, BackoffCase{-1, 1000}));

// ---- against the stand-in ----------------------------------------------------------------

class RealtimeClientTest : public kv::test::StandInFixture, public ::testing::WithParamInterface<RealtimeVersion> {
protected:
    kv::standin::RealtimeServer& server() { return standIn().realtime(); }

    // The 25 s default heartbeat is longer than the 5 s waits, so heartbeats stay out of tests
    // that do not ask for them.
    std::unique_ptr<RealtimeClient> client(std::chrono::milliseconds heartbeat = 25s)
    {
        // Also makes the server accept this client's key, so a test that wants a wrong key has to
        // set it after calling client().
        server().setApiKey(QString::fromLatin1(kv::build::kDevAnonKey));
        RealtimeOptions o;
        o.backendUrl = baseUrl();
        o.anonKey = QString::fromLatin1(kv::build::kDevAnonKey);
        o.version = GetParam();
        o.heartbeatEvery = heartbeat;
        o.joinTimeout = 5s;
        // Short steps, so that several retries fit into one wait of 5 s.
        o.backoff = {20ms, 50ms, 100ms};
        // The function captures the fixture and reads m_token when it is called, not now. A test
        // can therefore change the token while the client lives, and the client must not outlive
        // the fixture.
        return std::make_unique<RealtimeClient>(o, [this] { return m_token; });
    }
    static QList<PostgresChangeFilter> table(const QString& name)
    {
        PostgresChangeFilter f;
        f.table = name;
        return {f};
    }

    // Left empty, it stands for having no session, and the anonymous key is sent in its place.
    QString m_token;
};

TEST_P(RealtimeClientTest, JoinsWithTheTokenAndReceivesAChangeOnItsTable)
{
    auto c = client();
    RealtimeChannel* frames = c->channel(QStringLiteral("public:royal_frames"), table(QStringLiteral("royal_frames")));
    RealtimeChannel* other = c->channel(QStringLiteral("public:other"), table(QStringLiteral("other")));
    // A spy records only what is emitted after its creation, so the spies come before subscribe().
    QSignalSpy subscribed(frames, &RealtimeChannel::subscribed);
    QSignalSpy changes(frames, &RealtimeChannel::changed);
    QSignalSpy otherChanges(other, &RealtimeChannel::changed);
    frames->subscribe();
    other->subscribe();
    ASSERT_TRUE(subscribed.wait(5000));
    EXPECT_EQ(frames->state(), RealtimeChannel::State::joined);
    // Without a session the anonymous key stands in for the token.
    EXPECT_EQ(server().lastAccessToken(QStringLiteral("realtime:public:royal_frames")),
              QString::fromLatin1(kv::build::kDevAnonKey));
    // The second channel must be joined before the change goes out; otherwise its zero changes at
    // the end would prove nothing.
    ASSERT_TRUE(kv::test::waitUntil([&] { return other->state() == RealtimeChannel::State::joined; }));

    const QJsonObject record{{QStringLiteral("id"), 7}, {QStringLiteral("name"), QStringLiteral("gold")}};
    // Two channels are joined, and the expected 1 shows that only the one on this table is served.
    EXPECT_EQ(server().emitChange(QStringLiteral("royal_frames"), QStringLiteral("INSERT"), record), 1);
    ASSERT_TRUE(changes.wait(5000));
    // The first index picks the emission, the second its argument, which the spy keeps as a
    // QVariant.
    const auto change = changes.at(0).at(0).value<PostgresChange>();
    EXPECT_EQ(change.table, QStringLiteral("royal_frames"));
    EXPECT_EQ(change.type, QStringLiteral("INSERT"));
    EXPECT_EQ(change.record, record);
    EXPECT_EQ(otherChanges.size(), 0);
}

TEST_P(RealtimeClientTest, ADroppedSocketReconnectsAndJoinsAgain)
{
    auto c = client();
    RealtimeChannel* ch = c->channel(QStringLiteral("public:app_settings"), table(QStringLiteral("app_settings")));
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    QSignalSpy changes(ch, &RealtimeChannel::changed);
    ch->subscribe();
    ASSERT_TRUE(subscribed.wait(5000));
    server().dropConnections();
    // The spy still holds the first join, so 2 means one further join after the drop. The test
    // does not call subscribe() again: the client rejoins by itself.
    ASSERT_TRUE(kv::test::waitUntil([&] { return subscribed.size() == 2; }));
    EXPECT_EQ(server().joinCount(), 2);
    // Joining again is not enough; the table filter must be in force on the new connection too, or
    // this change would not arrive.
    server().emitChange(QStringLiteral("app_settings"), QStringLiteral("UPDATE"), QJsonObject{{"id", 1}},
                        QJsonObject{{"id", 1}});
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(changes.at(0).at(0).value<PostgresChange>().type, QStringLiteral("UPDATE"));
}

// Shows both sides: an answered heartbeat leaves the connection up, a missing answer counts as a
// dead socket even though it was never closed.
TEST_P(RealtimeClientTest, AnUnansweredHeartbeatMakesANewConnection)
{
    auto c = client(100ms);
    RealtimeChannel* ch = c->channel(QStringLiteral("public:app_settings"), table(QStringLiteral("app_settings")));
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    QSignalSpy dropped(c.get(), &RealtimeClient::disconnected);
    ch->subscribe();
    ASSERT_TRUE(subscribed.wait(5000));
    QSignalSpy beats(&server(), &kv::standin::RealtimeServer::heartbeat);
    ASSERT_TRUE(beats.wait(5000));  // answered: the connection stays
    EXPECT_EQ(dropped.size(), 0);
    server().setIgnoreHeartbeats(true);
    ASSERT_TRUE(dropped.wait(5000));
    // Answers have to resume, or the new connection would be given up for the same reason.
    server().setIgnoreHeartbeats(false);
    ASSERT_TRUE(kv::test::waitUntil([&] { return subscribed.size() == 2; }));
}

TEST_P(RealtimeClientTest, ANewAccessTokenGoesToEveryJoinedChannel)
{
    m_token = QStringLiteral("first-token");
    auto c = client();
    RealtimeChannel* a = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    RealtimeChannel* b = c->channel(QStringLiteral("public:b"), table(QStringLiteral("b")));
    a->subscribe();
    b->subscribe();
    ASSERT_TRUE(kv::test::waitUntil([&] {
        return a->state() == RealtimeChannel::State::joined && b->state() == RealtimeChannel::State::joined;
    }));
    EXPECT_EQ(server().lastAccessToken(QStringLiteral("realtime:public:a")), QStringLiteral("first-token"));
    QSignalSpy updated(&server(), &kv::standin::RealtimeServer::accessTokenChanged);
    // Changing the value sends nothing by itself. refreshAccessToken() makes the client read it
    // again and pass it on, here as two updates, one for each joined channel.
    m_token = QStringLiteral("second-token");
    c->refreshAccessToken();
    ASSERT_TRUE(kv::test::waitUntil([&] { return updated.size() == 2; }));
    EXPECT_EQ(server().lastAccessToken(QStringLiteral("realtime:public:a")), QStringLiteral("second-token"));
    EXPECT_EQ(server().lastAccessToken(QStringLiteral("realtime:public:b")), QStringLiteral("second-token"));
}

TEST_P(RealtimeClientTest, RemovingAChannelLeavesIt)
{
    auto c = client();
    RealtimeChannel* ch = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    ch->subscribe();
    ASSERT_TRUE(subscribed.wait(5000));
    QSignalSpy left(&server(), &kv::standin::RealtimeServer::left);
    // From here on the test looks only at the server's side and no longer touches ch.
    c->removeChannel(ch);
    ASSERT_TRUE(left.wait(5000));
    EXPECT_EQ(left.at(0).at(0).toString(), QStringLiteral("realtime:public:a"));
    EXPECT_FALSE(server().isJoined(QStringLiteral("realtime:public:a")));
}

TEST_P(RealtimeClientTest, ARefusedJoinIsTriedAgainWithBackOff)
{
    server().setRefuseJoins(QStringLiteral("Unauthorized: token expired"));
    auto c = client();
    RealtimeChannel* ch = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    QSignalSpy failed(ch, &RealtimeChannel::joinFailed);
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    ch->subscribe();
    // One failure could be the end of it; a second one proves the retry. The test says "at least"
    // because with steps of 20 to 100 ms more may arrive between two looks.
    ASSERT_TRUE(kv::test::waitUntil([&] { return failed.size() >= 2; }));
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Unauthorized: token expired"));
    // An empty reason turns the refusals off, and a later retry then succeeds without a new
    // subscribe().
    server().setRefuseJoins(QString());
    ASSERT_TRUE(subscribed.wait(5000));
}

TEST_P(RealtimeClientTest, AChannelTheServerEndsIsJoinedAgain)
{
    auto c = client();
    RealtimeChannel* ch = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    ch->subscribe();
    ASSERT_TRUE(subscribed.wait(5000));
    // Ends just this channel from the server's side. The second wait() needs a new subscribed
    // signal, so the first join cannot satisfy it.
    server().closeChannel(QStringLiteral("realtime:public:a"));
    ASSERT_TRUE(subscribed.wait(5000));
    EXPECT_TRUE(server().isJoined(QStringLiteral("realtime:public:a")));
}

// The client must compare the reply with what it asked for. A reply that does not match may not be
// reported as subscribed, since changes could then be missed unnoticed; it is handled like a
// refusal and tried again.
TEST_P(RealtimeClientTest, AJoinReplyThatDoesNotMatchIsAFailedJoin)
{
    server().setMismatchJoins(true);
    auto c = client();
    RealtimeChannel* ch = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    QSignalSpy failed(ch, &RealtimeChannel::joinFailed);
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    ch->subscribe();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(ch->state(), RealtimeChannel::State::closed);
    EXPECT_EQ(subscribed.size(), 0);
    server().setMismatchJoins(false);
    ASSERT_TRUE(subscribed.wait(5000));
}

TEST_P(RealtimeClientTest, BadFramesFromTheServerAreDroppedAndTheChannelKeepsWorking)
{
    auto c = client();
    RealtimeChannel* ch = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    QSignalSpy subscribed(ch, &RealtimeChannel::subscribed);
    QSignalSpy changes(ch, &RealtimeChannel::changed);
    QSignalSpy dropped(c.get(), &RealtimeClient::disconnected);
    ch->subscribe();
    ASSERT_TRUE(subscribed.wait(5000));
    // The whole list is sent in both versions, so a frame written for one is malformed in the
    // other. Those with the right shape fail later: data that is no object, data with nothing but
    // a table, and replies to a ref of 999 that belongs to no request.
    const QStringList junk{
        QStringLiteral("not json"), QStringLiteral("[]"), QStringLiteral("{}"), QStringLiteral("[1,2,3,4,5]"),
        QStringLiteral(R"({"topic":"realtime:public:a","event":"postgres_changes","payload":{"data":7},"ref":null})"),
        QStringLiteral(R"([null,null,"realtime:public:a","postgres_changes",{"data":{"table":"a"}}])"),
        QStringLiteral(R"({"topic":"realtime:public:a","event":"phx_reply","payload":{"status":"ok"},"ref":"999"})"),
        QStringLiteral(R"([null,"999","realtime:public:a","phx_reply",{"status":"ok"}])")};
    for (const QString& text : junk)
        server().sendRaw(text);
    // Sent last on the same socket, so it arrives after the junk. Exactly one change then shows
    // that no junk frame was passed on as a change. A delete carries its row in the old record,
    // and the new one is empty.
    server().emitChange(QStringLiteral("a"), QStringLiteral("DELETE"), {}, QJsonObject{{"id", 3}});
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<PostgresChange>().oldRecord, (QJsonObject{{"id", 3}}));
    EXPECT_EQ(dropped.size(), 0);
    EXPECT_EQ(ch->state(), RealtimeChannel::State::joined);
}

TEST_P(RealtimeClientTest, AWrongKeyIsTurnedAwayAndTriedAgainLater)
{
    auto c = client();
    // Has to follow client(), which sets the matching key.
    server().setApiKey(QStringLiteral("another-key"));
    RealtimeChannel* ch = c->channel(QStringLiteral("public:a"), table(QStringLiteral("a")));
    QSignalSpy dropped(c.get(), &RealtimeClient::disconnected);
    ch->subscribe();
    // The second drop proves that the client tried again after being turned away. No join may
    // reach the server in between.
    ASSERT_TRUE(kv::test::waitUntil([&] { return dropped.size() >= 2; }));
    EXPECT_EQ(server().joinCount(), 0);
    EXPECT_EQ(ch->state(), RealtimeChannel::State::closed);
}

INSTANTIATE_TEST_SUITE_P(Versions, RealtimeClientTest, ::testing::Values(RealtimeVersion::v1, RealtimeVersion::v2),
                         [](const auto& info) { return info.param == RealtimeVersion::v1 ? "v1" : "v2"; });

}  // namespace
