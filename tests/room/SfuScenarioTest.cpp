// The room events as the room logic relies on them, run once on in-memory rooms and once
// on real signal connections through the stand-in, so both keep the same rules.
#include "room/EventLog.h"
#include "room/SfuHarness.h"
#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"
#include "room/sfu/SfuError.h"
#include "support/TestWait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace kv::room::sfu;
using kv::test::EventLog;
using kv::test::SfuHarness;

// Depends on the identity alone, so a test can work out again what a member must carry. "A" gives
// a royal guest with colour key "c-A"; "C" gives role "support".
QJsonObject metadataOf(const QString& identity)
{
    return QJsonObject{{"role", identity == "C" ? "support" : "guest"},
                       {"banned", false},
                       {"hidden", false},
                       {"isRoyal", identity == "A"},
                       {"colorKey", "c-" + identity}};
}

// Metadata is compared as objects, so key order and spacing in the text do not matter. Text that
// is not a JSON object gives an empty one.
QJsonObject parsed(const QString& metadata) { return QJsonDocument::fromJson(metadata.toUtf8()).object(); }

// Keeps the order of the list, which the scenarios compare as well.
QStringList identities(const QList<RemoteParticipant*>& list)
{
    QStringList out;
    for (auto* p : list)
        out << p->identity();
    return out;
}

// A joined room and the log of its events, filled by join().
struct Member {
    std::unique_ptr<Room> room;
    EventLog* log = nullptr;
};

// What one incoming stream gave. Look at the other fields only once done is true; the error stays
// empty when the read succeeded.
struct StreamResult {
    QString sender;
    ByteStreamInfo info;
    QByteArray bytes;
    QString error;
    bool done = false;
};

// Both pointers are taken by value, so the coroutine shares ownership and can go on after its
// caller has returned.
QCoro::Task<> readInto(std::shared_ptr<ByteStreamReader> reader, std::shared_ptr<StreamResult> out)
{
    out->sender = reader->senderIdentity();
    out->info = reader->info();
    try {
        out->bytes = co_await reader->readAll(10s);
    } catch (const SfuError& e) {
        // Nobody awaits this task, so the error is kept as text for the test to check; thrown on,
        // it would reach no one.
        out->error = e.message();
    }
    // Set last and on both paths, because the tests wait for this flag before they read the rest.
    out->done = true;
}

class SfuScenario : public ::testing::TestWithParam<SfuHarness::Kind> {
protected:
    void SetUp() override { m_harness = SfuHarness::make(GetParam()); }
    // Destroys the rooms first, while the harness they are connected to still exists.
    void TearDown() override { m_members.clear(); }

    // Three attempts, waiting 50 ms at first and at most 200 ms, so that a reconnect or giving up
    // takes well under the tests' patience.
    static RoomOptions quick()
    {
        RoomOptions o;
        o.reconnect.attempts = 3;
        o.reconnect.firstDelay = 50ms;
        o.reconnect.maxDelay = 200ms;
        o.joinTimeout = 3s;
        return o;
    }

    SfuHarness& harness() { return *m_harness; }

    std::unique_ptr<Room> makeRoom(RoomOptions options = quick()) { return m_harness->makeRoom(options); }

    // Same identity, same name and metadata: "B" becomes "Name B" with metadataOf("B").
    QString tokenFor(const QString& identity, const QString& room = QStringLiteral("r1"))
    {
        return m_harness->token(room, identity, QStringLiteral("Name ") + identity, metadataOf(identity));
    }

    // The log listens before connect, so "connected" is its first line. Members sit in a deque, so
    // references from earlier calls survive later joins; joining again under the same identity
    // adds a member and does not replace the old one.
    Member& join(const QString& identity, RoomOptions options = quick())
    {
        Member m;
        m.room = makeRoom(options);
        m.log = new EventLog(*m.room);
        kv::test::await(m.room->connect(m_harness->url(), tokenFor(identity)));
        m_members.push_back(std::move(m));
        return m_members.back();
    }

    // Returns when the send is done and throws SfuError if it was refused. An empty list of
    // destinations means everyone else in the room.
    static void publish(Member& m, const QByteArray& data, QStringList to = {}, bool reliable = true)
    {
        kv::test::await(m.room->localParticipant()->publishData(data, reliable, std::move(to)));
    }

