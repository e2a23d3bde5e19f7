/*
 * Answers the two rocket calls and pushes the resulting messages through the signal server. A
 * request passes a fixed chain: swallowed, wrong method, held, forced answer, room grant, and only
 * then fire() or status(). Those two share the rocket and last-fire tables, kept by account name,
 * and the boost end, kept by room, so a status call shows what earlier fires left behind. The
 * state lives in memory and starts from the seeded file each time the object is built.
 */
#include "RoomPageEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomEntryEndpoints.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QDateTime>
#include <QTimeZone>
#include <QTimer>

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
    // The macro is a string literal joined at compile time. A file that cannot be opened gives a
    // null document, which the constructor reads as an empty object: every account then starts
    // with no rockets.
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll());
}

}  // namespace

RoomPageEndpoints::RoomPageEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    EncodedRoutes& routes = standIn.routes();
    const QJsonObject seeded = readData("rockets.json").object();
    for (auto it = seeded.begin(); it != seeded.end(); ++it)
        m_rockets.insert(it.key(), it.value().toInt(0));
    // Builds the handler for either route; the returned lambda keeps its own copy of isFire, since
    // it outlives this call.
    auto rocketRoute = [this](bool isFire) {
        return [this, isFire](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            if (m_standIn.swallow(resp))
                return;
            // Fire accepts POST alone, while status refuses POST and lets other methods through.
            if (isFire != (req.method() == QHttpServerRequest::Method::Post)) {
                write(resp, 405, QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                                           {QStringLiteral("reason"), QStringLiteral("method")}}));
                return;
            }
            // Holding comes before the forced answer and the grant check, so a held call has
            // changed no rocket, cooldown or boost.
            if (m_hold) {
                m_held.hold(std::move(resp));
                return;
            }
            if (forced(resp))
                return;
            const std::optional<QString> user = m_standIn.auth().bearerUser(req);
            // A missing or unknown bearer ends as the same 403 "not_in_room" as a user who never
            // entered the room; there is no separate 401 here.
            const auto grant = user ? RoomEntryEndpoints::of(m_standIn).grant(args.at(0), *user) : std::nullopt;
            if (!grant) {
                write(resp, 403, QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                                           {QStringLiteral("reason"), QStringLiteral("not_in_room")}}));
                return;
            }
            // An empty name stands for "not royal" in both calls: fire() refuses it and status()
            // reports zero rockets.
            if (isFire)
                fire(args.at(0), grant->member.isRoyal ? grant->member.name : QString(), resp);
            else
                status(args.at(0), grant->member.isRoyal ? grant->member.name : QString(), resp);
        };
    };
    routes.add(QStringLiteral("/rooms/<arg>/rocket/fire"), rocketRoute(true));
    routes.add(QStringLiteral("/rooms/<arg>/rocket/status"), rocketRoute(false));
}

RoomPageEndpoints& RoomPageEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<RoomPageEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

void RoomPageEndpoints::setRocketHold(bool on)
{
    m_hold = on;
    if (on)
        return;
    // Held calls are only answered here, never replayed through fire(), so releasing them spends
    // nothing. The forced answer is looked up now, so one set while the calls were waiting still
    // applies.
    m_held.release([this](QHttpServerResponder& resp) {
        if (!forced(resp))
            write(resp, 200, QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                                       {QStringLiteral("reason"), QStringLiteral("released")}}));
    });
}

// Returns true once it has written an answer; the caller must then leave the responder alone. The
// non-JSON body wins over a forced reply, and a forced status alone, say 503, goes out with an
// empty JSON object.
bool RoomPageEndpoints::forced(QHttpServerResponder& resp)
{
    if (m_notJson) {
        resp.write(QByteArrayLiteral("<html>busy</html>"), "text/html",
                   QHttpServerResponder::StatusCode(m_forcedStatus.value_or(200)));
        return true;
    }
    if (m_forcedReply || m_forcedStatus) {
        write(resp, m_forcedStatus.value_or(200), QJsonDocument(m_forcedReply.value_or(QJsonObject())));
        return true;
    }
    return false;
}

