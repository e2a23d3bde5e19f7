/*
 * Builds a loopback HTTP and WebSocket server out of endpoint groups and registers its own
 * "/health" and "/crash" routes through the same m_routes. The constructor wires the groups in
 * order of need, since several take references to ones made before them; some are unique_ptr
 * members, the others are children reached through their static of(). Nothing is reachable until
 * listen() succeeds. The silent switch cuts across all this: a handler first offers its responder
 * to swallow() and stops if it is taken.
 */
#include "StandIn.h"

#include "DownloadSite.h"
#include "EntryVideos.h"
#include "LegalTexts.h"
#include "AuthEndpoints.h"
#include "AppSettingsEndpoint.h"
#include "RatingEndpoint.h"
#include "RoleColorsEndpoint.h"
#include "ProfileEndpoints.h"
#include "RoyalFramesEndpoint.h"
#include "CannedAnswers.h"
#include "LobbyEndpoints.h"
#include "BackgroundCatalogue.h"
#include "MicTimesEndpoint.h"
#include "RoomAdmin.h"
#include "ModerationEndpoints.h"
#include "RoomLogs.h"
#include "StaffPagesEndpoints.h"
#include "RoleEndpoints.h"
#include "RoomEntryEndpoints.h"
#include "RoomSessionEndpoints.h"
#include "RoomPageEndpoints.h"
#include "RoomExpiryEndpoint.h"
#include "RoomMusic.h"
#include "RoomReports.h"
#include "SelfPasswordEndpoint.h"
#include "RealtimeServer.h"
#include "TestImages.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "JanusRooms.h"
#include "WebSocketRoutes.h"
#include "GameEndpoints.h"
#include "GameServer.h"
#include "EncodedRoutes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace kv::standin {

StandIn::StandIn(QObject* parent)
    : QObject(parent), m_server(std::make_unique<QHttpServer>()), m_routes(std::make_unique<EncodedRoutes>(*m_server))
{
    // A swallowed request returns before the counter, so healthChecks() leaves out those that came
    // while silent. Requests with a refused method are still counted.
    m_routes->add(QStringLiteral("/health"), [this](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
        if (swallow(resp))
            return;
        ++m_healthChecks;
        if (req.method() == QHttpServerRequest::Method::Head || req.method() == QHttpServerRequest::Method::Get)
            resp.write(QHttpServerResponder::StatusCode::Ok);
        else
            resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
    });
    m_routes->add(QStringLiteral("/crash"), [this](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
        if (swallow(resp))
            return;
        if (req.method() != QHttpServerRequest::Method::Post) {
            resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
            return;
        }
        CrashReport r;
        r.body = req.body();
        r.contentType = req.value("Content-Type");
        r.hadAuthorization = !req.value("Authorization").isEmpty();
        m_crashReports.append(r);
        resp.write(QHttpServerResponder::StatusCode::NoContent);
        // Emitted after the report is stored and the answer written, so a directly connected slot
        // already finds the report last in crashReports().
        Q_EMIT crashReportReceived();
    });
    m_downloadSite = std::make_unique<DownloadSite>(*this);
    m_entryVideos = std::make_unique<EntryVideos>(*this);
    m_legalTexts = std::make_unique<LegalTexts>(*this);
    m_auth = std::make_unique<AuthEndpoints>(*m_routes, *this);
    m_canned = std::make_unique<CannedAnswers>(*m_routes, *this);
    m_testImages = std::make_unique<TestImages>(*m_routes);
    // The WebSocket routes come before the realtime, signal and game servers, which all keep to
    // this one object, so moving this line below any of them would hand over a null pointer.
    m_webSockets = std::make_unique<WebSocketRoutes>(*m_server, *m_routes);
    m_realtime = std::make_unique<RealtimeServer>(*m_webSockets);
    new LobbyEndpoints(*this);  // owned as a child; LobbyEndpoints::of finds it
    new RoomEntryEndpoints(*this);  // likewise, RoomEntryEndpoints::of
    new RoomAdmin(*this);           // and RoomAdmin::of
    new BackgroundCatalogue(*this);  // BackgroundCatalogue::of
    m_sfuTokens = std::make_unique<SfuTokens>();
    // The lambda reads m_silent on each call, so setSilent() also takes effect after construction.
    m_signal = std::make_unique<SignalServer>(*m_webSockets, *m_sfuTokens, [this] { return m_silent; });
    // RoomAdmin is looked up when a camera is asked for, not here, so the gate holds no pointer of
    // its own.
    m_signal->setCameraGate([this](const QString& room, const QString& identity) {
        return RoomAdmin::of(*this).allowsCamera(room, identity);
    });
    new AppSettingsEndpoint(*this);
    new RoyalFramesEndpoint(*this);
    new RoleColorsEndpoint(*this);
    new RatingEndpoint(*this);
    new ProfileEndpoints(*this);  // ProfileEndpoints::of
    new RoomSessionEndpoints(*this);  // owned as a child; RoomSessionEndpoints::of finds it
    new RoomPageEndpoints(*this);
    m_games = std::make_unique<GameServer>(*m_webSockets, [this] { return m_silent; });
    new GameEndpoints(*this);
    new RoomReports(*this);  // and RoomReports::of
    new MicTimesEndpoint(*this);  // MicTimesEndpoint::of
    new ModerationEndpoints(*this);  // and ModerationEndpoints::of
    new RoleEndpoints(*this);        // RoleEndpoints::of
    new RoomMusic(*this);    // and RoomMusic::of
    new RoomExpiryEndpoint(*this);    // RoomExpiryEndpoint::of
    new SelfPasswordEndpoint(*this);  // SelfPasswordEndpoint::of
    new RoomLogs(*this);             // RoomLogs::of
    new StaffPagesEndpoints(*this);  // StaffPagesEndpoints::of
}

// Members go in reverse order of declaration, so m_janus is destroyed before m_signal; the signal
// server must let go of it first. The child endpoints outlive every member, because ~QObject
// deletes them last.
StandIn::~StandIn()
{
    m_games.reset();
    m_signal->setMedia(nullptr);
}

void StandIn::setMediaServer(const QUrl& janusUrl)
{
    // Detach first: the assignment below deletes the old JanusRooms. An invalid URL leaves m_janus
    // null, which sets the signal server back to having no media.
    m_signal->setMedia(nullptr);
    m_janus = janusUrl.isValid() ? std::make_unique<JanusRooms>(janusUrl) : nullptr;
    m_signal->setMedia(m_janus.get());
}

// On true the responder has been moved away and the caller must return without touching it. It is
// kept until this object is destroyed, so switching silence off does not answer requests already
// taken.
bool StandIn::swallow(QHttpServerResponder& responder)
{
    if (!m_silent)
        return false;
    m_swallowed.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
    return true;
}

bool StandIn::listen(quint16 port)
{
    // With port 0 the system chooses, so m_port takes the returned number rather than the
    // argument. On failure m_port keeps its old value and no residents are seeded.
    const quint16 got = m_server->listen(QHostAddress::LocalHost, port);
    if (got == 0)
        return false;
    m_port = got;
    RoomSessionEndpoints::of(*this).seedResidents();
    return true;
}

QUrl StandIn::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

}  // namespace kv::standin
