// The stand-in's signal server against clients that do not play by the rules: a raw
// socket with a valid token writes frames no well-behaved client would.
#include "room/EventLog.h"
#include "room/StandInHarness.h"
#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Room.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/net/NetRoom.h"
#include "support/TestWait.h"

#include "support/LogCapture.h"

#include "RoomAdmin.h"
#include "SfuTokens.h"
#include "SignalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace kv::room::sfu;
using kv::test::EventLog;

QString b64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Frames are put together by hand here and not with the builders of SignalFrame, so that a test
// can write what those would not, such as a sender field.
QString frame(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Shared by the coroutine that fills it and the test that waits on it. Read the other fields only
// once done is true.
struct StreamSeen {
    QString sender;
    QString error;
    QByteArray bytes;
    bool done = false;
};

// The shared pointers are taken by value on purpose: they are copied into the coroutine's own
// frame and keep the reader and the result alive across the wait, after the handler that started
// it has returned.
QCoro::Task<> readInto(std::shared_ptr<ByteStreamReader> reader, std::shared_ptr<StreamSeen> out)
{
    out->sender = reader->senderIdentity();
    try {
        // The bytes are assigned only if the whole read succeeds. A stream that fails part way
        // leaves them empty and sets the error.
        out->bytes = co_await reader->readAll(10s);
    } catch (const SfuError& e) {
        out->error = e.message();
    }
    out->done = true;
}

// Gives each test two regular clients, A and B, already joined to r1, with B listening for streams
// on chat_img. Misbehaviour comes from a third client, C, opened with raw(), and is judged mostly
// by what B got to see.
class SignalServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = m_harness.makeRoom({});
        b = m_harness.makeRoom({});
        // The logs are attached before either room connects, so that nothing raised during the
        // join is missed.
        aLog = new EventLog(*a);
        bLog = new EventLog(*b);
        kv::test::await(a->connect(url(), token("A")));
        kv::test::await(b->connect(url(), token("B")));
        b->registerByteStreamHandler("chat_img", [this](std::shared_ptr<ByteStreamReader> r, QString) {
            // The entry is added before the read starts, since the coroutine is handed the last
            // element. It holds a shared pointer, so a later stream that makes the vector grow
            // does not pull the result away from a read still running.
            streams.push_back(std::make_shared<StreamSeen>());
            (void)readInto(std::move(r), streams.back());
        });
    }

    QUrl url() const { return m_harness.url(); }
    QString token(const QString& id) { return m_harness.token("r1", id, "Name " + id, QJsonObject{{"role", "guest"}}); }
    kv::standin::SignalServer& server() { return m_harness.standIn().signalServer(); }

    // A socket that speaks the wire format by hand, as C.
    std::unique_ptr<QWebSocket> raw(const QString& identity = "C")
    {
        auto socket = std::make_unique<QWebSocket>();
        auto* s = socket.get();
        // Connected before the socket opens, so the join frame cannot slip by. The socket is also
        // the context object, which ends the connection when it is destroyed.
        QObject::connect(s, &QWebSocket::textMessageReceived, s, [this](const QString& m) { rawFrames << m; });
        s->open(*NetRoom::signalUrl(url(), token(identity), false));
        // The list is shared by the whole fixture, so this wait and the check of the first frame
        // mean something only for the first raw socket of a test.
        EXPECT_TRUE(kv::test::waitUntil([&] { return !rawFrames.isEmpty(); }));
        EXPECT_TRUE(rawFrames.first().contains(R"("type":"join")"));
        // The socket is returned only after B has seen the newcomer. Otherwise a test could send
        // before B knows who the sender is.
        EXPECT_TRUE(bLog->waitFor("joined:" + identity));
        return socket;
    }

    // Declared first and therefore destroyed last: the server has to outlive the rooms connected
    // to it.
    kv::test::StandInHarness m_harness;
    std::unique_ptr<Room> a;
    std::unique_ptr<Room> b;
    EventLog* aLog = nullptr;
    EventLog* bLog = nullptr;
    QStringList rawFrames;
    std::vector<std::shared_ptr<StreamSeen>> streams;
};

