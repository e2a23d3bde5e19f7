#include "EntryVideos.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kv::standin {

EntryVideos::EntryVideos(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    EncodedRoutes& routes = standIn.routes();
    routes.add(QStringLiteral("/media/entries/<arg>"), [this](const QStringList& args, const QHttpServerRequest&) {
        QString name = args.value(0);
        if (name.endsWith(QLatin1String(".mp4")))
            name.chop(4);
        // Counted before the lookup, so a name that ends in NotFound counts too. The suffix is
        // already gone: "a.mp4" and "a" share one count.
        ++m_requests[name];
        using Code = QHttpServerResponder::StatusCode;
        if (name == QLatin1String("status204"))
            return QHttpServerResponse(Code::NoContent);
        if (name == QLatin1String("status304"))
            return QHttpServerResponse(Code::NotModified);
        if (name == QLatin1String("status500"))
            return QHttpServerResponse("video/mp4", QByteArray(4096, 'v'), Code::InternalServerError);
        if (name == QLatin1String("bytes1023"))
            return QHttpServerResponse("video/mp4", QByteArray(1023, 'v'));
        if (name == QLatin1String("bytes1024"))
            return QHttpServerResponse("video/mp4", QByteArray(1024, 'v'));
        if (name == QLatin1String("huge"))
            return QHttpServerResponse("video/mp4", QByteArray(m_hugeSize, 'v'));
        // The fixed names above are tested first, so a clip set under one of them, such as "huge",
        // is not reached.
        const auto it = m_clips.constFind(name);
        if (it == m_clips.constEnd())
            return QHttpServerResponse(Code::NotFound);
        return QHttpServerResponse("video/mp4", *it);
    });
    routes.add(orangePath(), [this](const QStringList&, const QHttpServerRequest&) {
        ++m_requests[QStringLiteral("orange")];
        if (m_orange.isEmpty())
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        return QHttpServerResponse("video/mp4", m_orange);
    });
}

EntryVideos::~EntryVideos() = default;

QUrl EntryVideos::url(const QString& name) const
{
    QUrl u = m_standIn.baseUrl();
    // The route captures a single segment, so a name with a slash in it would not match.
    u.setPath(QStringLiteral("/media/entries/") + name + QStringLiteral(".mp4"));
    return u;
}

QUrl EntryVideos::orangeUrl() const
{
    QUrl u = m_standIn.baseUrl();
    u.setPath(orangePath());
    return u;
}

// Starts the raw server once; later calls keep it, so URLs already given out stay valid. Port 0
// lets the system choose a free port, which the URL methods read back afterwards.
void EntryVideos::serveRaw()
{
    if (m_raw)
        return;
    m_raw = std::make_unique<QTcpServer>();
    m_raw->listen(QHostAddress::LocalHost, 0);
    connect(m_raw.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_raw->nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray head = s->readAll();
                // A request can arrive in several pieces, each with its own readyRead. The mark on
                // the socket keeps the header from being written and counted twice.
                if (s->property("answered").toBool())
                    return;
                s->setProperty("answered", true);
                const bool endless = head.contains("/endless");
                ++m_requests[endless ? QStringLiteral("endless") : QStringLiteral("stall")];
                s->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nConnection: close\r\n\r\n");
                // The stalled answer ends here with the socket left open, so the client has its
                // headers and waits for a body.
                if (!endless)
                    return;
                // A body without a length that keeps coming until the client hangs up.
                auto* pump = new QTimer(s);
                connect(pump, &QTimer::timeout, s, [s] {
                    // Tops up only while less than 1 MiB is queued, so a slow reader leaves at
                    // most about 1.25 MiB waiting in memory. The timer is a child of the socket
                    // and goes with it.
                    if (s->bytesToWrite() < 1024 * 1024)
                        s->write(QByteArray(256 * 1024, 'v'));
                });
                pump->start(1);
            });
        }
    });
}

QUrl EntryVideos::endlessUrl()
{
    serveRaw();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/endless.mp4").arg(m_raw->serverPort()));
}

QUrl EntryVideos::stallUrl()
{
    serveRaw();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/stall.mp4").arg(m_raw->serverPort()));
}

}  // namespace kv::standin
