// The real room's own rules: the signal URL, media that is not there yet, a hostile
// server, and the token kept out of every log line.
#include "room/EventLog.h"
#include "room/StandInHarness.h"
#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Publication.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/Track.h"
#include "room/sfu/net/NetRoom.h"
#include "support/ClosedPort.h"
#include "support/TestWait.h"

#include "SfuTokens.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace kv::room::sfu;
using kv::test::EventLog;

// One row of the table: server address, token, whether this is a reconnect, and the URL that must
// come out.
struct UrlCase {
    const char* sfu;
    const char* token;
    bool reconnect;
    const char* expected;  // empty: refused
};

// GoogleTest finds this by argument type and prints the address when a row fails; without it the
// struct would be shown as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.sfu; }

class SignalUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(SignalUrl, AddsThePathAndTheTokenInTheQuery)
{
    const auto& c = GetParam();
    const auto url = NetRoom::signalUrl(QUrl(QString::fromUtf8(c.sfu)), QString::fromUtf8(c.token), c.reconnect);
    // An empty expectation means that no URL at all may come back, so there is nothing further to
    // compare.
    if (QByteArray(c.expected).isEmpty()) {
        EXPECT_FALSE(url.has_value());
        return;
    }
    ASSERT_TRUE(url.has_value());
    // Compared in encoded form, because a decoded one could hide whether the token's own "&", "="
    // and "#" were escaped.
    EXPECT_EQ(url->toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected));
}

// The rows cover the rules one by one. http turns into ws and https into wss; "/rtc" is added
// after a base path without doubling its slash; other query items stay, but an old access_token is
// replaced; a reconnect adds "reconnect=1" after the token; other schemes and text that is no
// address are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SignalUrl,
    ::testing::Values(UrlCase{"ws://127.0.0.1:7880", "abc.def", false, "ws://127.0.0.1:7880/rtc?access_token=abc.def"},
                      UrlCase{"wss://sfu.example/", "t", true, "wss://sfu.example/rtc?access_token=t&reconnect=1"},
                      UrlCase{"http://h:1/base/", "t", false, "ws://h:1/base/rtc?access_token=t"},
                      UrlCase{"https://h", "t", false, "wss://h/rtc?access_token=t"},
                      // The token cannot add query items or a fragment of its own.
                      UrlCase{"ws://h", "a&b=c#d", false, "ws://h/rtc?access_token=a%26b%3Dc%23d"},
                      UrlCase{"ws://h/?x=1&access_token=old", "new", false, "ws://h/rtc?x=1&access_token=new"},
                      UrlCase{"ftp://h", "t", false, ""}, UrlCase{"file:///tmp/x", "t", false, ""},
                      UrlCase{"not a url", "t", false, ""}));

// A server on loopback that answers the join and then says whatever the test wants.
class HostileServer final {
public:
    // Answers every new connection with a join at once, without looking at the token. Then the
    // script, if one is set, sends its frames on the same socket, so they reach the room after the
    // join.
    HostileServer() : m_server(QStringLiteral("hostile"), QWebSocketServer::NonSecureMode)
    {
        // Port 0 lets the system pick a free port, which url() reads back afterwards.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            auto* s = m_server.nextPendingConnection();
            s->setParent(&m_server);
            // The join already lists "B", so frames sent in B's name come from a known member
            // while other names are unknown.
            s->sendTextMessage(
                R"({"type":"join","room":"r","participant":{"identity":"me","name":"Me","metadata":""},)"
                R"("participants":[{"identity":"B","name":"B","metadata":"{}"}]})");
            if (m_script)
                m_script(*s);
        });
    }
    // Set this before the room connects: the script is run from the connection handler, and a
    // later one would miss that join.
    void onJoin(std::function<void(QWebSocket&)> script) { m_script = std::move(script); }
    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server.serverPort())); }

private:
    QWebSocketServer m_server;
    std::function<void(QWebSocket&)> m_script;
};