// The server takes the sender from the connection, whose token says C, and not from the frame. A
// false name and a null are both overruled, and the packets are still delivered.
TEST_F(SignalServerTest, ForgedSenderFieldChangesNothing)
{
    auto c = raw();
    c->sendTextMessage(frame({{"type", "data"}, {"sender", "A"}, {"reliable", true}, {"payload", b64("forged")}}));
    c->sendTextMessage(frame({{"type", "data"}, {"sender", QJsonValue::Null}, {"payload", b64("as the server")}}));
    ASSERT_TRUE(bLog->waitFor("data:", 2));
    EXPECT_EQ(bLog->only("data:"), QStringList({"data:C:forged", "data:C:as the server"}));

    c->sendTextMessage(frame({{"type", "stream_header"},
                              {"sender", "A"},
                              {"id", "s1"},
                              {"topic", "chat_img"},
                              {"name", "chat.jpg"},
                              {"mimeType", "image/jpeg"},
                              {"attributes", QJsonObject{{"msg", "{}"}}},
                              {"totalSize", 3}}));
    // The three bytes match the announced totalSize of 3, so the stream ends well and the only
    // thing in question is whose name it carries.
    c->sendTextMessage(frame({{"type", "stream_chunk"}, {"sender", "A"}, {"id", "s1"}, {"data", b64("abc")}}));
    c->sendTextMessage(frame({{"type", "stream_end"}, {"sender", "A"}, {"id", "s1"}}));
    ASSERT_TRUE(kv::test::waitUntil([&] { return streams.size() == 1 && streams[0]->done; }));
    EXPECT_EQ(streams[0]->sender, "C");
    EXPECT_EQ(streams[0]->bytes, "abc");
}

TEST_F(SignalServerTest, PacketOverTheLimitIsDroppedAndTheSenderStays)
{
    auto c = raw();
    // 70 * 1024 is 71680 bytes, over the packet limit of 65536. In base64 that makes 95576
    // characters, which still fits in a frame, so it is the packet limit that is tried here.
    c->sendTextMessage(frame({{"type", "data"}, {"payload", b64(QByteArray(70 * 1024, 'x'))}}));
    // A socket keeps its messages in order, so once this packet arrives the one before it has been
    // dealt with. That proves the drop without waiting for a time to pass; the tests below use the
    // same marker.
    c->sendTextMessage(frame({{"type", "data"}, {"payload", b64("after")}}));
    ASSERT_TRUE(bLog->waitFor("data:"));
    EXPECT_EQ(bLog->only("data:"), QStringList({"data:C:after"}));
    EXPECT_EQ(c->state(), QAbstractSocket::ConnectedState);
}

// The first chunk brings 80 of the announced 100 bytes and fits; the second would make it 160 and
// cuts the stream. The receiver is left with an error and no bytes, not even the 80 that were
// within the size.
TEST_F(SignalServerTest, ByteStreamBeyondItsAnnouncedSizeIsCutForTheReceiver)
{
    auto c = raw();
    c->sendTextMessage(frame({{"type", "stream_header"}, {"id", "s1"}, {"topic", "chat_img"}, {"totalSize", 100}}));
    c->sendTextMessage(frame({{"type", "stream_chunk"}, {"id", "s1"}, {"data", b64(QByteArray(80, 'a'))}}));
    c->sendTextMessage(frame({{"type", "stream_chunk"}, {"id", "s1"}, {"data", b64(QByteArray(80, 'b'))}}));
    c->sendTextMessage(frame({{"type", "stream_end"}, {"id", "s1"}}));
    ASSERT_TRUE(kv::test::waitUntil([&] { return streams.size() == 1 && streams[0]->done; }));
    EXPECT_TRUE(streams[0]->bytes.isEmpty());
    EXPECT_EQ(streams[0]->error, "byte stream: cut by the sender or the server (too_large)");
    // A stream announced above the limit never reaches a handler.
    c->sendTextMessage(frame({{"type", "stream_header"},
                              {"id", "s2"},
                              {"topic", "chat_img"},
                              {"totalSize", double(limits::maxStreamBytes + 1)}}));
    // Had the header been relayed, B would have been given the stream before this marker, so the
    // count below can be trusted as soon as the marker is in.
    c->sendTextMessage(frame({{"type", "data"}, {"payload", b64("marker")}}));
    ASSERT_TRUE(bLog->waitFor("data:C:marker"));
    EXPECT_EQ(streams.size(), 1u);
}

