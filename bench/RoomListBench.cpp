// The rooms list of a country, with 100 and with 1,000 rooms: building it and painting the
// first frame, then one frame per scroll step. Cards are drawn by one delegate from a model,
// so a frame's cost should follow the visible rows, not the list's length.
#include "BenchApplication.h"
#include "core/settings/Preferences.h"
#include "lobby/FavoritesNotifier.h"
#include "lobby/RoomListView.h"
#include "lobby/RoomRecord.h"
#include "lobby/RoomsModel.h"

#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using kv::lobby::RoomRecord;

std::vector<RoomRecord> rooms(int n)
{
    static const char* const types[] = {"bronze", "silver", "royal"};
    std::vector<RoomRecord> out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        RoomRecord r;
        r.id = QString::number(100000 + i);
        r.name = QStringLiteral("غرفة السهرة رقم %1").arg(i);
        r.roomType = QString::fromLatin1(types[i % 3]);
        r.isOpen = i % 7 != 0;
        r.isSuspended = i % 29 == 0;
        r.boosted = i % 11 == 0;
        r.activeCount = (i * 37) % 120;
        out.push_back(std::move(r));
    }
    return out;
}

struct ListFixture {
    QTemporaryDir dir;
    kv::core::Preferences prefs{dir.filePath(QStringLiteral("p.ini"))};
    kv::lobby::FavoritesNotifier favorites{prefs};
    std::unique_ptr<kv::lobby::RoomListView> view;

    ListFixture()
    {
        (void)kv::bench::application();
        view = std::make_unique<kv::lobby::RoomListView>(favorites, false);
        view->setLayoutDirection(Qt::RightToLeft);
        view->resize(420, 760);
        view->show();
    }
    // Paints the whole view into an image: the offscreen platform skips paints of windows it
    // never exposed, so a repaint() alone would measure nothing.
    void frame() { view->render(&target); }
    QImage target{420, 760, QImage::Format_ARGB32_Premultiplied};
};

void BM_RoomListBuildAndFirstFrame(benchmark::State& state)
{
    ListFixture f;
    const auto source = rooms(int(state.range(0)));
    for (auto _ : state) {
        f.view->setRooms(source);
        f.frame();
    }
}
BENCHMARK(BM_RoomListBuildAndFirstFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RoomListScrollFrame(benchmark::State& state)
{
    ListFixture f;
    f.view->setRooms(rooms(int(state.range(0))));
    f.frame();
    QScrollBar* bar = f.view->verticalScrollBar();
    const int step = 48;
    for (auto _ : state) {
        int next = bar->value() + step;
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        f.frame();
    }
}
BENCHMARK(BM_RoomListScrollFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RoomListLiveCountUpdate(benchmark::State& state)
{
    ListFixture f;
    const int n = int(state.range(0));
    f.view->setRooms(rooms(n));
    f.frame();
    int i = 0;
    for (auto _ : state) {
        f.view->rooms().setCount(QString::number(100000 + i % n), i % 90);
        ++i;
        f.frame();
    }
}
BENCHMARK(BM_RoomListLiveCountUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
