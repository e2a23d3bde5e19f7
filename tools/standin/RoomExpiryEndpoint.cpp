/*
 * Answers a room's expiry dates to members of that room. The route's handler applies its refusals
 * in a fixed order and leaves the rest to answerFor(), which prefers an answer set by hand, then
 * the seed if it is on, then an empty object. Membership is read from RoomAdmin, so the user's
 * entry must be recorded there first.
 */
#include "RoomExpiryEndpoint.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomAdmin.h"
#include "JsonReply.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

namespace {

QJsonObject readSeed()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/expiry.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace

// m_start is fixed once, so repeated requests get the same dates and not ones that slide with the
// clock.
RoomExpiryEndpoint::RoomExpiryEndpoint(StandIn& standIn)
    : QObject(&standIn), m_standIn(standIn), m_start(QDateTime::currentDateTimeUtc()), m_seed(readSeed())
{
    standIn.routes().add(
        QStringLiteral("/rooms/<arg>/expiry"),
        [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            if (m_standIn.swallow(resp))
                return;
            // Counts refused requests as well, but not swallowed ones.
            ++m_requests;
            if (req.method() != QHttpServerRequest::Method::Get) {
                resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
                return;
            }
            const std::optional<QString> user = m_standIn.auth().bearerUser(req);
            if (!user) {
                writeRefusal(resp, 401, "unauthorized");
                return;
            }
            const QString roomId = args.at(0);
            if (!RoomAdmin::of(m_standIn).member(roomId, *user)) {
                writeRefusal(resp, 403, "not_in_room");
                return;
            }
            // Comes after the 401 and 403 checks, so those refusals keep their own status.
            if (m_failStatus) {
                writeJson(resp, m_failStatus, QJsonObject{{QStringLiteral("error"), QStringLiteral("unavailable")}});
                return;
            }
            writeJson(resp, 200, answerFor(roomId));
        });
}

RoomExpiryEndpoint::~RoomExpiryEndpoint() = default;

RoomExpiryEndpoint& RoomExpiryEndpoint::of(StandIn& standIn)
{
    return *standIn.findChild<RoomExpiryEndpoint*>(QString(), Qt::FindDirectChildrenOnly);
}

QJsonObject RoomExpiryEndpoint::answerFor(const QString& roomId) const
{
    // An answer set by hand wins even while the seed is off.
    if (auto o = m_override.constFind(roomId); o != m_override.constEnd())
        return *o;
    QJsonObject out;
    if (!m_useSeed)
        return out;
    const QJsonObject seeded = m_seed.value(roomId).toObject();
    for (auto it = seeded.begin(); it != seeded.end(); ++it) {
        const QJsonObject rel = it.value().toObject();
        // Hours 48 gives the start plus 172800 seconds, and -24 gives a date one day before it.
        // Other values pass through unchanged.
        if (it.value().isObject() && rel.value(QLatin1String("hours")).isDouble()) {
            const qint64 hours = rel.value(QLatin1String("hours")).toInteger();
            out.insert(it.key(), m_start.addSecs(hours * 3600).toString(Qt::ISODateWithMs));
        } else {
            out.insert(it.key(), it.value());
        }
    }
    return out;
}

}  // namespace kv::standin