// Only a packet with no "sender" field at all counts as the server's and is logged with "-". A
// sender that is unknown, empty or not a string is dropped, so a member cannot pass for the server
// by sending a broken name.
TEST(NetRoomHostileServer, PacketFromAnUnknownSenderIsDroppedNotTakenForTheServer)
{
    HostileServer server;
    server.onJoin([](QWebSocket& s) {
        s.sendTextMessage(R"({"type":"data","sender":"ghost","payload":"Z2hvc3Q="})");
        s.sendTextMessage(R"({"type":"data","sender":"","payload":"ZW1wdHk="})");
        s.sendTextMessage(R"({"type":"data","sender":7,"payload":"c2V2ZW4="})");
        s.sendTextMessage(R"({"type":"stream_header","sender":"ghost","id":"1","topic":"chat_img","totalSize":1})");
        // The two good frames come last. Once both are logged, the frames before them have been
        // handled, and the checks for absence below mean something.
        s.sendTextMessage(R"({"type":"data","sender":"B","payload":"b2s="})");
        s.sendTextMessage(R"({"type":"data","payload":"c2VydmVy"})");
    });
    NetRoom room;
    EventLog log(room);
    int streams = 0;
    // The topic has a handler, so a count of 0 shows that the stream was refused for its unknown
    // sender and not for want of a handler.
    room.registerByteStreamHandler("chat_img", [&](auto, auto) { ++streams; });
    kv::test::await(room.connect(server.url(), "t"));
    ASSERT_TRUE(log.waitFor("data:", 2));
    EXPECT_EQ(log.only("data:"), QStringList({"data:B:ok", "data:-:server"}));
    EXPECT_EQ(streams, 0);
}

// Throws damaged frames at a connected room and then one whole frame, whose arrival shows that the
// room got through all the others. The damage is random, so each run tries different frames.
TEST(NetRoomHostileServer, CorruptedFramesAreDroppedAndTheRoomCarriesOn)
{
    // Well-formed frames to start from: members joining, changing and leaving, a data packet, and
    // the header, chunk and end of one stream.
    const QList<QByteArray> valid = {
        R"({"type":"participant_joined","participant":{"identity":"C","name":"C","metadata":"{\"role\":\"guest\"}"}})",
        R"({"type":"participant_updated","participant":{"identity":"B","name":"B","metadata":"{\"hidden\":true}"}})",
        R"({"type":"data","sender":"B","reliable":true,"payload":"aGVsbG8="})",
        R"({"type":"stream_header","sender":"B","id":"s","topic":"chat_img","totalSize":4,"attributes":{"w":"1"}})",
        R"({"type":"stream_chunk","sender":"B","id":"s","data":"YWJjZA=="})",
        R"({"type":"stream_end","sender":"B","id":"s"})",
        R"({"type":"participant_left","identity":"C"})",
    };
    QStringList corrupted;
    auto* rng = QRandomGenerator::global();
    for (int round = 0; round < 600; ++round) {
        QByteArray f = valid[rng->bounded(valid.size())];
        // The round number picks the kind of damage in turn, so 600 rounds give 200 frames of
        // each.
        switch (round % 3) {
        case 0:
            // The two positions are drawn separately: one byte is overwritten with a byte from
            // elsewhere in the frame that has one bit flipped.
            f[rng->bounded(f.size())] = char(f[rng->bounded(f.size())] ^ (1 << rng->bounded(8)));
            break;
        case 1:
            // The new length is 0 to size - 1, so at least one byte is lost and the frame may end
            // up empty.
            f.truncate(rng->bounded(f.size()));
            break;
        default:
            // Repeats a piece of up to eight bytes at another place; a piece taken near the end is
            // shorter.
            f.insert(rng->bounded(f.size()), f.mid(rng->bounded(f.size()), 8));
        }
        // A text message has to be valid Unicode, so bytes that the damage made invalid turn into
        // replacement characters here.
        corrupted << QString::fromUtf8(f);
    }
    HostileServer server;
    server.onJoin([&](QWebSocket& s) {
        for (const auto& f : corrupted)
            s.sendTextMessage(f);
        s.sendTextMessage(R"({"type":"data","payload":"bGFzdA=="})");
    });
    NetRoom room;
    EventLog log(room);
    // Streams that still get through are read as well, so that damaged chunks reach the reader
    // too. The result is not awaited, as only the room's survival matters.
    room.registerByteStreamHandler("chat_img", [](auto reader, auto) { (void)reader->readAll(1s); });
    kv::test::await(room.connect(server.url(), "t"));
    ASSERT_TRUE(log.waitFor("data:-:last"));
    // No damaged frame may cost the connection or change who the local participant is.
    EXPECT_EQ(room.connectionState(), ConnectionState::connected);
    EXPECT_EQ(room.localParticipant()->identity(), "me");
}