void RoomPageEndpoints::fire(const QString& room, const QString& royalName, QHttpServerResponder& resp)
{
    // Each refusal leaves before any table is touched, so a refused fire costs no rocket and
    // starts no cooldown.
    auto refuse = [&resp](int status, const QString& reason, std::optional<qint64> cooldown = std::nullopt) {
        QJsonObject r{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
        if (cooldown)
            r.insert(QStringLiteral("cooldownMs"), double(*cooldown));
        write(resp, status, QJsonDocument(r));
    };
    if (royalName.isEmpty())
        return refuse(403, QStringLiteral("not_royal"));
    if (m_expired.contains(royalName))
        return refuse(403, QStringLiteral("royal_expired"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The key is the account and not the room, so firing in one room also blocks the next. A
    // second try 10 s after a fire is told to wait 61000 - 10000 = 51000 ms.
    if (auto it = m_lastFire.constFind(royalName); it != m_lastFire.constEnd() && now - *it < cooldownMs)
        return refuse(429, QStringLiteral("cooldown"), cooldownMs - (now - *it));
    const int left = m_rockets.value(royalName, 0);
    if (left <= 0)
        return refuse(409, QStringLiteral("no_rockets"));
    m_rockets.insert(royalName, left - 1);
    m_lastFire.insert(royalName, now);
    ++m_fires;
    // A running boost is extended, not restarted. If one account fires at minute 0 and another at
    // minute 2, the boost ends at minute 20; once it has run out, counting starts again from now.
    const qint64 until = std::max(now, m_boostUntil.value(room, 0)) + boostMs;
    m_boostUntil.insert(room, until);
    write(resp, 200, QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("rockets"), left - 1}}));

    SignalServer& signal = m_standIn.signalServer();
    const QString untilText = QDateTime::fromMSecsSinceEpoch(until, Qt::UTC).toString(Qt::ISODateWithMs);
    const QJsonObject here{{QStringLiteral("type"), QStringLiteral("system")},
                           {QStringLiteral("rocket"), true},
                           {QStringLiteral("byName"), royalName},
                           {QStringLiteral("until"), untilText}};
    signal.sendServerData(room, QJsonDocument(here).toJson(QJsonDocument::Compact));
    // The lobby file is read again for each successful fire. Ids there are numbers and are
    // compared as text; a room that is not listed leaves the name empty, and the message is still
    // sent.
    QString roomName;
    QFile rooms(QStringLiteral(KV_STANDIN_DATA_DIR "/lobby/rooms.json"));
    if (rooms.open(QIODevice::ReadOnly))
        for (const QJsonValue& r : QJsonDocument::fromJson(rooms.readAll()).object().value(QLatin1String("rooms")).toArray())
            if (QString::number(r.toObject().value(QLatin1String("id")).toInteger()) == room)
                roomName = r.toObject().value(QLatin1String("name")).toString();
    const QJsonObject elsewhere{{QStringLiteral("type"), QStringLiteral("system")},
                                {QStringLiteral("globalRocket"), true},
                                {QStringLiteral("byName"), royalName},
                                {QStringLiteral("roomName"), roomName}};
    // The firing room is skipped because it has already had its own "rocket" message with the end
    // time.
    for (const QString& other : signal.rooms())
        if (other != room)
            signal.sendServerData(other, QJsonDocument(elsewhere).toJson(QJsonDocument::Compact));
}

void RoomPageEndpoints::status(const QString& room, const QString& royalName, QHttpServerResponder& resp)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 wait = 0;
    // An account that has not fired, or a caller who is not royal, has no wait. After 61 s the
    // difference turns negative and is cut to 0.
    if (auto it = m_lastFire.constFind(royalName); !royalName.isEmpty() && it != m_lastFire.constEnd())
        wait = std::max<qint64>(0, cooldownMs - (now - *it));
    const int rockets = royalName.isEmpty() ? 0 : m_rockets.value(royalName, 0);
    QJsonObject r{{QStringLiteral("rockets"), rockets},
                  {QStringLiteral("ready"), rockets > 0 && wait == 0},
                  {QStringLiteral("cooldownMs"), double(wait)}};
    // The key is left out when no boost is running, so its presence alone says that one is.
    if (const qint64 until = m_boostUntil.value(room, 0); until > now)
        r.insert(QStringLiteral("boostUntil"),
                 QDateTime::fromMSecsSinceEpoch(until, Qt::UTC).toString(Qt::ISODateWithMs));
    write(resp, 200, QJsonDocument(r));
}

void RoomPageEndpoints::announce(const QString& room, const QString& text)
{
    const QJsonObject msg{{QStringLiteral("type"), QStringLiteral("system")}, {QStringLiteral("announce"), text}};
    m_standIn.signalServer().sendServerData(room, QJsonDocument(msg).toJson(QJsonDocument::Compact));
}

void RoomPageEndpoints::enableBannerDemo()
{
    connect(&m_standIn.signalServer(), &SignalServer::participantJoined, this, [this](const QString& room) {
        if (room != QLatin1String("1001") || m_demoArmed)
            return;
        // Set before the timer starts, so further joins during the 20 s, or after it, do not arm a
        // second one.
        m_demoArmed = true;
        QTimer::singleShot(20000, this, [this] {
            announce(QStringLiteral("1001"), QStringLiteral("مرحباً بكم! هذه رسالة تجريبية من الإدارة."));
            // The same shape fire() sends to other rooms, built by hand: no rocket is spent and
            // fireCount() stays as it was.
            const QJsonObject msg{{QStringLiteral("type"), QStringLiteral("system")},
                                  {QStringLiteral("globalRocket"), true},
                                  {QStringLiteral("byName"), QStringLiteral("Royal Rana")},
                                  {QStringLiteral("roomName"), QStringLiteral("غرفة أخرى")}};
            m_standIn.signalServer().sendServerData(QStringLiteral("1001"),
                                                    QJsonDocument(msg).toJson(QJsonDocument::Compact));
        });
    });
}

RoomPageEndpoints::~RoomPageEndpoints() = default;

}  // namespace kv::standin
