// Data packets from A to B through the stand-in's signal server, beside a bare QWebSocket
// echo on the same machine: the SFU path costs two hops, JSON and base64 on top of that.
#include "SfuTokens.h"
#include "StandIn.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/net/NetRoom.h"

#include "BenchApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace kv::room::sfu;

// The first member of every fixture below: Qt objects need the application first.
struct App {
    App() { (void)kv::bench::application(); }
};

// Runs this thread's event loop until done() holds, and returns false once limitMs has passed. The
// condition is tested before the deadline, so one that already holds succeeds even with a limit of
// 0.
bool runUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// 25 bytes before the filler, 60 of filler and 19 after it make 104 bytes. All are ASCII, so the
// bare echo's QString has 104 characters and both paths carry the same payload.
const QByteArray kPacket = QByteArray(R"({"type":"public","text":")") + QByteArray(60, 'x') + R"(","senderName":"A"})";

// The stand-in with A and B joined in one room.
struct TwoMembers {
    App app;
    // Declared before the two rooms, so it outlives them: members are destroyed in reverse order,
    // and both clients go while their server still exists.
    kv::standin::StandIn standIn;
    NetRoom a;
    NetRoom b;
    bool ready = false;

    TwoMembers()
    {
        if (!standIn.listen(0))
            return;
        // Neither connect is awaited. Both joins progress together inside the wait below, and a
        // failed one appears only as that wait running out, which leaves ready false.
        auto& tokens = standIn.sfuTokens();
        (void)a.connect(standIn.sfuUrl(), tokens.issue(kv::standin::SfuGrant{"A", "A", "bench", {}}));
        (void)b.connect(standIn.sfuUrl(), tokens.issue(kv::standin::SfuGrant{"B", "B", "bench", {}}));
        // Both directions are checked because the round trip addresses B from A and A from B.
        ready = runUntil([&] { return a.remoteParticipant("B") && b.remoteParticipant("A"); });
    }
};

void BM_SfuRoundTrip(benchmark::State& state)
{
    TwoMembers room;
    if (!room.ready) {
        state.SkipWithError("the members did not join");
        return;
    }
    // B answers every packet from A.
    QObject::connect(&room.b, &Room::dataReceived, &room.b, [&](const QByteArray& data, RemoteParticipant*) {
        (void)room.b.localParticipant()->publishData(data, true, {"A"});
    });
    // Declared outside the loop because the handler captures it by reference and counts across all
    // iterations.
    int answers = 0;
    QObject::connect(&room.a, &Room::dataReceived, &room.a, [&](const QByteArray&, RemoteParticipant*) { ++answers; });
    for (auto _ : state) {
        // Taken before the send, so the answer cannot slip in uncounted. With 7 answers so far,
        // the wait ends at the eighth, which keeps one packet in flight at a time.
        const int before = answers;
        (void)room.a.localParticipant()->publishData(kPacket, true, {"B"});
        if (!runUntil([&] { return answers > before; })) {
            // SkipWithError only marks the run as failed; the return is what leaves the loop.
            state.SkipWithError("no answer");
            return;
        }
    }
}
// Wall time is used because a round trip includes waiting on sockets, which CPU time would leave
// out.
BENCHMARK(BM_SfuRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SfuPacketsPerSecond(benchmark::State& state)
{
    TwoMembers room;
    if (!room.ready) {
        state.SkipWithError("the members did not join");
        return;
    }
    const int burst = int(state.range(0));
    int received = 0;
    QObject::connect(&room.b, &Room::dataReceived, &room.b, [&](const QByteArray&, RemoteParticipant*) { ++received; });
    for (auto _ : state) {
        // Resetting is fine here because the previous iteration ended only after its whole burst
        // had arrived.
        received = 0;
        for (int i = 0; i < burst; ++i)
            (void)room.a.localParticipant()->publishData(kPacket, true);
        if (!runUntil([&] { return received >= burst; })) {
            state.SkipWithError("packets went missing");
            return;
        }
    }
    // The time shown is for a whole burst, while the item rate is per packet: 5 iterations of 1000
    // count as 5000 items.
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_SfuPacketsPerSecond)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// A bare echo: one socket to a server that sends every message straight back.
struct BareEcho {
    App app;
    QWebSocketServer server{QStringLiteral("echo"), QWebSocketServer::NonSecureMode};
    QWebSocket client;
    int received = 0;
    int serverReceived = 0;
    bool ready = false;

    BareEcho()
    {
        // Port 0 lets the system pick a free port, which serverPort() then supplies for the
        // client's address.
        if (!server.listen(QHostAddress::LocalHost, 0))
            return;
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
            auto* peer = server.nextPendingConnection();
            // The server owns the accepted socket, so the peer goes when the server does and needs
            // no cleanup of its own.
            peer->setParent(&server);
            QObject::connect(peer, &QWebSocket::textMessageReceived, peer, [this, peer](const QString& m) {
                ++serverReceived;
                peer->sendTextMessage(m);
            });
        });
        QObject::connect(&client, &QWebSocket::textMessageReceived, &client, [this] { ++received; });
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
        // Client and server live on this thread, so this one wait drives both ends of the
        // handshake.
        ready = runUntil([&] { return client.state() == QAbstractSocket::ConnectedState; });
    }
};

void BM_BareWebSocketEchoRoundTrip(benchmark::State& state)
{
    BareEcho echo;
    if (!echo.ready) {
        state.SkipWithError("no echo server");
        return;
    }
    // Converted once here, so the UTF-8 decoding stays out of the timing.
    const QString message = QString::fromUtf8(kPacket);
    for (auto _ : state) {
        const int before = echo.received;
        echo.client.sendTextMessage(message);
        if (!runUntil([&] { return echo.received > before; })) {
            state.SkipWithError("no echo");
            return;
        }
    }
}
BENCHMARK(BM_BareWebSocketEchoRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BareWebSocketMessagesPerSecond(benchmark::State& state)
{
    BareEcho echo;
    if (!echo.ready) {
        state.SkipWithError("no echo server");
        return;
    }
    const int burst = int(state.range(0));
    const QString message = QString::fromUtf8(kPacket);
    for (auto _ : state) {
        // The counter runs on across iterations instead of being reset: a second burst of 1000
        // starts at 1000 and waits for 2000.
        const int before = echo.received;
        for (int i = 0; i < burst; ++i)
            echo.client.sendTextMessage(message);
        if (!runUntil([&] { return echo.received >= before + burst; })) {
            state.SkipWithError("messages went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_BareWebSocketMessagesPerSecond)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