    // Must be called before the stream is sent, and once per topic and room. The returned list is
    // filled while events are handled and belongs to the room: it is deleted with it, so the
    // pointer must not be used after that.
    static std::vector<std::shared_ptr<StreamResult>>* collect(Member& m, const QString& topic)
    {
        auto* results = new std::vector<std::shared_ptr<StreamResult>>();
        m.room->registerByteStreamHandler(topic, [results](std::shared_ptr<ByteStreamReader> r, QString) {
            // Each result is held by a shared pointer, so a growing list does not move it while
            // its reader is still writing.
            results->push_back(std::make_shared<StreamResult>());
            (void)readInto(std::move(r), results->back());
        });
        // Ties the list's life to the room, whose handler writes to it.
        QObject::connect(m.room.get(), &QObject::destroyed, [results] { delete results; });
        return results;
    }

private:
    std::unique_ptr<SfuHarness> m_harness;
    std::deque<Member> m_members;
};

// Members already in the room are there for a newcomer at "connected" and raise no "joined" line;
// only later arrivals do. So A logs two joins, B one and C none.
TEST_P(SfuScenario, EachSeesTheOthersWithTheirMetadata)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    ASSERT_TRUE(b.log->waitFor("joined:", 1));
    EXPECT_EQ(a.log->lines(), QStringList({"connected", "joined:B", "joined:C"}));
    EXPECT_EQ(b.log->lines(), QStringList({"connected", "joined:C"}));
    EXPECT_EQ(c.log->lines(), QStringList({"connected"}));
    EXPECT_EQ(identities(c.room->remoteParticipants()), QStringList({"A", "B"}));
    // Seeded members must carry their name and metadata from the start, with no event needed to
    // fill them in.
    for (const QString id : {"A", "B"}) {
        auto* p = c.room->remoteParticipant(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name(), "Name " + id);
        EXPECT_EQ(parsed(p->metadata()), metadataOf(id));
    }
    EXPECT_EQ(parsed(a.room->remoteParticipant("C")->metadata()), metadataOf("C"));
    EXPECT_EQ(c.room->localParticipant()->identity(), "C");
    EXPECT_EQ(parsed(c.room->localParticipant()->metadata()), metadataOf("C"));
    EXPECT_EQ(c.room->name(), "r1");
    EXPECT_EQ(c.room->connectionState(), ConnectionState::connected);
}

// A packet with a destination goes to that member alone, and the sender does not get its own
// packets back.
TEST_P(SfuScenario, ReliablePacketReachesOnlyItsDestinationWithTheSenderIdentity)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    publish(a, "for B", {"B"});
    // Sent second to everyone: packets keep their order, so once C has the marker, a wrongly
    // delivered first packet would be in its log already.
    publish(a, "marker");
    ASSERT_TRUE(b.log->waitFor("data:", 2));
    ASSERT_TRUE(c.log->waitFor("data:", 1));
    EXPECT_EQ(b.log->only("data:"), QStringList({"data:A:for B", "data:A:marker"}));
    EXPECT_EQ(c.log->only("data:"), QStringList({"data:A:marker"}));
    EXPECT_TRUE(a.log->only("data:").isEmpty());
}

// Every receiver gets the 50 packets complete and in the order they were sent, with each send
// awaited before the next.
TEST_P(SfuScenario, PacketsToEveryoneArriveInOrder)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    QStringList expected;
    for (int i = 0; i < 50; ++i) {
        publish(a, QByteArray("p") + QByteArray::number(i));
        expected << QStringLiteral("data:A:p%1").arg(i);
    }
    ASSERT_TRUE(b.log->waitFor("data:", 50));
    ASSERT_TRUE(c.log->waitFor("data:", 50));
    EXPECT_EQ(b.log->only("data:"), expected);
    EXPECT_EQ(c.log->only("data:"), expected);
}

// A packet from the server has no sender, which the log writes as "-". Both forms are tried: one
// addressed to B alone and one to everyone.
TEST_P(SfuScenario, ServerPacketArrivesWithoutASender)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    harness().serverSend("r1", R"({"type":"system","pmAccess":"none"})", {"B"});
    harness().serverSend("r1", "everyone");
    ASSERT_TRUE(b.log->waitFor("data:", 2));
    ASSERT_TRUE(a.log->waitFor("data:", 1));
    EXPECT_EQ(b.log->only("data:"), QStringList({R"(data:-:{"type":"system","pmAccess":"none"})", "data:-:everyone"}));
    // The addressed packet was sent first, so A's list would show it here before "everyone" if it
    // had gone astray.
    EXPECT_EQ(a.log->only("data:"), QStringList({"data:-:everyone"}));
}

