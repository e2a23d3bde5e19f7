// The room chat column holding 100 and 10,000 lines: one line appended (the oldest dropped, as
// at the cap), then one 420 x 760 frame laid out and painted. Rows keep their heights on an
// offset base, so the 10,000 case should cost no more than about 1.2 times the 100 case.
#include "BenchApplication.h"
#include "chat/PublicChatModel.h"
#include "room/screen/RoomChatList.h"
#include "chat/ChatRowView.h"

#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

kv::core::ChatMessage benchLine(int i)
{
    kv::core::ChatMessage m;
    m.senderId = QStringLiteral("u%1").arg(i % 17);
    m.senderName = QStringLiteral("عضو رقم %1").arg(i % 17);
    m.text = i % 3 == 0 ? QStringLiteral("مرحباً بالجميع في الغرفة، كيف حالكم الليلة؟ %1").arg(i)
                        : QStringLiteral("line %1").arg(i);
    m.senderIsRoyal = i % 7 == 0;
    m.senderIsSupport = i % 11 == 0;
    if (i % 5 == 0) {
        m.replyToName = QStringLiteral("سارة");
        m.replyToText = QStringLiteral("نعم");
    }
    m.ts = 1'700'000'000'000 + i * 1000LL;
    return m;
}

void BM_ChatListAppendAndFrame(benchmark::State& state)
{
    (void)kv::bench::application();
    const int n = int(state.range(0));
    kv::room::RoomChatList list;
    list.setLayoutDirection(Qt::RightToLeft);
    list.resize(420, 760);
    for (int i = 0; i < n; ++i)
        list.chatModel().append(benchLine(i), false);
    list.show();
    QImage target(420, 760, QImage::Format_ARGB32_Premultiplied);
    list.render(&target);
    int next = n;
    for (auto _ : state) {
        list.chatModel().append(benchLine(next++), true);
        list.view()->jumpToEnd();
        list.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["rows"] = list.view()->rowCount();
}
BENCHMARK(BM_ChatListAppendAndFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
