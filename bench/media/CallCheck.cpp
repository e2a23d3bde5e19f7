// Two clients on this machine in one room, as scripts/run serves it: the stand-in's signal
// server with a Janus on the machine's own addresses (scripts/call-check starts it). Each
// client sends a tone of its own (440 Hz and 660 Hz) and must hear the other's.
// Usage: kv_call_check ws://127.0.0.1:PORT   (the Janus WebSocket address)
#include "SfuTokens.h"
#include "StandIn.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/media/MediaSession.h"
#include "room/sfu/net/NetRoom.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <memory>

using namespace kv::room::sfu;
using kv::test::await;
using kv::test::waitUntil;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: kv_call_check ws://127.0.0.1:PORT\n");
        return 2;
    }
    kv::standin::StandIn standIn;
    if (!standIn.listen(0))
        return 1;
    standIn.setMediaServer(QUrl(app.arguments().at(1)));
    const auto limit = std::chrono::seconds(10);

    struct Client {
        std::unique_ptr<NetRoom> room;
        double heard = -200.0;
    };
    Client a;
    Client b;
    const auto join = [&](Client& c, const QString& name, double tone) {
        c.room = std::make_unique<NetRoom>();
        media::MediaSetup setup;
        setup.microphone = media::CaptureSource::test(tone);
        setup.playout = media::PlayoutSink::silent();
        c.room->setMediaSetup(setup);
        const QString token = standIn.sfuTokens().issue(kv::standin::SfuGrant{name, name, QStringLiteral("call"), {}});
        await(c.room->connect(standIn.sfuUrl(), token), limit);
        if (!c.room->mediaSession())
            throw std::runtime_error("the join named no media server");
        QObject::connect(c.room->mediaSession(), &media::MediaSession::feedLevel,
                         [&c](qint64, double decoded, double) { c.heard = std::max(c.heard, decoded); });
        AudioCaptureOptions options;
        options.echoCancellation = false;  // nothing plays out here
        await(c.room->localParticipant()->setMicrophoneEnabled(true, options), limit);
    };
    try {
        join(a, QStringLiteral("A"), 440.0);
        join(b, QStringLiteral("B"), 660.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "join failed: %s\n", e.what());
        return 1;
    }
    const bool ok = waitUntil([&] { return a.heard > -30.0 && b.heard > -30.0; }, limit);
    std::printf("A hears B at %.1f dB, B hears A at %.1f dB: %s\n", a.heard, b.heard, ok ? "ok" : "FAILED");
    const QPointer<media::MediaSession> sa = a.room->mediaSession();
    const QPointer<media::MediaSession> sb = b.room->mediaSession();
    await(a.room->disconnect(), limit);
    await(b.room->disconnect(), limit);
    // The media sessions leave Janus before the program ends.
    waitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sa.isNull() && sb.isNull();
        },
        limit);
    return ok ? 0 : 1;
}
