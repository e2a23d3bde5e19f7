// Room data packets through the session's reader (strict UTF-8, JSON, the classifier, the
// handler) beside a bare QJsonDocument parse of the same bytes.
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "room/sfu/memory/MemoryHub.h"
#include "support/FakeScheduler.h"

#include "BenchApplication.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

QByteArray chatPacket()
{
    const QJsonObject o{{"type", "system"},
                        {"senderName", "server"},
                        {"text", QString::fromUtf8("أهلاً بكم في سهرة الفن، الليلة موسيقى وطرب 🎵")},
                        {"ts", 1767186000000.0}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void RoomData_onRoomData(benchmark::State& state)
{
    (void)kv::bench::application();
    kv::room::sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    kv::room::RoomSessionController session({hub, scheduler, host, pendingLeave});
    const QByteArray packet = chatPacket();
    for (auto _ : state)
        session.onRoomData(packet, nullptr);
    benchmark::DoNotOptimize(session.publicMessages().size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoomData_onRoomData);

void RoomData_bareJsonParse(benchmark::State& state)
{
    const QByteArray packet = chatPacket();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(packet);
        benchmark::DoNotOptimize(doc.isObject());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoomData_bareJsonParse);

}  // namespace
