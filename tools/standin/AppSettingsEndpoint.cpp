/*
 * Serves one JSON object held in memory, loaded from a seed file on construction. An update
 * replaces it whole before reporting the change, so a client that fetches on hearing of it gets
 * the new settings.
 */
#include "AppSettingsEndpoint.h"

#include "StandIn.h"

#include <QFile>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

AppSettingsEndpoint::AppSettingsEndpoint(StandIn& standIn) : FeedEndpoint(standIn, QStringLiteral("/app-settings"))
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/app_settings.json"));
    // An unreadable or malformed file leaves an empty object.
    if (f.open(QIODevice::ReadOnly))
        m_settings = QJsonDocument::fromJson(f.readAll()).object();
}

AppSettingsEndpoint& AppSettingsEndpoint::of(StandIn& standIn) { return *standIn.findChild<AppSettingsEndpoint*>(); }

void AppSettingsEndpoint::writeBody(QHttpServerResponder& responder) const { responder.write(QJsonDocument(m_settings)); }

int AppSettingsEndpoint::update(const QJsonObject& settings)
{
    m_settings = settings;
    return reportChange(QStringLiteral("settings_global"));
}

}  // namespace kv::standin
