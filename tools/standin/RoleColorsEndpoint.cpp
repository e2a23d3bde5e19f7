#include "RoleColorsEndpoint.h"

#include "AuthEndpoints.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace kv::standin {

RoleColorsEndpoint::RoleColorsEndpoint(StandIn& standIn) : FeedEndpoint(standIn, QStringLiteral("/role-colors"))
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/role_colors.json"));
    if (f.open(QIODevice::ReadOnly))
        m_body = f.readAll();
}

RoleColorsEndpoint& RoleColorsEndpoint::of(StandIn& standIn) { return *standIn.findChild<RoleColorsEndpoint*>(); }

bool RoleColorsEndpoint::authorized(const QHttpServerRequest& request) const
{
    return standIn().auth().bearerUser(request).has_value();
}

void RoleColorsEndpoint::writeBody(QHttpServerResponder& responder) const
{
    responder.write(m_body, "application/json");
}

int RoleColorsEndpoint::update(QByteArray body)
{
    m_body = std::move(body);
    return reportChange(QStringLiteral("role_colors"));
}

}  // namespace kv::standin