// The changed member itself is told too: B finds the new metadata on its local participant, the
// others on their remote one.
TEST_P(SfuScenario, MetadataChangeReachesEveryone)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    QJsonObject changed = metadataOf("B");
    changed["royalEntry"] = true;
    changed["entryMs"] = 500;
    harness().updateMetadata("r1", "B", changed);
    ASSERT_TRUE(a.log->waitFor("meta:"));
    ASSERT_TRUE(c.log->waitFor("meta:"));
    ASSERT_TRUE(b.log->waitFor("meta:"));
    // One change gives one event, not one for each key that differs.
    EXPECT_EQ(a.log->only("meta:"), QStringList({"meta:B"}));
    EXPECT_EQ(parsed(a.room->remoteParticipant("B")->metadata()), changed);
    EXPECT_EQ(parsed(c.room->remoteParticipant("B")->metadata()), changed);
    EXPECT_EQ(parsed(b.room->localParticipant()->metadata()), changed);
}

TEST_P(SfuScenario, DroppedConnectionReconnectsWithTheParticipantsSeededAgain)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    ASSERT_TRUE(b.log->waitFor("joined:", 1));
    // From here the logs hold only what the drop causes, so a wait for "connected" means the
    // reconnect.
    a.log->clear();
    b.log->clear();
    harness().drop("r1", "A");
    ASSERT_TRUE(a.log->waitFor("connected"));
    // The old members are reported as gone before the room is connected again. Those found on the
    // new connection are simply there and raise no "joined" line, so room logic must read the list
    // again at "connected".
    EXPECT_EQ(a.log->lines(), QStringList({"reconnecting", "left:B", "left:C", "connected"}));
    EXPECT_EQ(identities(a.room->remoteParticipants()), QStringList({"B", "C"}));
    EXPECT_EQ(parsed(a.room->remoteParticipant("C")->metadata()), metadataOf("C"));
    EXPECT_EQ(a.room->connectionState(), ConnectionState::connected);
    ASSERT_TRUE(b.log->waitFor("joined:A"));
    // The others see an ordinary leave and join.
    EXPECT_EQ(b.log->lines(), QStringList({"left:A", "joined:A"}));
    // The connection carries packets again, both ways.
    publish(a, "back");
    publish(c, "to A", {"A"});
    ASSERT_TRUE(b.log->waitFor("data:A:back"));
    ASSERT_TRUE(a.log->waitFor("data:C:to A"));
}

// When the attempts run out, the room ends as disconnected with a reason and without remote
// members. It can still be used: a later connect works on the same object.
TEST_P(SfuScenario, ServerThatStaysAwayEndsInDisconnectedWithAReason)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    a.log->clear();
    harness().setAway(true);
    ASSERT_TRUE(a.log->waitFor("disconnected:"));
    EXPECT_EQ(a.log->lines(), QStringList({"reconnecting", "left:B", "disconnected:reconnectAttemptsExceeded"}));
    ASSERT_TRUE(b.log->waitFor("disconnected:"));
    EXPECT_EQ(a.room->connectionState(), ConnectionState::disconnected);
    EXPECT_TRUE(a.room->remoteParticipants().isEmpty());
    // The local participant is still there after the end, but sending through it throws.
    EXPECT_THROW(kv::test::await(a.room->localParticipant()->publishData("x", true)), SfuError);
    // Once the server is back, the same room connects again.
    harness().setAway(false);
    kv::test::await(a.room->connect(harness().url(), tokenFor("A")));
    EXPECT_EQ(a.log->lines().last(), "connected");
}

// Unlike a dropped connection, a removal starts no reconnect: B's log has no "reconnecting" line.
TEST_P(SfuScenario, RemovedParticipantIsDisconnectedForGood)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    harness().remove("r1", "B");
    ASSERT_TRUE(b.log->waitFor("disconnected:"));
    ASSERT_TRUE(a.log->waitFor("left:B"));
    EXPECT_EQ(b.log->lines(), QStringList({"connected", "disconnected:participantRemoved"}));
    EXPECT_EQ(b.room->connectionState(), ConnectionState::disconnected);
    // Later traffic gives a late event time to show; B's log must still have its two lines at the
    // end.
    publish(a, "after");
    harness().serverSend("r1", "marker");
    ASSERT_TRUE(a.log->waitFor("data:-:marker"));
    EXPECT_EQ(harness().participants("r1"), QStringList({"A"}));
    EXPECT_EQ(b.log->lines().size(), 2);
}