// A server that takes the WebSocket handshake by hand, sends the join, and then goes
// quiet: it does not even answer pings, as a connection that died without a word.
class DeafServer final {
public:
    // Speaks just enough HTTP and WebSocket to get a client joined. The usual server class would
    // answer pings by itself, which is what this one must not do.
    DeafServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            auto* s = m_server.nextPendingConnection();
            s->setParent(&m_server);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // After the handshake, incoming bytes are read and thrown away, pings among them,
                // so no pong is sent while the socket stays open.
                if (s->property("upgraded").toBool()) {
                    s->readAll();
                    return;
                }
                // The request may arrive in pieces, so it is gathered until the blank line that
                // ends the HTTP headers.
                m_request += s->readAll();
                if (!m_request.contains("\r\n\r\n"))
                    return;
                QByteArray key;
                // Header names may come in any case, so only the comparison is lowered; the key
                // itself is case-sensitive. The prefix is 18 characters long, and trimming also
                // takes off the "\r" that splitting at "\n" leaves.
                for (const QByteArray& line : m_request.split('\n')) {
                    if (line.toLower().startsWith("sec-websocket-key:"))
                        key = line.mid(18).trimmed();
                }
                // Emptied for the next connection, whose request would otherwise be appended to
                // this one.
                m_request.clear();
                // The WebSocket standard's proof of the handshake: SHA-1 over the key and a fixed
                // text, in Base64. A client gives up the connection when the value does not match.
                const QByteArray accept =
                    QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                        .toBase64();
                s->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Accept: " + accept + "\r\n\r\n");
                const QByteArray join = R"({"type":"join","room":"r","participant":{"identity":"me"},"participants":[]})";
                // The byte 0x81 marks a complete text message in a single frame.
                QByteArray frame("\x81");
                // One length byte is enough only below 126 bytes; this join has 76. A longer one
                // would need the extended length form. Frames from a server carry no mask.
                frame.append(char(join.size()));
                s->write(frame + join);
                s->setProperty("upgraded", true);
                ++m_joins;
            });
        });
    }
    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server.serverPort())); }
    [[nodiscard]] int joins() const { return m_joins; }

private:
    QTcpServer m_server;
    // Shared by all connections, so it can hold only one unfinished handshake at a time.
    QByteArray m_request;
    // Counts finished handshakes, a reconnect included.
    int m_joins = 0;
};

// The socket never closes, so the missing answers to pings are the only sign of trouble. The room
// must take them for a lost connection and reconnect on its own.
TEST(NetRoomDeadConnection, UnansweredPingsCountAsALostConnection)
{
    DeafServer server;
    RoomOptions options;
    // Short limits, so that the silence is noticed within a fraction of a second.
    options.pingInterval = 50ms;
    options.pingTimeout = 100ms;
    NetRoom room(options);
    EventLog log(room);
    kv::test::await(room.connect(server.url(), "t"));
    ASSERT_TRUE(log.waitFor("connected", 2));
    // It noticed the silence, and came back through a new socket (this server answers joins).
    EXPECT_EQ(log.lines().mid(0, 3), QStringList({"connected", "reconnecting", "connected"}));
    EXPECT_EQ(server.joins(), 2);
}

// An operation that needs media and the exact error it must give. The name is used as the test's
// name too, so it may hold only letters, digits and underscores.
struct MediaCase {
    const char* operation;
    std::function<QCoro::Task<>(LocalParticipant&)> call;
    const char* error;
};

void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.operation; }

class NetRoomMedia : public ::testing::TestWithParam<MediaCase> {};

// The harness is given no media server, so the room joins for data alone. Each media call must
// then throw an error naming the operation, and the microphone must not be left marked as on.
TEST_P(NetRoomMedia, FailsWithAClearErrorWithoutAMediaServer)
{
    kv::test::StandInHarness harness;
    NetRoom room;
    kv::test::await(room.connect(harness.url(), harness.token("r1", "A", "A", {})));
    try {
        kv::test::await(GetParam().call(*room.localParticipant()));
        FAIL() << GetParam().operation << " did not fail";
    } catch (const SfuError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().error));
    }
    EXPECT_FALSE(room.localParticipant()->isMicrophoneEnabled());
}

// Creating and publishing a camera track return a value, so those calls are wrapped in a coroutine
// that drops it and fits the common signature. Publishing passes a null track: the expected text
// shows that the missing media server is reported before the track matters.
INSTANTIATE_TEST_SUITE_P(
    Operations, NetRoomMedia,
    ::testing::Values(
        MediaCase{"microphone", [](LocalParticipant& p) { return p.setMicrophoneEnabled(true); },
                  "microphone: this room has no media server"},
        MediaCase{"camera",
                  [](LocalParticipant& p) -> QCoro::Task<> { (void)co_await p.createCameraTrack({}); },
                  "camera: this room has no media server"},
        MediaCase{"publish", [](LocalParticipant& p) -> QCoro::Task<> { (void)co_await p.publishVideoTrack(nullptr, {}); },
                  "camera publish: this room has no media server"},
        MediaCase{"unpublish", [](LocalParticipant& p) { return p.unpublishTrack("TR_1"); },
                  "unpublish: this room has no media server"}),
    [](const auto& info) { return std::string(info.param.operation); });

