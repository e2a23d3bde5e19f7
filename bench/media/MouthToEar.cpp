// Measures a two-person voice call through a private Janus inside the network namespace
// (run through tests/support/netns-run.sh, as scripts/media-bench does):
//  - mouth-to-ear: A's microphone opens on a tone (the click), and B's sink renders it; the
//    time between, over several clicks;
//  - CPU: the process's CPU time over a stretch of the call with both members talking, halved
//    for one client (both clients run in this process), and Janus's own;
//  - with --camera, the frames of A's camera B receives a second over that stretch, and their size.
#include "room/media/PrivateJanus.h"

#include "room/sfu/media/JanusClient.h"
#include "room/sfu/media/MediaSession.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QRandomGenerator>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kv::room::sfu::media;
using kv::test::await;
using kv::test::waitUntil;

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    if (fields.size() < 15)
        return 0.0;
    return double(fields[13].toLongLong() + fields[14].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int latencyMs = 30;
    if (const qsizetype i = args.indexOf(QStringLiteral("--latency")); i >= 0 && i + 1 < args.size())
        latencyMs = args[i + 1].toInt();
    const bool camera = args.contains(QStringLiteral("--camera"));

    if (!kv::test::PrivateJanus::namespaceReady()) {
        std::fprintf(stderr, "run through tests/support/netns-run.sh (needs 127.0.0.2 on a veth)\n");
        return 2;
    }
    kv::test::PrivateJanus janus;
    if (!janus.start()) {
        std::fprintf(stderr, "janus did not start:\n%s\n", qPrintable(janus.log()));
        return 1;
    }
    const auto limit = std::chrono::seconds(10);
    const qint64 room = QRandomGenerator::global()->bounded(100000, 2000000000);
    const QString pin = QString::number(QRandomGenerator::global()->generate64(), 36);
    JanusClient admin;
    await(admin.connect(janus.url()), limit);
    const qint64 handle = await(admin.attachVideoRoom(), limit);
    await(admin.createRoom(handle, room, pin, 400000), limit);

    auto member = [&](const QString& name) {
        MediaSession::Config c;
        c.janusUrl = janus.url();
        c.room = room;
        c.pin = pin;
        c.display = name;
        c.playout = PlayoutSink::silent();
        c.latencyMs = latencyMs;
        c.measurePlayout = true;
        auto s = std::make_unique<MediaSession>(c);
        await(s->join(), limit);
        return s;
    };
    auto a = member(QStringLiteral("A"));
    auto b = member(QStringLiteral("B"));
    // The room's own capture set, gain control aside (it would ride the tone's level).
    AudioCaptureOptions options = AudioCaptureOptions::fixed();
    options.autoGainControl = false;
    if (args.contains(QStringLiteral("--no-processing")))
        options = AudioCaptureOptions{false, false, false, false, false, false, false};
    await(a->setMicrophoneEnabled(true, options, CaptureSource::test(440.0)), limit);
    await(b->setMicrophoneEnabled(true, options, CaptureSource::test(660.0)), limit);
    await(b->subscribe(a->feedId()), limit);
    await(a->subscribe(b->feedId()), limit);
    if (camera) {
        await(a->startCamera(CaptureSource::test(), CameraCaptureOptions{}), limit);
        await(b->startCamera(CaptureSource::test(), CameraCaptureOptions{}), limit);
        await(b->subscribeStream(a->feedId(), a->videoMid()), limit);
        await(a->subscribeStream(b->feedId(), b->videoMid()), limit);
    }

    // B's playout carries only A's voice (B does not hear itself).
    double heard = -200.0;
    qint64 heardAt = 0;
    QObject::connect(b.get(), &MediaSession::playoutPeak, [&](double db, qint64 us) {
        heard = db;
        if (db > -30.0 && heardAt == 0)
            heardAt = us;
    });
    if (!waitUntil([&] { return heard > -30.0; }, limit)) {
        std::fprintf(stderr, "B never heard A\n");
        return 1;
    }

    std::vector<double> delays;
    for (int i = 0; i < 10; ++i) {
        await(a->setMicrophoneEnabled(false, options), limit);
        QElapsedTimer quiet;
        quiet.start();
        // Silence at B's sink for a while before each click.
        if (!waitUntil([&] {
                if (heard > -60.0)
                    quiet.restart();
                return quiet.elapsed() > 300;
            }, limit))
            break;
        heardAt = 0;
        const qint64 clickAt = g_get_monotonic_time();
        await(a->setMicrophoneEnabled(true, options), limit);
        if (!waitUntil([&] { return heardAt != 0; }, limit))
            break;
        delays.push_back(double(heardAt - clickAt) / 1000.0);
    }
    std::sort(delays.begin(), delays.end());

    int framesAtB = 0;
    QSize frameSize;
    QObject::connect(b.get(), &MediaSession::videoFrame, [&, feedA = a->feedId()](qint64 feed, const QImage& frame) {
        if (feed != feedA)
            return;
        ++framesAtB;
        frameSize = frame.size();
    });
    const double cpu0 = cpuSeconds();
    const double janus0 = processCpuSeconds(janus.processId());
    QElapsedTimer wall;
    wall.start();
    {
        // A plain event loop: the measured stretch must not spin the Qt thread.
        QEventLoop idle;
        QTimer::singleShot(std::chrono::seconds(10), &idle, &QEventLoop::quit);
        idle.exec();
    }
    const double seconds = double(wall.elapsed()) / 1000.0;
    const int framesInStretch = framesAtB;
    const double clientShare = (cpuSeconds() - cpu0) / seconds / 2.0 * 100.0;
    const double janusShare = (processCpuSeconds(janus.processId()) - janus0) / seconds * 100.0;

    std::printf("webrtcbin latency %d ms%s%s\n", latencyMs, camera ? ", both cameras on" : ", voice only",
                options.echoCancellation ? "" : ", no capture processing");
    if (!delays.empty())
        std::printf("mouth-to-ear (microphone open -> B's sink renders): median %.1f ms, min %.1f, max %.1f (%zu clicks)\n",
                    delays[delays.size() / 2], delays.front(), delays.back(), delays.size());
    if (camera)
        std::printf("camera: %.1f frames a second of A's at B, %dx%d\n", double(framesInStretch) / seconds,
                    frameSize.width(), frameSize.height());
    std::printf("CPU: one client %.1f%% of a core (process / 2), Janus %.1f%%\n", clientShare, janusShare);

    await(a->leave(), limit);
    await(b->leave(), limit);
    await(admin.destroy(), limit);
    return delays.size() == 10 ? 0 : 1;
}