TEST_P(SfuScenario, LeavingOnPurposeRaisesClientInitiatedAndTheOthersSeeItGo)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    kv::test::await(b.room->disconnect());
    // Read straight after the await: the event has been raised by the time disconnect() finishes.
    EXPECT_EQ(b.log->lines(), QStringList({"connected", "disconnected:clientInitiated"}));
    ASSERT_TRUE(a.log->waitFor("left:B"));
    // Polled, because the server's list need not be up to date at the moment A hears of the leave.
    EXPECT_TRUE(kv::test::waitUntil([&] { return harness().participants("r1") == QStringList({"A"}); }));
    // A second disconnect does nothing.
    kv::test::await(b.room->disconnect());
    EXPECT_EQ(b.log->lines().size(), 2);
}

TEST_P(SfuScenario, SameIdentityJoiningAgainReplacesTheFirstSession)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    // The first session's reference stays usable next to the new one, so both logs can be checked.
    auto& again = join("A");
    ASSERT_TRUE(a.log->waitFor("disconnected:"));
    // The replaced session is told why and does not try to reconnect, which would throw out the
    // new one in turn.
    EXPECT_EQ(a.log->lines().last(), "disconnected:duplicateIdentity");
    EXPECT_EQ(identities(again.room->remoteParticipants()), QStringList({"B"}));
    publish(again, "still here");
    ASSERT_TRUE(b.log->waitFor("data:A:still here"));
    // B saw its peer stay: no leave, no second join.
    EXPECT_EQ(b.log->lines(), QStringList({"connected", "data:A:still here"}));
}

// 300 * 1024 is 307200 bytes, far over the 65536 that one packet may hold, so the content has to
// be put together again at the receiver. Both receivers must get it whole.
TEST_P(SfuScenario, ByteStreamOf300KiBArrivesWholeWithItsAttributes)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    auto* atB = collect(b, "chat_img");
    auto* atC = collect(c, "chat_img");
    QByteArray picture(300 * 1024, '\0');
    auto* rng = QRandomGenerator::global();
    // Random bytes include zeros and values that are not valid text, so a transfer that treated
    // the content as a string would show.
    for (auto& byte : picture)
        byte = char(rng->bounded(256));
    // Quotes and Arabic letters inside an attribute check that it arrives unchanged and is not cut
    // or escaped twice.
    const QString msg = R"({"type":"public","text":"","senderName":"أحمد"})";
    ByteStreamOptions options{"chat_img", "chat.jpg", "image/jpeg", {{"msg", msg}, {"w", "640"}, {"h", "480"}}, {}};
    kv::test::await(a.room->localParticipant()->sendByteStream(picture, options));
    // The handler runs when the stream begins, so one entry in the list is not enough; done says
    // that its content was read.
    ASSERT_TRUE(kv::test::waitUntil([&] { return atB->size() == 1 && atB->front()->done; }));
    ASSERT_TRUE(kv::test::waitUntil([&] { return atC->size() == 1 && atC->front()->done; }));
    for (const auto* results : {atB, atC}) {
        const auto& r = *results->front();
        EXPECT_EQ(r.error, QString());
        EXPECT_EQ(r.sender, "A");
        EXPECT_EQ(r.bytes, picture);
        EXPECT_EQ(r.info.topic, "chat_img");
        EXPECT_EQ(r.info.name, "chat.jpg");
        EXPECT_EQ(r.info.mimeType, "image/jpeg");
        EXPECT_EQ(r.info.totalSize, picture.size());
        EXPECT_EQ(r.info.attributes.value("msg"), msg);
        EXPECT_EQ(r.info.attributes.value("w"), "640");
        EXPECT_EQ(r.info.attributes.value("h"), "480");
    }
}

TEST_P(SfuScenario, PrivateByteStreamReachesOnlyItsDestination)
{
    auto& a = join("A");
    auto& b = join("B");
    auto& c = join("C");
    ASSERT_TRUE(a.log->waitFor("joined:", 2));
    auto* atB = collect(b, "chat_img");
    auto* atC = collect(c, "chat_img");
    const ByteStreamOptions options{"chat_img", "chat.jpg", "image/jpeg", {}, {"B"}};
    kv::test::await(a.room->localParticipant()->sendByteStream(QByteArray(40000, 'x'), options));
    // Sent after the stream: when C has the marker, a stream that wrongly went to C too would have
    // been announced by then.
    publish(a, "marker");
    ASSERT_TRUE(c.log->waitFor("data:A:marker"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return atB->size() == 1 && atB->front()->done; }));
    EXPECT_EQ(atB->front()->bytes.size(), 40000);
    EXPECT_TRUE(atC->empty());
}