// A media server that cannot be reached leaves the room without media, never without its data.
TEST(NetRoomMediaServer, UnreachableOneStillLetsTheMemberJoin)
{
    kv::test::StandInHarness harness;
    // An address where nothing listens, so that connecting to it fails. Its scheme is changed
    // because the media server is reached over WebSocket.
    QUrl janus = kv::test::closedPortUrl();
    janus.setScheme(QStringLiteral("ws"));
    harness.standIn().setMediaServer(janus);
    NetRoom room;
    // The longer limit leaves time for the attempt at the media server to fail within the join.
    kv::test::await(room.connect(harness.url(), harness.token("r1", "A", "A", {})), 10s);
    EXPECT_EQ(room.connectionState(), ConnectionState::connected);
    // No half-made session is left behind, and media calls fail with an error as in a room that
    // never had a media server.
    EXPECT_EQ(room.mediaSession(), nullptr);
    EXPECT_THROW(kv::test::await(room.localParticipant()->setMicrophoneEnabled(true)), SfuError);
}

// Everything written to the log while the test runs.
class LogCapture final {
public:
    // The pointer is set before the handler goes in, so that the first message already has
    // somewhere to go.
    LogCapture()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // The reverse order of the constructor: the old handler is back before the pointer is cleared.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    [[nodiscard]] QString text() const { return m_lines.join('\n'); }

private:
    // Messages are kept and not passed on to the previous handler, so they do not show in the
    // test's output. The category is put in front, and may be null.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (s_self)
            s_self->m_lines << QString::fromUtf8(context.category ? context.category : "") + " " + message;
    }
    // Qt's handler is a plain function without a context argument, so it finds its object through
    // this pointer. That allows one capture at a time.
    static inline LogCapture* s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

// Takes rooms through the paths where a URL with a token is in use: joining, a refused join, a
// reconnect and a server that stays away. Then it searches everything that was logged.
TEST(NetRoomLogs, NoTokenEverReachesALogLine)
{
    kv::test::StandInHarness harness;
    // Turns on every level of the "kv" categories, so that debug lines are searched as well.
    QLoggingCategory::setFilterRules(QStringLiteral("kv.*=true"));
    LogCapture capture;
    RoomOptions quick;
    quick.reconnect.attempts = 2;
    quick.reconnect.firstDelay = 20ms;
    const QString tokenA = harness.token("r1", "A", "A", {});
    const QString tokenB = harness.token("r1", "B", "B", {});
    // A separate token issuer: the harness refuses what it signs, which gives a rejected token to
    // look for in the log.
    kv::standin::SfuTokens otherStart;
    const QString foreign = otherStart.issue(kv::standin::SfuGrant{"C", "C", "r1", {}});
    {
        NetRoom a(quick);
        NetRoom b(quick);
        EventLog log(a);
        kv::test::await(a.connect(harness.url(), tokenA));
        kv::test::await(b.connect(harness.url(), tokenB));
        NetRoom refused(quick);
        EXPECT_THROW(kv::test::await(refused.connect(harness.url(), foreign)), SfuError);
        kv::test::await(a.localParticipant()->publishData("x", true));
        harness.drop("r1", "A");
        // The second "connected" shows that the reconnect, which uses the token again, is done
        // before the server goes away.
        ASSERT_TRUE(log.waitFor("connected", 2));
        harness.setAway(true);
        // With two attempts allowed, the room soon gives up. Leaving the block then destroys the
        // rooms, so their last lines are in the text too.
        ASSERT_TRUE(log.waitFor("disconnected:"));
    }
    QLoggingCategory::setFilterRules(QString());
    const QString text = capture.text();
    // Proves that the rooms did log something; on an empty text the checks below would pass
    // without meaning anything.
    EXPECT_TRUE(text.contains("[sfu]"));
    EXPECT_TRUE(text.contains("[signal]"));
    for (const QString& secret : {tokenA, tokenB, foreign}) {
        // The whole token first, then what follows its second dot: for "x.y.z" that is "z".
        EXPECT_FALSE(text.contains(secret));
        // Not even the signature part alone.
        EXPECT_FALSE(text.contains(secret.section('.', 2)));
    }
    // The query item's name must be missing as well, which shows that no signal URL was logged
    // with its query.
    EXPECT_FALSE(text.contains("access_token"));
}

}  // namespace
