// One full repaint of the hand game page at 900 x 640: four seats, my 14 cards in two rows,
// six table melds and the piles, while the deal's flights are in the air (14 to my hand and
// 15 backs to the seats, all half way), beside the same page at rest and beside a bare widget
// of that size painting only the backdrop. The page plays a real match on the stand-in
// (loopback), so it draws what a player sees.
// Release, offscreen, this machine (shared, load about 30), CPU per frame: 29 flights in the
// air 14.4 ms (23.5 ms wall), at rest 6.2 ms, the bare backdrop 0.06 ms: the flights cost about
// 2.3x the page at rest, which is itself about 100x the backdrop (its styled child widgets).
#include "BenchApplication.h"

#include "GameServer.h"
#include "HandRulesEngine.h"
#include "StandIn.h"
#include "support/FakeScheduler.h"

#include "core/async/QtScheduler.h"
#include "games/GameClient.h"
#include "games/animations/FlyingCard.h"
#include "games/hand/HandGamePage.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kv::games;

constexpr QSize kPageSize(900, 640);

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The backdrop alone, as the page paints it.
class Backdrop final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xFF1B1333));
        g.setColorAt(1, QColor(0xFF0D2B22));
        p.fillRect(rect(), g);
    }
};

struct HandTable {
    // First: every member below needs the application.
    QApplication& app = kv::bench::application();
    kv::standin::StandIn standIn;
    kv::core::QtScheduler clientTimers;
    std::unique_ptr<GameClient> host;
    std::vector<std::unique_ptr<GameClient>> others;
    kv::test::FakeScheduler flightTimers;
    kv::test::FakeScheduler restTimers;
    std::unique_ptr<HandGamePage> inFlight;
    std::unique_ptr<HandGamePage> atRest;
    Backdrop bare;
    bool ok = false;

