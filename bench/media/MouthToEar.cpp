// Measures a two-person call through a private Janus inside the network namespace (run through
// tests/support/netns-run.sh, as scripts/media-bench does). Each member is a process of its own
// (this program again, with --member), driven over its stdin and answering one line per command,
// so each client's CPU time is its own:
//  - mouth-to-ear: A's microphone opens on a tone (the click), and B's sink renders it; the
//    time between, over several clicks (both processes read the same monotonic clock);
//  - CPU: each member's and Janus's CPU time from /proc/<pid>/stat over the same stretch of the
//    call, both members talking (and sending their cameras with --camera);
//  - with --camera, the frames of A's camera B receives a second over that stretch, and their size.
// A measures nothing itself (a client as it runs); B reports what its sink renders.
#include "room/media/PrivateJanus.h"

#include "room/sfu/media/JanusClient.h"
#include "room/sfu/media/MediaSession.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSize>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace kv::room::sfu::media;
using kv::test::await;
using kv::test::waitUntil;

namespace {

const auto kLimit = std::chrono::seconds(10);

QString argValue(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    // The command name may hold spaces: count the fields after its closing parenthesis.
    const QByteArray text = f.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

AudioCaptureOptions captureOptions(bool processing)
{
    // The room's own capture set, gain control aside (it would ride the tone's level).
    AudioCaptureOptions options = AudioCaptureOptions::fixed();
    options.autoGainControl = false;
    if (!processing)
        options = AudioCaptureOptions{false, false, false, false, false, false, false};
    return options;
}

void reply(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One member: joins, then carries out the commands on stdin one at a time.
int runMember(const QStringList& args)
{
    const QString name = argValue(args, QStringLiteral("--member"));
    const bool measure = args.contains(QStringLiteral("--measure"));
    const AudioCaptureOptions options = captureOptions(!args.contains(QStringLiteral("--no-processing")));
    MediaSession::Config c;
    c.janusUrl = QUrl(argValue(args, QStringLiteral("--janus")));
    c.room = argValue(args, QStringLiteral("--room")).toLongLong();
    c.pin = argValue(args, QStringLiteral("--pin"));
    c.display = name;
    c.playout = PlayoutSink::silent();
    c.latencyMs = argValue(args, QStringLiteral("--latency"), QStringLiteral("30")).toInt();
    c.measurePlayout = measure;
    MediaSession session(c);
    const double frequency = argValue(args, QStringLiteral("--tone"), QStringLiteral("440")).toDouble();

    // What the sink renders: silence for a while arms the next click, the first loud buffer after
    // it is the click heard.
    double heard = -200.0;
    qint64 heardAt = 0;
    QElapsedTimer quiet;
    quiet.start();
    int frames = 0;
    QSize frameSize;
    QObject::connect(&session, &MediaSession::videoFrame, [&](qint64, const QImage& frame) {
        ++frames;
        frameSize = frame.size();
    });
    QObject::connect(&session, &MediaSession::playoutPeak, [&](double db, qint64 us) {
        heard = db;
        if (db > -60.0)
            quiet.restart();
        if (db > -30.0 && heardAt == 0)
            heardAt = us;
    });

    try {
        await(session.join(), kLimit);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: join failed: %s\n", qPrintable(name), e.what());
        return 1;
    }
    reply("feed " + QByteArray::number(session.feedId()));

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    bool done = false;
    auto handle = [&](const QList<QByteArray>& words) -> QByteArray {
        const QByteArray& verb = words.value(0);
        if (verb == "mic") {
            const bool on = words.value(1) == "1";
            const qint64 at = g_get_monotonic_time();
            await(session.setMicrophoneEnabled(on, options, CaptureSource::test(frequency)), kLimit);
            return "ok " + QByteArray::number(at);
        }
        if (verb == "sub") {
            await(session.subscribe(words.value(1).toLongLong()), kLimit);
            return "ok";
        }
        if (verb == "cam") {
            await(session.startCamera(CaptureSource::test(), CameraCaptureOptions{}), kLimit);
            return "ok " + session.videoMid().toUtf8();
        }
        if (verb == "substream") {
            await(session.subscribeStream(words.value(1).toLongLong(), QString::fromUtf8(words.value(2))), kLimit);
            return "ok";
        }
        if (verb == "heard") {
            // Anything louder than the bar, now or within the limit.
            return waitUntil([&] { return heard > -30.0; }, kLimit) ? "ok" : "error never heard";
        }
        if (verb == "quiet") {
            if (!waitUntil([&] { return quiet.elapsed() > 300; }, kLimit))
                return "error never quiet";
            heardAt = 0;
            return "ok";
        }
        if (verb == "click") {
            return waitUntil([&] { return heardAt != 0; }, kLimit) ? "ok " + QByteArray::number(heardAt)
                                                                    : "error click not heard";
        }
        if (verb == "frames") {
            return "ok " + QByteArray::number(frames) + ' ' + QByteArray::number(frameSize.width()) + 'x' +
                   QByteArray::number(frameSize.height());
        }
        if (verb == "leave") {
            await(session.leave(), kLimit);
            done = true;
            return "ok";
        }
        return "error unknown command";
    };
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            done = true;
            return;
        }
        pending.append(buffer, n);
        input.setEnabled(false);
        for (qsizetype end = pending.indexOf('\n'); end >= 0 && !done; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            try {
                reply(handle(line.split(' ')));
            } catch (const std::exception& e) {
                reply(QByteArray("error ") + e.what());
            }
        }
        input.setEnabled(true);
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return 0;
}

// A member process seen from the measuring one.
class Member {
public:
    Member(const QString& name, QStringList args)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments(QStringList{QStringLiteral("--member"), name} + args);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_buffer.append(m_process.readAllStandardOutput());
            for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
                m_lines.append(m_buffer.left(end).trimmed());
                m_buffer.remove(0, end + 1);
            }
        });
        m_process.start();
    }
    ~Member()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    // The next line the member says, or nothing within the limit.
    std::optional<QByteArray> next(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        if (!waitUntil([&] { return !m_lines.isEmpty() || m_process.state() == QProcess::NotRunning; }, limit) ||
            m_lines.isEmpty())
            return std::nullopt;
        return m_lines.takeFirst();
    }
    // Sends a command and gives what follows "ok", or throws with the member's answer.
    QByteArray ask(const QByteArray& command)
    {
        m_process.write(command + '\n');
        const auto line = next();
        if (!line || !line->startsWith("ok"))
            throw std::runtime_error((command + " -> " + line.value_or("no answer")).toStdString());
        return line->mid(3);
    }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_buffer;
    QList<QByteArray> m_lines;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--member")))
        return runMember(args);

    const int latencyMs = argValue(args, QStringLiteral("--latency"), QStringLiteral("30")).toInt();
    const int seconds = argValue(args, QStringLiteral("--seconds"), QStringLiteral("60")).toInt();
    const bool camera = args.contains(QStringLiteral("--camera"));
    const bool processing = !args.contains(QStringLiteral("--no-processing"));

    if (!kv::test::PrivateJanus::namespaceReady()) {
        std::fprintf(stderr, "run through tests/support/netns-run.sh (needs 127.0.0.2 on a veth)\n");
        return 2;
    }
    kv::test::PrivateJanus janus;
    if (!janus.start()) {
        std::fprintf(stderr, "janus did not start:\n%s\n", qPrintable(janus.log()));
        return 1;
    }
    const qint64 room = QRandomGenerator::global()->bounded(100000, 2000000000);
    const QString pin = QString::number(QRandomGenerator::global()->generate64(), 36);
    JanusClient admin;
    await(admin.connect(janus.url()), kLimit);
    const qint64 handle = await(admin.attachVideoRoom(), kLimit);
    await(admin.createRoom(handle, room, pin, 400000), kLimit);

    QStringList common{QStringLiteral("--janus"), janus.url().toString(), QStringLiteral("--room"),
                       QString::number(room), QStringLiteral("--pin"), pin, QStringLiteral("--latency"),
                       QString::number(latencyMs)};
    if (!processing)
        common << QStringLiteral("--no-processing");
    std::vector<double> delays;
    double cpuA = 0.0;
    double cpuB = 0.0;
    double cpuJanus = 0.0;
    double wallSeconds = 0.0;
    double framesPerSecond = 0.0;
    QByteArray frameSize;
    try {
        Member a(QStringLiteral("A"), common + QStringList{QStringLiteral("--tone"), QStringLiteral("440")});
        Member b(QStringLiteral("B"), common + QStringList{QStringLiteral("--tone"), QStringLiteral("660"),
                                                           QStringLiteral("--measure")});
        const auto feedA = a.next();
        const auto feedB = b.next();
        if (!feedA || !feedB || !feedA->startsWith("feed ") || !feedB->startsWith("feed "))
            throw std::runtime_error("a member did not join");
        const QByteArray idA = feedA->mid(5);
        const QByteArray idB = feedB->mid(5);
        a.ask("mic 1");
        b.ask("mic 1");
        b.ask("sub " + idA);
        a.ask("sub " + idB);
        if (camera) {
            const QByteArray midA = a.ask("cam");
            const QByteArray midB = b.ask("cam");
            b.ask("substream " + idA + ' ' + midA);
            a.ask("substream " + idB + ' ' + midB);
        }
        // B's playout carries only A's voice (B does not hear itself).
        b.ask("heard");
        for (int i = 0; i < 10; ++i) {
            a.ask("mic 0");
            b.ask("quiet");
            const qint64 clickAt = a.ask("mic 1").toLongLong();
            const qint64 heardAt = b.ask("click").toLongLong();
            delays.push_back(double(heardAt - clickAt) / 1000.0);
        }

        const int frames0 = b.ask("frames").split(' ').value(0).toInt();
        const double a0 = processCpuSeconds(a.pid());
        const double b0 = processCpuSeconds(b.pid());
        const double janus0 = processCpuSeconds(janus.processId());
        QElapsedTimer wall;
        wall.start();
        {
            QEventLoop idle;
            QTimer::singleShot(std::chrono::seconds(seconds), &idle, &QEventLoop::quit);
            idle.exec();
        }
        wallSeconds = double(wall.elapsed()) / 1000.0;
        cpuA = (processCpuSeconds(a.pid()) - a0) / wallSeconds * 100.0;
        cpuB = (processCpuSeconds(b.pid()) - b0) / wallSeconds * 100.0;
        cpuJanus = (processCpuSeconds(janus.processId()) - janus0) / wallSeconds * 100.0;
        const QList<QByteArray> frames1 = b.ask("frames").split(' ');
        framesPerSecond = double(frames1.value(0).toInt() - frames0) / wallSeconds;
        frameSize = frames1.value(1);
        a.ask("leave");
        b.ask("leave");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "call failed: %s\n", e.what());
    }
    std::sort(delays.begin(), delays.end());

    std::printf("webrtcbin latency %d ms, %s, processing %s\n", latencyMs, camera ? "both cameras on" : "voice only",
                processing ? "on" : "off");
    if (!delays.empty())
        std::printf("  mouth-to-ear (microphone open -> B's sink renders): median %.1f ms, min %.1f, max %.1f (%zu clicks)\n",
                    delays[delays.size() / 2], delays.front(), delays.back(), delays.size());
    if (camera)
        std::printf("  camera: %.1f frames a second of A's at B, %s\n", framesPerSecond, frameSize.constData());
    std::printf("  CPU over %.0f s, %% of a core: client A %.1f, client B %.1f (with its sink measured), Janus %.1f\n",
                wallSeconds, cpuA, cpuB, cpuJanus);
    await(admin.destroy(), kLimit);
    return delays.size() == 10 ? 0 : 1;
}
