// The stand-in program: serves the local stand-in on loopback until it is stopped.
// Usage: standin [--port N] [--janus ws://HOST:PORT]   (port 0 or missing: a free one; with --janus
// the rooms get voice and camera through that Janus). Prints "listening <url>" once ready.
#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "RoomPageEndpoints.h"
#include "StandIn.h"
#include "WarDrumsRulesEngine.h"

#include <QCoreApplication>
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
    if (args.contains(QStringLiteral("--demo-banners")))
        kv::standin::RoomPageEndpoints::of(standin).enableBannerDemo();
    standin.auth().setAnonKey(QString::fromUtf8(kv::build::kDevAnonKey));
    if (!standin.listen(port)) {
        QTextStream(stderr) << "standin: cannot listen on port " << port << "\n";
        return 2;
    }
    QTextStream(stdout) << "listening " << standin.baseUrl().toString() << Qt::endl;
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