// The list goes from text that is not JSON, through fields of the wrong kind, to a well-formed
// chunk for a stream that was never opened. Each costs its sender that one frame and not the
// connection, as the good packet at the end shows.
TEST_F(SignalServerTest, MalformedAndUnknownFramesAreDroppedOneByOne)
{
    auto c = raw();
    for (const QString& bad : {QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral(R"({"type":"nope"})"),
                               QStringLiteral(R"({"type":"data","payload":"!!!"})"),
                               QStringLiteral(R"({"type":"data","payload":12})"),
                               QStringLiteral(R"({"type":"data","payload":"QQ==","destinations":"B"})"),
                               QStringLiteral(R"({"type":"stream_chunk","id":"unknown","data":"QQ=="})"),
                               QStringLiteral(R"({"type":"stream_header","id":"","topic":"chat_img","totalSize":1})"),
                               QStringLiteral(R"({"type":"stream_header","id":"x","topic":"t","totalSize":1.5})")})
        c->sendTextMessage(bad);
    c->sendTextMessage(frame({{"type", "data"}, {"payload", b64("good")}}));
    ASSERT_TRUE(bLog->waitFor("data:"));
    EXPECT_EQ(bLog->only("data:"), QStringList({"data:C:good"}));
    EXPECT_TRUE(streams.empty());
    EXPECT_EQ(c->state(), QAbstractSocket::ConnectedState);
}

TEST_F(SignalServerTest, ExpiredOrForeignTokenIsRefused)
{
    auto room = m_harness.makeRoom({});
    // A lifetime of -1s makes a token that has run out by the time it is issued, so the test needs
    // no wait.
    const QString expired = m_harness.standIn().sfuTokens().issue(kv::standin::SfuGrant{"D", "D", "r1", {}}, -1s);
    EXPECT_THROW(kv::test::await(room->connect(url(), expired)), SfuError);
    kv::standin::SfuTokens otherStart;
    EXPECT_THROW(kv::test::await(room->connect(url(), otherStart.issue(kv::standin::SfuGrant{"D", "D", "r1", {}}))),
                 SfuError);
    // Neither attempt may leave D behind in the room, not even for a moment that others could see
    // as a join.
    EXPECT_EQ(server().participants("r1"), QStringList({"A", "B"}));
}

TEST_F(SignalServerTest, TheStandInsSilentSwitchCoversTheSignalServer)
{
    // Set only now, because the fixture's A and B had to get their answers in order to connect.
    m_harness.standIn().setSilent(true);
    RoomOptions options;
    // Keeps the test short: the join can end only by running out of time.
    options.joinTimeout = 200ms;
    auto room = m_harness.makeRoom(options);
    try {
        kv::test::await(room->connect(url(), token("D")));
        FAIL() << "a silent stand-in answered the join";
    } catch (const SfuError& e) {
        // The exact text matters, since a refused token or a failed connection also throws
        // SfuError.
        EXPECT_EQ(e.message(), "connect: no answer from the server in time");
    }
}

TEST_F(SignalServerTest, ServerSeesEveryRelayedPacketWithItsStampedSender)
{
    QStringList seen;
    QObject::connect(&server(), &kv::standin::SignalServer::dataPublished,
                     [&](const QString& room, const QString& sender, const QByteArray& payload, const QStringList& to) {
                         // Room, sender, payload and destinations are put on one line, so a single
                         // comparison covers all four: r1|A|hi|B.
                         seen << room + "|" + sender + "|" + QString::fromUtf8(payload) + "|" + to.join(',');
                     });
    kv::test::await(a->localParticipant()->publishData("hi", true, {"B"}));
    ASSERT_TRUE(bLog->waitFor("data:"));
    EXPECT_EQ(seen, QStringList({"r1|A|hi|B"}));
}

