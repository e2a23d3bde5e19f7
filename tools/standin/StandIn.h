#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>
#include <vector>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class DownloadSite;
class EntryVideos;
class LegalTexts;
class AuthEndpoints;
class CannedAnswers;
class RealtimeServer;
class TestImages;
class SfuTokens;
class SignalServer;
class JanusRooms;
class WebSocketRoutes;
class GameServer;
class EncodedRoutes;

// One received crash report, as it came over the wire.
struct CrashReport {
    QByteArray body;
    QByteArray contentType;
    bool hadAuthorization = false;
};

// The local stand-in of the services the client talks to, on loopback.
class StandIn final : public QObject {
    Q_OBJECT
public:
    explicit StandIn(QObject* parent = nullptr);
    ~StandIn() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns false when the port is taken.
    bool listen(quint16 port = 0);
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QUrl baseUrl() const;

    // Switch: accept every request and never answer it (a silent host).
    void setSilent(bool silent) { m_silent = silent; }
    [[nodiscard]] bool silent() const { return m_silent; }

    // For the endpoint groups that register their own routes (never on the server itself).
    [[nodiscard]] EncodedRoutes& routes() { return *m_routes; }
    [[nodiscard]] DownloadSite& downloadSite() { return *m_downloadSite; }
    [[nodiscard]] EntryVideos& entryVideos() { return *m_entryVideos; }
    [[nodiscard]] LegalTexts& legalTexts() { return *m_legalTexts; }

    [[nodiscard]] const QList<CrashReport>& crashReports() const { return m_crashReports; }
    [[nodiscard]] int healthChecks() const { return m_healthChecks; }
    [[nodiscard]] TestImages& testImages() { return *m_testImages; }
    [[nodiscard]] RealtimeServer& realtime() { return *m_realtime; }

    [[nodiscard]] AuthEndpoints& auth() { return *m_auth; }
    [[nodiscard]] CannedAnswers& canned() { return *m_canned; }

    // Holds the responder of a request the silent switch swallowed; endpoint files call it first.
    bool swallow(QHttpServerResponder& responder);

    // The SFU: the tokens logins hand out, and the signal server at sfuUrl() that checks them.
    [[nodiscard]] SfuTokens& sfuTokens() { return *m_sfuTokens; }
    [[nodiscard]] SignalServer& signalServer() { return *m_signal; }
    [[nodiscard]] QUrl sfuUrl() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_port)); }
    // The media server (Janus) whose rooms the signal server hands out; without one, no media.
    void setMediaServer(const QUrl& janusUrl);
    [[nodiscard]] JanusRooms* mediaRooms() const { return m_janus.get(); }

    // The game server; a join's "wsUrl" is gameUrl().
    [[nodiscard]] GameServer& gameServer() { return *m_games; }
    [[nodiscard]] QUrl gameUrl() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/game").arg(m_port)); }

Q_SIGNALS:
    void crashReportReceived();

private:
    std::unique_ptr<QHttpServer> m_server;
    std::unique_ptr<EncodedRoutes> m_routes;
    std::unique_ptr<DownloadSite> m_downloadSite;
    std::unique_ptr<EntryVideos> m_entryVideos;
    std::unique_ptr<LegalTexts> m_legalTexts;
    quint16 m_port = 0;
    bool m_silent = false;
    QList<CrashReport> m_crashReports;
    int m_healthChecks = 0;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_swallowed;
    std::unique_ptr<AuthEndpoints> m_auth;
    std::unique_ptr<CannedAnswers> m_canned;
    std::unique_ptr<WebSocketRoutes> m_webSockets;
    std::unique_ptr<TestImages> m_testImages;
    std::unique_ptr<RealtimeServer> m_realtime;
    std::unique_ptr<SfuTokens> m_sfuTokens;
    std::unique_ptr<SignalServer> m_signal;
    std::unique_ptr<JanusRooms> m_janus;
    std::unique_ptr<GameServer> m_games;
};

}  // namespace kv::standin
