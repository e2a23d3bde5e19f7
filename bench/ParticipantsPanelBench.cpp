// One session notification as the room page handles it: the participants are sorted again and
// the visible part of the panel is painted, with 50 and with 500 members in the room; beside it
// a bare list view of as many names, reset and painted the same way. The panel's cost should
// follow the visible rows plus one sort, close to the bare list's.
#include "BenchApplication.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "room/screen/ParticipantTileDelegate.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/ParticipantsPanel.h"
#include "room/screen/RoleColors.h"
#include "room/sfu/Room.h"
#include "room/sfu/memory/MemoryHub.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

namespace {

// A Crowd fills one room through the in-memory hub, and its session is the source from which the
// participants model is rebuilt on every timed step before the panel is rendered. The bare list
// follows the same pattern with a string model: replace the rows, then render into an image of
// equal size. Joining happens before the loops, so only the rebuild and the paint are measured.
constexpr const char* kRoom = "1001";

// Roles repeat every six members, half of them guests, while the flags follow other periods so
// that they fall on different roles. Member 39 is an admin (39 % 6 = 3), banned (39 = 3 * 13) and
// has a colour key, but is not royal. Multiples of 3 land only on role slots 0 and 3, so a colour
// key is either guest or admin.
QString metadataOf(int i)
{
    static const char* const roles[] = {"guest", "guest", "guest", "admin", "support", "master"};
    QJsonObject o{{QStringLiteral("role"), QLatin1String(roles[i % 6])}};
    if (i % 9 == 0)
        o.insert(QStringLiteral("isRoyal"), true);
    if (i % 13 == 0)
        o.insert(QStringLiteral("banned"), true);
    if (i % 3 == 0)
        o.insert(QStringLiteral("colorKey"), QLatin1String(roles[i % 6]));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A room of n members on the in-memory SFU, seen by one session.
struct Crowd {
    // Members are destroyed in reverse order: the rooms go first, then the session, and only then
    // the hub, scheduler and host they were set up with.
    kv::room::sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    std::unique_ptr<kv::room::RoomSessionController> session;
    std::deque<std::unique_ptr<kv::room::sfu::Room>> members;

    explicit Crowd(int n)
    {
        kv::room::RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
        // Set before the services are moved into the controller; it reports the app as resumed for
        // the whole run.
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        session = std::make_unique<kv::room::RoomSessionController>(std::move(services));
        const QString room = QString::fromLatin1(kRoom);
        kv::test::await(session->connect(QStringLiteral("Bench"), hub.tokenFor(room, QStringLiteral("me"),
                                                                             QStringLiteral("Me"), metadataOf(1)),
                                         kv::room::sfu::MemoryHub::url().toString()));
        // The session itself is one of the n, so only n - 1 others join: for n = 50 they are m0 to
        // m48. Each connection is awaited before the next begins, and the wait after the loop lets
        // the session's own view catch up with the joins.
        for (int i = 0; i < n - 1; ++i) {
            members.push_back(hub.createRoom());
            kv::test::await(members.back()->connect(
                kv::room::sfu::MemoryHub::url(),
                hub.tokenFor(room, QStringLiteral("m%1").arg(i), QStringLiteral("عضو رقم %1").arg(i), metadataOf(i))));
        }
        (void)kv::test::waitUntil(
            [&] { return session->room() && session->room()->remoteParticipants().size() == qsizetype(n - 1); }, std::chrono::seconds(60));
    }
};

void BM_SessionNotificationPanel(benchmark::State& state)
{
    (void)kv::bench::application();
    const int n = int(state.range(0));
    Crowd crowd(n);
    kv::room::ParticipantsModel model;
    kv::room::ParticipantTileDelegate delegate;
    // Built from the model and the delegate, so it is declared after them and destroyed before
    // them.
    kv::room::ParticipantsPanel panel(model, delegate);
    panel.resize(360, 760);
    panel.show();
    const kv::room::RoleColors colors;
    QImage target(360, 760, QImage::Format_ARGB32_Premultiplied);
    // Nobody counts as broadcasting, so that state stays the same in every rebuild.
    auto broadcasting = [](const QString&) { return false; };
    for (auto _ : state) {
        model.rebuild(*crowd.session, colors, broadcasting);
        panel.render(&target);
    }
    // The row count is reported beside the time, showing how many rows the model really held for
    // the given argument.
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_SessionNotificationPanel)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SessionNotificationBareList(benchmark::State& state)
{
    (void)kv::bench::application();
    const int n = int(state.range(0));
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("عضو رقم %1").arg(i);
    QStringListModel model;
    QListView view;
    view.setModel(&model);
    // Lets the view take one row's size for all of them instead of asking each row, which keeps
    // this baseline low at 500 names.
    view.setUniformItemSizes(true);
    view.resize(360, 760);
    view.show();
    QImage target(360, 760, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Setting the list resets the model even when the names are the same, so the view has to
        // lay out again on every step.
        model.setStringList(names);
        view.render(&target);
    }
}
BENCHMARK(BM_SessionNotificationBareList)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
