/*
 * Registers one route and takes each request through a fixed chain: swallow, count, method,
 * authorization, stall, answer. Subclasses supply the body through writeBody() and may replace
 * authorized(). The failure status and the stall switch are read per request, so they can change
 * between two of them.
 */
#include "FeedEndpoint.h"

#include "EncodedRoutes.h"
#include "RealtimeServer.h"
#include "StandIn.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::standin {

FeedEndpoint::FeedEndpoint(StandIn& standIn, const QString& path) : QObject(&standIn), m_standIn(standIn)
{
    standIn.routes().add(path, [this](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        // Counted before the checks, so requests refused with 405 or 401 are in the number as
        // well.
        ++m_requests;
        Q_EMIT requested();
        if (req.method() != QHttpServerRequest::Method::Get) {
            resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
            return;
        }
        if (!authorized(req)) {
            resp.write(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("unauthorized")}}),
                       QHttpServerResponder::StatusCode::Unauthorized);
            return;
        }
        // Reached only after authorization: an unauthorized request gets its 401 at once even
        // while stalled.
        if (m_stalled) {
            m_held.hold(std::move(resp));
            return;
        }
        answer(resp);
    });
}

void FeedEndpoint::setStalled(bool stalled)
{
    m_stalled = stalled;
    // Held requests go through answer() now, so they get the failure status set at release, not
    // the one at arrival.
    if (!stalled)
        m_held.release([this](QHttpServerResponder& r) { answer(r); });
}

bool FeedEndpoint::authorized(const QHttpServerRequest& request) const
{
    return request.value("Authorization").startsWith("Bearer ");
}

int FeedEndpoint::reportChange(const QString& table) const
{
    return m_standIn.realtime().emitChange(table, QStringLiteral("UPDATE"), QJsonObject{{QStringLiteral("id"), 1}});
}

void FeedEndpoint::answer(QHttpServerResponder& responder) const
{
    if (m_failStatus != 0) {
        responder.write(static_cast<QHttpServerResponder::StatusCode>(m_failStatus));
        return;
    }
    writeBody(responder);
}

}  // namespace kv::standin
