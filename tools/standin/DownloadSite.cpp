#include "DownloadSite.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QCryptographicHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace kv::standin {

DownloadSite::DownloadSite(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    // A fake installer of 300 KiB with a fixed pattern: large enough to arrive in many pieces.
    m_installer.resize(300 * 1024);
    // Gives 7, 138, 13 and so on, repeating every 256 bytes; the content, and with it the hash, is
    // the same in every run.
    for (qsizetype i = 0; i < m_installer.size(); ++i)
        m_installer[i] = char((i * 131 + 7) & 0xFF);

    EncodedRoutes& routes = standIn.routes();
    routes.add(QStringLiteral("/downloads/version.json"), [this](const QStringList&, const QHttpServerRequest&) {
        return QHttpServerResponse("application/json", manifestBody());
    });
    routes.add(QStringLiteral("/downloads/KAVELUND-Setup.exe"), [this](const QStringList&, const QHttpServerRequest&) {
        ++m_installerRequests;
        return QHttpServerResponse("application/octet-stream", m_installer);
    });
    routes.add(QStringLiteral("/downloads/KAVELUND-Setup-corrupt.exe"), [this](const QStringList&, const QHttpServerRequest&) {
        ++m_installerRequests;
        QByteArray bad = m_installer;
        // Changes one byte and keeps the length, so only the hash can tell: at index 153600 the
        // value 7 becomes 93. The copy detaches on this write, and m_installer stays intact.
        bad[bad.size() / 2] = char(bad[bad.size() / 2] ^ 0x5A);
        return QHttpServerResponse("application/octet-stream", bad);
    });
}

DownloadSite::~DownloadSite() = default;

QString DownloadSite::installerSha256() const
{
    return QString::fromLatin1(QCryptographicHash::hash(m_installer, QCryptographicHash::Sha256).toHex());
}

QUrl DownloadSite::installerUrl() const
{
    QUrl u = m_standIn.baseUrl();
    u.setPath(QStringLiteral("/downloads/KAVELUND-Setup.exe"));
    return u;
}

QUrl DownloadSite::corruptInstallerUrl() const
{
    QUrl u = m_standIn.baseUrl();
    u.setPath(QStringLiteral("/downloads/KAVELUND-Setup-corrupt.exe"));
    return u;
}

QByteArray DownloadSite::manifestBody() const
{
    // Still sent as "application/json" with status 200, so the client only finds out when it
    // parses the body.
    if (m_manifest == Manifest::notJson)
        return QByteArrayLiteral("<html>maintenance</html>");
    QJsonObject windows;
    switch (m_manifest) {
    case Manifest::upToDate:
        windows = {{"latest", "1.0.10"}, {"url", installerUrl().toString()}, {"sha256", installerSha256()}};
        break;
    case Manifest::updateRequired:
        // The same digest in capitals; a client has to ignore case to find it equal.
        windows = {{"latest", m_latest}, {"url", installerUrl().toString()}, {"sha256", installerSha256().toUpper()}};
        break;
    case Manifest::requiredWithoutHash:
        windows = {{"latest", m_latest}, {"url", installerUrl().toString()}, {"sha256", ""}};
        break;
    case Manifest::requiredCorruptFile:
        // The hash is that of the good file while the URL leads to the damaged one, so the check
        // after the download must fail.
        windows = {{"latest", m_latest}, {"url", corruptInstallerUrl().toString()}, {"sha256", installerSha256()}};
        break;
    case Manifest::notJson:
        break;
    }
    return QJsonDocument(QJsonObject{{"windows", windows}}).toJson(QJsonDocument::Compact);
}

QUrl DownloadSite::faultyInstallerUrl(Fault fault)
{
    // One value for all connections, read when a request arrives: a later call also changes what a
    // URL handed out earlier does.
    m_fault = fault;
    if (!m_faulty) {
        m_faulty = std::make_unique<QTcpServer>();
        // Port 0 lets the system choose a free one. The server is started once, so later calls
        // return the same address.
        m_faulty->listen(QHostAddress::LocalHost, 0);
        connect(m_faulty.get(), &QTcpServer::newConnection, this, &DownloadSite::serveFaulty);
    }
    return QUrl(QStringLiteral("http://127.0.0.1:%1/downloads/KAVELUND-Setup.exe").arg(m_faulty->serverPort()));
}

void DownloadSite::serveFaulty()
{
    while (QTcpSocket* socket = m_faulty->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Waits for the blank line that ends the request headers; the property keeps a
            // connection from being answered or counted twice.
            if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            ++m_installerRequests;
            // The request is counted, but the socket stays open without a byte until the client
            // gives up.
            if (m_fault == Fault::stallBeforeHeaders)
                return;
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                    QByteArray::number(m_installer.size()) + "\r\n\r\n";
            socket->write(head);
            if (m_fault == Fault::truncated) {
                // Sends 306200 of the 307200 bytes promised. disconnectFromHost() closes only
                // after the pending data is written, so the client gets the headers and this part
                // before the end.
                socket->write(m_installer.left(m_installer.size() - 1000));
                socket->disconnectFromHost();
            }
            // stallAfterHeaders: the headers, then nothing.
        });
    }
}

}  // namespace kv::standin
