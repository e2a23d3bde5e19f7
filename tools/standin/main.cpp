// The stand-in program: serves the local stand-in on loopback until it is stopped.
// Usage: standin [--port N] [--janus ws://HOST:PORT] [--companion]   (port 0 or missing: a free one; with --janus
// the rooms get voice and camera through that Janus). Prints "listening <url>" once ready.
#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "CompanionMember.h"
#include "EntryVideos.h"
#include "RoomExpiryEndpoint.h"
#include "ProfileEndpoints.h"
#include "RoomPageEndpoints.h"
#include "StandIn.h"
#include "TestClips.h"
#include "WarDrumsRulesEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QTextStream>

#include <csignal>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--port"));
    if (i >= 0 && i + 1 < args.size())
        port = quint16(args[i + 1].toUInt());

    QUrl janus;
    if (const qsizetype j = args.indexOf(QStringLiteral("--janus")); j >= 0 && j + 1 < args.size())
        janus = QUrl(args[j + 1]);

    // One person can play war drums by hand: a bot takes the empty team.
    kv::standin::WarDrumsRulesEngine::defaults().botInEmptyTeam = true;
    kv::standin::StandIn standin;
    if (janus.isValid())
        standin.setMediaServer(janus);
    // The rooms' subscription dates, so room 1001 shows its notice and card.
    kv::standin::RoomExpiryEndpoint::of(standin).useSeed(true);
    if (args.contains(QStringLiteral("--demo-banners")))
        kv::standin::RoomPageEndpoints::of(standin).enableBannerDemo();
    standin.auth().setAnonKey(QString::fromUtf8(kv::build::kDevAnonKey));
    // The entry videos, made fresh for this run (none are kept in the tree).
    QTemporaryDir clips;
    auto makeClip = [&clips](const QString& name) -> QByteArray {
        const QString path = clips.filePath(name + QStringLiteral(".mp4"));
        if (!kv::standin::TestClips::make(path, {.width = 360, .height = 640, .frames = 60, .fps = 15}))
            return {};
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const QString& name : {QStringLiteral("royal_gate"), QStringLiteral("crown_fire")})
        standin.entryVideos().setClip(name, makeClip(name));
    standin.entryVideos().setOrangeClip(makeClip(QStringLiteral("orange")));
    standin.entryVideos().setClip(kv::standin::ProfileEndpoints::kStoryClip, makeClip(QStringLiteral("story")));
    if (!standin.listen(port)) {
        QTextStream(stderr) << "standin: cannot listen on port " << port << "\n";
        return 2;
    }
    if (args.contains(QStringLiteral("--companion"))) {
        (new kv::standin::CompanionMember(standin))->start();
        // The room whose private messages only staff may use, to see a refusal.
        (new kv::standin::CompanionMember(standin, QStringLiteral("1006")))->start();
    }
    QTextStream(stdout) << "listening " << standin.baseUrl().toString() << Qt::endl;
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
