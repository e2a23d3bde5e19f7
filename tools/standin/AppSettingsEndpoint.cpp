#include "AppSettingsEndpoint.h"

#include "RealtimeServer.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

AppSettingsEndpoint::AppSettingsEndpoint(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/app_settings.json"));
    if (f.open(QIODevice::ReadOnly))
        m_settings = QJsonDocument::fromJson(f.readAll()).object();
    standIn.server().route(QStringLiteral("/app-settings"), [this](const QHttpServerRequest& req,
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
            resp.write(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("unauthorized")}}),
                       QHttpServerResponder::StatusCode::Unauthorized);
            return;
        }
        if (m_stalled) {
            m_held.hold(std::move(resp));
            return;
        }
        answer(resp);
    });
}

AppSettingsEndpoint& AppSettingsEndpoint::of(StandIn& standIn) { return *standIn.findChild<AppSettingsEndpoint*>(); }

void AppSettingsEndpoint::answer(QHttpServerResponder& responder) const
{
    if (m_failStatus != 0) {
        responder.write(static_cast<QHttpServerResponder::StatusCode>(m_failStatus));
        return;
    }
    responder.write(QJsonDocument(m_settings));
}

void AppSettingsEndpoint::setStalled(bool stalled)
{
    m_stalled = stalled;
    if (!stalled)
        m_held.release([this](QHttpServerResponder& r) { answer(r); });
}

int AppSettingsEndpoint::update(const QJsonObject& settings)
{
    m_settings = settings;
    return m_standIn.realtime().emitChange(QStringLiteral("settings_global"), QStringLiteral("UPDATE"),
                                           QJsonObject{{QStringLiteral("id"), 1}});
}

}  // namespace kv::standin
