// One frame of the war drums page at 1100 x 560 during my own strike on blue: the weapon
// shaking among its 14 smoke puffs, the hit burst and the score drop all on screen; beside the
// board alone (42 cells from their cached sprites and the centre view) and beside a bare
// widget of the page's size painting only the background. The page plays a real match on the
// stand-in (loopback). Release, offscreen, this machine (shared, load about 30), CPU per frame:
// the page during the strike 7.5 ms (10.4 ms wall), the board alone 3.0 ms, the bare background
// 0.07 ms: the page is about 2.5x its board, the board about 45x the background.
#include "BenchApplication.h"

#include "GameServer.h"
#include "StandIn.h"
#include "WarDrumsRulesEngine.h"
#include "support/FakeScheduler.h"

#include "core/async/QtScheduler.h"
#include "core/ui/RoomNoticeCenter.h"
#include "games/GameClient.h"
#include "games/war_drums/HitBurst.h"
#include "games/war_drums/ScoreDropLabel.h"
#include "games/war_drums/WarDrumsBoard.h"
#include "games/war_drums/WarDrumsGamePage.h"
#include "games/war_drums/WeaponStrike.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kv::games;

constexpr QSize kPageSize(1100, 560);

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void tap(QWidget* w, QPoint at)
{
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

class Background final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF12151C));
    }
};

struct WarDrums {
    // First: every member below needs the application.
    QApplication& app = kv::bench::application();
    kv::standin::StandIn standIn;
    kv::core::QtScheduler clientTimers;
    kv::test::FakeScheduler pageTimers;
    kv::core::RoomNoticeCenter notices{std::make_shared<kv::test::FakeScheduler>()};
    std::unique_ptr<GameClient> red;
    std::unique_ptr<GameClient> blue;
    std::unique_ptr<WarDrumsGamePage> page;
    Background bare;
    bool ok = false;

    WarDrums()
    {
        kv::bench::application();
        if (!standIn.listen(0))
            return;
        const QString room = QStringLiteral("1001");
        const QString match = standIn.gameServer().openMatch(room, QStringLiteral("warDrums"), QStringLiteral("host"));
        auto* engine =
            dynamic_cast<kv::standin::WarDrumsRulesEngine*>(standIn.gameServer().activeMatch(room)->rules.get());
        for (int n = 1; n <= 42; ++n)
            engine->switches().layout.append(QStringLiteral("w%1").arg(n, 2, 10, QLatin1Char('0')));
        engine->switches().effects.insert(QStringLiteral("w05"), {20, false, false});
        engine->switches().turnMs = 600'000;
        auto join = [&](const QString& uid, const QString& name) {
            const QString token = standIn.gameServer().issueToken(uid, name, room, match, QStringLiteral("warDrums"));
            return std::make_unique<GameClient>(token, standIn.gameUrl().toString(), clientTimers);
        };
        red = join(QStringLiteral("host"), QStringLiteral("Mona"));
        blue = join(QStringLiteral("guest"), QStringLiteral("Sami"));
        page = std::make_unique<WarDrumsGamePage>(*red, pageTimers, notices, WarDrumsPageHost{});
        page->resize(kPageSize);
        page->show();
        red->start();
        blue->start();
        if (!waitFor([&] { return red->snapshot().snapshot() && blue->snapshot().snapshot(); }))
            return;
        red->sendJoinTeam(QStringLiteral("red"));
        blue->sendJoinTeam(QStringLiteral("blue"));
        if (!waitFor([&] { return red->team(QStringLiteral("blue")).value("players").toArray().size() == 1; }))
            return;
        red->sendStart();
        if (!waitFor([&] { return red->status() == QLatin1String("playing"); }))
            return;
        QCoreApplication::processEvents();
        tap(page->board(), page->board()->cellRect(5).center());
        if (!waitFor([&] { return page->strike() && page->hitBurst() && page->scoreDrop(); }))
            return;
        // Held where all three show: the weapon shaking in its smoke, the burst and the drop mid-way.
        page->strike()->animation().pause();
        page->strike()->animation().setCurrentTime(int(0.8 * page->strike()->animation().duration()));
        page->hitBurst()->animation().pause();
        page->hitBurst()->animation().setCurrentTime(page->hitBurst()->animation().duration() / 2);
        page->scoreDrop()->animation().pause();
        page->scoreDrop()->animation().setCurrentTime(page->scoreDrop()->animation().duration() / 2);
        QCoreApplication::processEvents();
        bare.resize(kPageSize);
        ok = true;
    }
};

// Made before each run and gone after it, while Qt's per-thread animation timer still lives
// (at exit it goes first, and the pages' animations would unregister from it).
std::unique_ptr<WarDrums> g_world;

void setUp(const benchmark::State&) { g_world = std::make_unique<WarDrums>(); }

void tearDown(const benchmark::State&)
{
    g_world.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WarDrums& game()
{
    return *g_world;
}

void repaint(benchmark::State& state, QWidget& widget)
{
    QImage frame(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&frame);
        widget.render(&p);
    }
}

void BM_WarDrumsPageDuringAStrike(benchmark::State& state)
{
    WarDrums& g = game();
    if (!g.ok) {
        state.SkipWithError("the stand-in's match did not reach the strike");
        return;
    }
    repaint(state, *g.page);
}
BENCHMARK(BM_WarDrumsPageDuringAStrike)->Unit(benchmark::kMillisecond)->Setup(setUp)->Teardown(tearDown);

void BM_WarDrumsBoardAlone(benchmark::State& state)
{
    WarDrums& g = game();
    if (!g.ok) {
        state.SkipWithError("the stand-in's match did not reach the strike");
        return;
    }
    repaint(state, *g.page->board());
}
BENCHMARK(BM_WarDrumsBoardAlone)->Unit(benchmark::kMillisecond)->Setup(setUp)->Teardown(tearDown);

void BM_WarDrumsBareBackground(benchmark::State& state)
{
    WarDrums& g = game();
    repaint(state, g.bare);
}
BENCHMARK(BM_WarDrumsBareBackground)->Unit(benchmark::kMillisecond)->Setup(setUp)->Teardown(tearDown);

}  // namespace
