#include "RoyalFramesEndpoint.h"

#include "RealtimeServer.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonObject>

namespace kv::standin {

RoyalFramesEndpoint::RoyalFramesEndpoint(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/royal_frames.json"));
    if (f.open(QIODevice::ReadOnly))
        m_body = f.readAll();
    standIn.server().route(QStringLiteral("/royal-frames"), [this](const QHttpServerRequest& req,
                                                                  QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        ++m_requests;
        Q_EMIT requested();
        if (req.method() != QHttpServerRequest::Method::Get) {
            resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
            return;
        }
        if (!req.value("Authorization").startsWith("Bearer ")) {
            resp.write(QHttpServerResponder::StatusCode::Unauthorized);
            return;
        }
        if (m_stalled) {
            m_held.hold(std::move(resp));
            return;
        }
        answer(resp);
    });
}

RoyalFramesEndpoint& RoyalFramesEndpoint::of(StandIn& standIn) { return *standIn.findChild<RoyalFramesEndpoint*>(); }

void RoyalFramesEndpoint::answer(QHttpServerResponder& responder) const
{
    if (m_failStatus != 0) {
        responder.write(static_cast<QHttpServerResponder::StatusCode>(m_failStatus));
        return;
    }
    QByteArray body = m_body;
    body.replace("{base}", m_standIn.baseUrl().toString().toUtf8());
    responder.write(body, "application/json");
}

void RoyalFramesEndpoint::setStalled(bool stalled)
{
    m_stalled = stalled;
    if (!stalled)
        m_held.release([this](QHttpServerResponder& r) { answer(r); });
}

int RoyalFramesEndpoint::update(QByteArray body, const QString& table)
{
    m_body = std::move(body);
    return m_standIn.realtime().emitChange(table, QStringLiteral("UPDATE"), QJsonObject{{QStringLiteral("id"), 1}});
}

}  // namespace kv::standin