    HandTable()
    {
        kv::bench::application();
        if (!standIn.listen(0))
            return;
        const QString room = QStringLiteral("1001");
        const QString match = standIn.gameServer().openMatch(room, QStringLiteral("hand"), QStringLiteral("host"));
        auto* engine = dynamic_cast<kv::standin::HandRulesEngine*>(standIn.gameServer().activeMatch(room)->rules.get());
        engine->switches().turnMs = 600'000;
        engine->switches().botDelayMs = 600'000;
        engine->switches().autoStartMs = 600'000;
        auto join = [&](const QString& uid, const QString& name) {
            const QString token = standIn.gameServer().issueToken(uid, name, room, match, QStringLiteral("hand"));
            auto c = std::make_unique<GameClient>(token, standIn.gameUrl().toString(), clientTimers);
            c->start();
            return c;
        };
        host = join(QStringLiteral("host"), QStringLiteral("Mona"));
        others.push_back(join(QStringLiteral("p2"), QStringLiteral("Sami")));
        others.push_back(join(QStringLiteral("p3"), QStringLiteral("Lina")));
        others.push_back(join(QStringLiteral("p4"), QStringLiteral("Omar")));
        if (!waitFor([&] { return host->snapshot().snapshot().has_value() && others.back()->myUid(); }))
            return;
        host->sendStartWithSeats(4);
        if (!waitFor([&] { return host->status() == QLatin1String("playing") && host->myHand().size() == 14; }))
            return;
        // Six melds on the table: two before each opponent, as the server would show them.
        QJsonObject state = host->snapshot().snapshot().value();
        QJsonArray seats = state.value(QLatin1String("seats")).toArray();
        const char* melds[6] = {"S3#2,S4#2,S5#2", "D9#2,D10#2,DJ#2,DQ#2", "H8#2,S8#2,C8#2",
                                "C2#2,C3#2,JO3",  "HK#2,SK#2,DK#2,CK#2",  "D4#2,D5#2,D6#2"};
        int m = 0;
        for (int i = 0; i < seats.size(); ++i) {
            QJsonObject s = seats.at(i).toObject();
            if (s.value(QLatin1String("uid")).toString() == QLatin1String("host"))
                continue;
            QJsonArray list;
            for (int k = 0; k < 2 && m < 6; ++k, ++m)
                list.append(QJsonObject{{"id", QStringLiteral("t%1").arg(m)},
                                        {"cards", QJsonArray::fromStringList(QString::fromLatin1(melds[m]).split(QLatin1Char(',')))}});
            s.insert(QStringLiteral("hasMelded"), true);
            s.insert(QStringLiteral("melds"), list);
            seats.replace(i, s);
        }
        state.insert(QStringLiteral("seats"), seats);
        const QJsonObject message{{"type", "state"}, {"state", state}};
        standIn.gameServer().sendRawText(QStringLiteral("host"),
                                         QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        if (!waitFor([&] { return host->snapshot().snapshot()->value("seats").toArray().size() == 4 &&
                                  QJsonDocument(host->snapshot().snapshot().value()).toJson().contains("\"t5\""); }))
            return;

        inFlight = makePage(flightTimers);
        atRest = makePage(restTimers);
        // The deal's staggered starts, then every flight held half way.
        while (flightTimers.fireNext()) {
        }
        for (FlyingCard* f : inFlight->overlay()->findChildren<FlyingCard*>()) {
            f->animation()->pause();
            f->animation()->setCurrentTime(f->animation()->duration() / 2);
        }
        while (restTimers.fireNext()) {
        }
        for (FlyingCard* f : atRest->overlay()->findChildren<FlyingCard*>())
            f->animation()->setCurrentTime(f->animation()->duration());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bare.resize(kPageSize);
        ok = true;
    }

    std::unique_ptr<HandGamePage> makePage(kv::test::FakeScheduler& timers)
    {
        HandPageContext ctx;
        ctx.scheduler = &timers;
        ctx.close = [](QWidget* p) { p->hide(); };
        ctx.now = [] { return qint64(1'000'000); };
        auto page = std::make_unique<HandGamePage>(*host, ctx);
        page->resize(kPageSize);
        page->show();
        QCoreApplication::processEvents();
        // My hand in two rows: the first seven cards go up.
        const QStringList hand = host->myHand();
        for (int i = 0; i < 7 && i < hand.size(); ++i)
            page->moveCardToGap(hand.at(i), 0, i);
        return page;
    }

    [[nodiscard]] int flights(const HandGamePage& page) const
    {
        return int(page.overlay()->findChildren<FlyingCard*>().size());
    }
};

// Made before each run and gone after it, while Qt's per-thread animation timer still lives
// (at exit it goes first, and the pages' animations would unregister from it).
std::unique_ptr<HandTable> g_world;

void setUp(const benchmark::State&) { g_world = std::make_unique<HandTable>(); }

void tearDown(const benchmark::State&)
{
    g_world.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HandTable& table()
{
    return *g_world;
}

void repaint(benchmark::State& state, QWidget& widget)
{
    QImage frame(kPageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&frame);
        widget.render(&p);
    }
}

void BM_HandPageDealInTheAir(benchmark::State& state)
{
    HandTable& t = table();
    if (!t.ok) {
        state.SkipWithError("the stand-in's match did not start");
        return;
    }
    state.counters["flights"] = t.flights(*t.inFlight);
    repaint(state, *t.inFlight);
}
BENCHMARK(BM_HandPageDealInTheAir)->Unit(benchmark::kMillisecond)->Setup(setUp)->Teardown(tearDown);

void BM_HandPageAtRest(benchmark::State& state)
{
    HandTable& t = table();
    if (!t.ok) {
        state.SkipWithError("the stand-in's match did not start");
        return;
    }
    state.counters["flights"] = t.flights(*t.atRest);
    repaint(state, *t.atRest);
}
BENCHMARK(BM_HandPageAtRest)->Unit(benchmark::kMillisecond)->Setup(setUp)->Teardown(tearDown);

void BM_HandPageBareBackdrop(benchmark::State& state)
{
    HandTable& t = table();
    repaint(state, t.bare);
}
BENCHMARK(BM_HandPageBareBackdrop)->Unit(benchmark::kMillisecond)->Setup(setUp)->Teardown(tearDown);

}  // namespace