// A topic takes one handler at a time. The second is refused and does not replace the first, and
// only unregistering makes the topic free again.
TEST_P(SfuScenario, SecondHandlerOnATopicIsRefusedWithTheExactText)
{
    auto& a = join("A");
    a.room->registerByteStreamHandler("chat_img", [](auto, auto) {});
    try {
        a.room->registerByteStreamHandler("chat_img", [](auto, auto) {});
        FAIL() << "a second handler was taken";
    } catch (const SfuError& e) {
        EXPECT_EQ(e.message(), R"(A byte stream handler for topic "chat_img" has already been set.)");
    }
    a.room->unregisterByteStreamHandler("chat_img");
    EXPECT_NO_THROW(a.room->registerByteStreamHandler("chat_img", [](auto, auto) {}));
}

// A first connect that fails is reported by the exception alone. No event is raised, the state is
// disconnected and there is no local participant.
TEST_P(SfuScenario, RefusedTokenFailsTheConnectWithoutADisconnectedEvent)
{
    auto room = makeRoom();
    EventLog log(*room);
    try {
        kv::test::await(room->connect(harness().url(), "not-a-token-of-this-server"));
        FAIL() << "connected with a foreign token";
    } catch (const SfuError& e) {
        EXPECT_TRUE(e.message().startsWith("connect: ")) << e.what();
        EXPECT_TRUE(e.message().contains("refused")) << e.what();
    }
    EXPECT_EQ(room->connectionState(), ConnectionState::disconnected);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(room->localParticipant(), nullptr);
}

TEST_P(SfuScenario, SilentServerFailsTheConnectAfterTheJoinLimit)
{
    // Set before connecting: the server then leaves the join unanswered, so only the room's own
    // time limit can end the wait.
    harness().setSilent(true);
    RoomOptions options = quick();
    // Shorter than the 3 s of quick(), to keep the test fast.
    options.joinTimeout = 300ms;
    auto room = makeRoom(options);
    EventLog log(*room);
    try {
        kv::test::await(room->connect(harness().url(), tokenFor("A")));
        FAIL() << "connected to a silent server";
    } catch (const SfuError& e) {
        EXPECT_EQ(e.message(), "connect: no answer from the server in time");
    }
    EXPECT_EQ(room->connectionState(), ConnectionState::disconnected);
    EXPECT_TRUE(log.lines().isEmpty());
}

// The limit itself is still allowed: 65537 bytes are refused by the sender with an error, 65536 go
// through.
TEST_P(SfuScenario, PacketOverTheLimitIsRefusedBeforeItLeaves)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    try {
        publish(a, QByteArray(limits::maxPacketBytes + 1, 'x'));
        FAIL() << "an oversized packet was sent";
    } catch (const SfuError& e) {
        EXPECT_EQ(e.message(), "publishData: a packet of 65537 bytes is larger than 65536");
    }
    publish(a, QByteArray(limits::maxPacketBytes, 'y'));
    ASSERT_TRUE(b.log->waitFor("data:"));
    // The first packet B logs must be the allowed one: "data:A:" has 7 characters, so the line has
    // 65543. The refused packet would have made it one longer.
    EXPECT_EQ(b.log->only("data:").front().size(), QStringLiteral("data:A:").size() + limits::maxPacketBytes);
}

// Disposing is final and quiet. The others see a normal leave, but the room itself logs not even
// "disconnected", and connecting it again throws, unlike after disconnect().
TEST_P(SfuScenario, DisposedRoomRaisesNothingMoreAndTheOthersSeeItGo)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:"));
    b.room->dispose();
    ASSERT_TRUE(a.log->waitFor("left:B"));
    // Traffic after the leave: once A has it, an event raised by the disposed room would have had
    // time to show.
    harness().serverSend("r1", "after");
    ASSERT_TRUE(a.log->waitFor("data:-:after"));
    EXPECT_EQ(b.log->lines(), QStringList({"connected"}));
    EXPECT_THROW(kv::test::await(b.room->connect(harness().url(), tokenFor("B"))), SfuError);
}

INSTANTIATE_TEST_SUITE_P(Backends, SfuScenario,
                         ::testing::Values(SfuHarness::Kind::memory, SfuHarness::Kind::standIn),
                         [](const auto& info) {
                             return info.param == SfuHarness::Kind::memory ? std::string("Memory")
                                                                           : std::string("StandIn");
                         });

}  // namespace
