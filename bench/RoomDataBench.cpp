// Room data packets through the session's reader (strict UTF-8, JSON, the classifier, the
// handler) beside a bare QJsonDocument parse of the same bytes. The public line's whole path
// should keep at least half the bare parse's rate.
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "room/sfu/memory/MemoryHub.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include "BenchApplication.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

QByteArray chatPacket()
{
    // QJsonObject keeps its keys sorted, so the bytes on the wire start with senderName and end
    // with type, whatever the order written here. This packet is paired with a null participant in
    // RoomData_onRoomData.
    const QJsonObject o{{"type", "system"},
                        {"senderName", "server"},
                        {"text", QString::fromUtf8("أهلاً بكم في سهرة الفن، الليلة موسيقى وطرب 🎵")},
                        {"ts", 1767186000000.0}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void RoomData_onRoomData(benchmark::State& state)
{
    (void)kv::bench::application();
    // The four collaborators are declared ahead of the session so that they are destroyed after
    // it.
    kv::room::sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    kv::room::RoomSessionController session({hub, scheduler, host, pendingLeave});
    // Serialised once outside the loop, so the timing covers only the reading side.
    const QByteArray packet = chatPacket();
    for (auto _ : state)
        session.onRoomData(packet, nullptr);
    benchmark::DoNotOptimize(session.publicMessages().size());
    // One packet an iteration, so the reported items per second are packets per second and compare
    // directly with the bare parse.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoomData_onRoomData);

QByteArray publicLine()
{
    // The senderId and senderColorKey agree with the identity and the colorKey in the token Omar
    // joins with below. Change them together, or the line no longer matches the participant it is
    // handed in with.
    const QJsonObject o{{"type", "public"},
                        {"senderId", "u-omar"},
                        {"senderName", "Omar"},
                        {"text", QString::fromUtf8("مساء الخير يا جماعة، الأغنية حلوة كثير 🎶")},
                        {"senderColorKey", "orange"},
                        {"replyToName", QString::fromUtf8("سارة")},
                        {"replyToText", QString::fromUtf8("أهلاً بكم")},
                        {"ts", 1767186000000.0}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A member's public line through the whole receive path: decode, classify, the record, the
// sender's own name and colour key, and the append to the list of 200.
void RoomData_publicLineReceived(benchmark::State& state)
{
    (void)kv::bench::application();
    kv::room::sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    kv::room::RoomSessionController session({hub, scheduler, host, pendingLeave});
    const QString room = QStringLiteral("1001");
    kv::test::await(session.connect(room, hub.tokenFor(room, "u-mona", "Mona", "{}"),
                                    kv::room::sfu::MemoryHub::url().toString()));
    // A second client on the same hub gives the session a real remote participant to pass as the
    // sender. It stays in scope until the loop is done, because sender is a raw pointer.
    std::unique_ptr<kv::room::sfu::Room> omar = hub.createRoom();
    kv::test::await(omar->connect(kv::room::sfu::MemoryHub::url(),
                                  hub.tokenFor(room, "u-omar", "Omar", R"({"colorKey":"orange"})")));
    // Omar's own connect finishing does not show that the session has seen him yet, so the
    // session's view is polled before the lookup.
    kv::test::waitUntil([&] { return session.room()->remoteParticipant("u-omar") != nullptr; });
    kv::room::sfu::RemoteParticipant* sender = session.room()->remoteParticipant("u-omar");
    // The result of the wait is not used; a wait that ran out shows up here as a null participant.
    if (!sender) {
        state.SkipWithError("the sender did not join");
        return;
    }
    const QByteArray packet = publicLine();
    for (auto _ : state)
        session.onRoomData(packet, sender);
    benchmark::DoNotOptimize(session.publicMessages().size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoomData_publicLineReceived);

void RoomData_bareJsonParse(benchmark::State& state)
{
    const QByteArray packet = chatPacket();
    for (auto _ : state) {
        // The document is built and destroyed within the iteration, so freeing it counts too.
        const QJsonDocument doc = QJsonDocument::fromJson(packet);
        benchmark::DoNotOptimize(doc.isObject());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoomData_bareJsonParse);

void RoomData_bareJsonParsePublicLine(benchmark::State& state)
{
    // The baseline for RoomData_publicLineReceived: if this reports 400,000 items a second, that
    // one should reach 200,000.
    const QByteArray packet = publicLine();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(packet);
        benchmark::DoNotOptimize(doc.isObject());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoomData_bareJsonParsePublicLine);

}  // namespace