// ---------------------------------------------------------------- the room's camera level

struct CameraGateCase {
    const char* name;
    const char* level;  // empty: the room has none
    const char* role;   // empty: not a recorded member
    QStringList permissions;
    const char* source;
    // Whether the reason in the log is expected to name the camera level. The notice itself is
    // dropped in either case.
    bool excluded;
};

class CameraLevelGate : public ::testing::TestWithParam<CameraGateCase> {};

// Without a media server every notice is dropped; the reason tells whether the level stopped it.
TEST_P(CameraLevelGate, ACameraNoticeFromAnExcludedMemberIsDropped)
{
    const CameraGateCase& c = GetParam();
    kv::test::StandInHarness harness;
    auto& admin = kv::standin::RoomAdmin::of(harness.standIn());
    const QString room = QStringLiteral("r9");
    if (*c.level)
        admin.setSetting(room, QStringLiteral("accessCamera"), QString::fromLatin1(c.level));
    // The role and the permissions exist only in this record: the token below carries empty
    // metadata. The identity must match the token's C, or the server would find no member for the
    // connection.
    if (*c.role) {
        kv::standin::RoomGrant g;
        g.member.identity = QStringLiteral("C");
        g.member.room = room;
        g.member.role = QString::fromLatin1(c.role);
        g.permissions = QJsonArray::fromStringList(c.permissions);
        admin.recordMember(room, g);
    }
    // Has to be in place before the notice is sent, as the log line is the only thing the test can
    // judge by.
    kv::test::LogCapture log;
    QWebSocket socket;
    QStringList frames;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& m) { frames << m; });
    socket.open(*NetRoom::signalUrl(harness.url(), harness.token(room, "C", "Name C", {}), false));
    // The first frame shows that the connection has been taken up; the notice is sent only after
    // that.
    ASSERT_TRUE(kv::test::waitUntil([&] { return !frames.isEmpty(); }));
    // The kind follows the source, video for a camera and audio otherwise, so a mismatch between
    // them cannot become the reason for the drop.
    const QJsonObject track{{"sid", "TR_1"}, {"kind", QString::fromLatin1(c.source) == "camera" ? "video" : "audio"},
                            {"source", QString::fromLatin1(c.source)}, {"mid", "0"}};
    socket.sendTextMessage(frame({{"type", "track_published"}, {"track", track}}));
    QString dropped;
    ASSERT_TRUE(kv::test::waitUntil([&] {
        for (const QString& l : log.lines())
            if (l.contains("[signal] track notice from C dropped:"))
                dropped = l;
        return !dropped.isEmpty();
    }));
    // The log line is printed on a failure, so the reason that was really given can be read at
    // once.
    EXPECT_EQ(dropped.contains("camera level"), c.excluded) << dropped.toStdString();
}

// The level none stops even a master, but touches only cameras: a guest's microphone is not held
// back by it. Under moderators the role orange is enough by itself, a helper gets through with the
// mic.kick permission, and someone who is no recorded member is kept out. A level the server does
// not know excludes even an admin, so a mistyped setting closes the camera and does not open it.
INSTANTIATE_TEST_SUITE_P(
    Levels, CameraLevelGate,
    ::testing::Values(CameraGateCase{"noLevel", "", "", {}, "camera", false},
                      CameraGateCase{"everyoneGuest", "everyone", "guest", {}, "camera", false},
                      CameraGateCase{"noneStaff", "none", "master", {}, "camera", true},
                      CameraGateCase{"noneMicrophone", "none", "guest", {}, "microphone", false},
                      CameraGateCase{"moderatorsGuest", "moderators", "guest", {}, "camera", true},
                      CameraGateCase{"moderatorsNotAMember", "moderators", "", {}, "camera", true},
                      CameraGateCase{"moderatorsStaff", "moderators", "orange", {}, "camera", false},
                      CameraGateCase{"moderatorsPermitted", "moderators", "helper", {"mic.kick"}, "camera", false},
                      CameraGateCase{"unknownLevel", "weird", "admin", {}, "camera", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
