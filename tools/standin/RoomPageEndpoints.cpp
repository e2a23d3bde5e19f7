#include "RoomPageEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomEntryEndpoints.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::standin {

namespace {

void write(QHttpServerResponder& resp, int status, const QJsonDocument& body)
{
    resp.write(body.toJson(QJsonDocument::Compact), "application/json", QHttpServerResponder::StatusCode(status));
}

QJsonDocument readData(const char* name)
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll());
}

}  // namespace

RoomPageEndpoints::RoomPageEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    EncodedRoutes& routes = standIn.routes();
    // Rocket status: only for a member that entered the room. The game poll is the game door's.
    routes.add(QStringLiteral("/rooms/<arg>/rocket/status"),
               [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   if (m_standIn.swallow(resp))
                       return;
                   const std::optional<QString> user = m_standIn.auth().bearerUser(req);
                   if (!user || !RoomEntryEndpoints::of(m_standIn).grant(args.at(0), *user)) {
                       write(resp, 403, QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                                                  {QStringLiteral("reason"), QStringLiteral("not_in_room")}}));
                       return;
                   }
                   const QJsonObject room = readData("page_status.json").object().value(args.at(0)).toObject();
                   const QJsonObject r{{QStringLiteral("rockets"), room.value(QLatin1String("rockets")).toInt(0)},
                                       {QStringLiteral("ready"), true},
                                       {QStringLiteral("cooldownMs"), 0}};
                   write(resp, 200, QJsonDocument(r));
               });
}

RoomPageEndpoints::~RoomPageEndpoints() = default;

}  // namespace kv::standin
