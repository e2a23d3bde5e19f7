/*
 * Answers the lobby's read paths from JSON arrays held in memory. The constructor loads the seeds
 * and registers the routes; serve then records each lobby request, announces it, and decides
 * whether to hold it, refuse its method, or send what answer computes, at once or after a delay.
 * answer changes nothing and reads the switches and data as they stand at that moment. The flag
 * route goes its own way and is neither recorded nor delayed.
 */
#include "LobbyEndpoints.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace kv::standin {

namespace {
// A missing file, malformed JSON or an absent key all end in an empty array, so the lobby then
// starts without entries instead of failing.
QJsonArray readSeed(const char* file, const char* key)
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/lobby/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String(key)).toArray();
}

// A form-style query component: "+" is a blank, then percent-decoding as UTF-8.
QString decodeComponent(QString part)
{
    // The plus signs go first, because a plus that comes out of percent-decoding is a real one:
    // "a+b%2Bc" becomes "a b+c".
    part.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toLatin1()));
}

// The id as the server's text: integers without a fraction or exponent.
QString idText(const QJsonValue& v)
{
    // Ids are compared as text, since the query carries text while the seed may hold numbers or
    // strings: 7 and "7" both give "7".
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 9e15 a double holds whole numbers exactly, so the cast loses nothing; 2.5 or
        // larger values take the general format.
        if (std::floor(d) == d && std::abs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    return v.toString();
}

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
}  // namespace

std::optional<QString> LobbyRequest::value(const QString& key) const
{
    // The first item wins when a key is repeated. An item that is present but empty gives an empty
    // string, which differs from none.
    for (const auto& [k, v] : query)
        if (k == key)
            return v;
    return std::nullopt;
}

LobbyEndpoints::LobbyEndpoints(StandIn& standIn)
    : QObject(&standIn), m_standIn(standIn), m_countries(readSeed("countries.json", "countries")),
      m_rooms(readSeed("rooms.json", "rooms"))
{
    m_ratings = QJsonObject{{QStringLiteral("app"), QJsonObject{{QStringLiteral("count"), 128},
                                                                {QStringLiteral("avg"), 4.6}}},
                            {QStringLiteral("support"), QJsonObject{{QStringLiteral("count"), 41},
                                                                    {QStringLiteral("avg"), 4.25}}}};
    EncodedRoutes& routes = standIn.routes();
    for (const char* path : {"/countries", "/rooms", "/rooms/counts", "/rooms/search", "/ratings/summary"}) {
        const QString p = QLatin1String(path);
        // The path is captured by value, because the handler outlives the loop variable.
        routes.add(p, [this, p](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            serve(p, req, std::move(resp));
        });
    }
    routes.add(QStringLiteral("/standin/flags/<arg>"), [](const QStringList& args, const QHttpServerRequest&) {
        const QString& file = args.at(0);
        // Names such as "sa.png" pass. One with a slash does not, so the file name cannot lead
        // into another folder.
        static const QRegularExpression safe(QStringLiteral("^[a-z]{2}\\.png$"));
        if (!safe.match(file).hasMatch())
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/lobby/flags/") + file);
        if (!f.open(QIODevice::ReadOnly))
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        return QHttpServerResponse("image/png", f.readAll());
    });
}

// Defined here because m_held owns responders through unique_ptr, and the header has only a
// forward declaration of that type; deleting them needs the full one.
LobbyEndpoints::~LobbyEndpoints() = default;

LobbyEndpoints& LobbyEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<LobbyEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

void LobbyEndpoints::setRawAnswer(const QString& path, int status, QByteArray body)
{
    m_raw.insert(path, Answer{status, std::move(body)});
}

int LobbyEndpoints::requestCount(const QString& path) const
{
    int n = 0;
    for (const LobbyRequest& r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

void LobbyEndpoints::serve(const QString& path, const QHttpServerRequest& req, QHttpServerResponder&& resp)
{
    LobbyRequest r;
    r.path = path;
    r.rawQuery = req.url().query(QUrl::FullyEncoded);
    for (const QString& item : r.rawQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Without "=" the index is -1, and left(-1) returns the whole item: "ids" becomes the key
        // "ids" with an empty value. Only the first "=" splits, so "q=a=b" keeps "a=b" as its
        // value.
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        r.query.append({decodeComponent(item.left(eq)), eq < 0 ? QString() : decodeComponent(item.mid(eq + 1))});
    }
    // Recorded and signalled before any switch is looked at, so held, refused and failing requests
    // are counted as well.
    m_requests.append(r);
    Q_EMIT requestReceived(path);

    if (m_standIn.silent()) {
        // Keeping the responder keeps the request open without an answer.
        m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(resp)));
        return;
    }
    if (req.method() != QHttpServerRequest::Method::Get) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    // Computed before the wait, so a delayed answer shows the data and switches as they were when
    // the request arrived.
    const Answer a = answer(r);
    int delay = m_delayMs;
    // The longer delay wins: 100 ms for all and 500 for this query give 500. The lookup uses the
    // decoded query untrimmed, so it must equal the text given to setSearchDelayMs.
    if (path == QLatin1String("/rooms/search"))
        delay = std::max(delay, m_searchDelay.value(r.value(QStringLiteral("q")).value_or(QString()), 0));
    // Holds its own copy of the answer, because it may run after serve has returned.
    auto write = [a](QHttpServerResponder& out) {
        out.write(a.body, "application/json", QHttpServerResponder::StatusCode(a.status));
    };
    if (delay <= 0) {
        write(resp);
        return;
    }
    auto* held = new QHttpServerResponder(std::move(resp));
    QTimer::singleShot(delay, this, [held, write] {
        write(*held);
        delete held;
    });
}

LobbyEndpoints::Answer LobbyEndpoints::answer(const LobbyRequest& r) const
{
    // A raw answer comes before the fail switches, and those come before the data.
    if (auto it = m_raw.constFind(r.path); it != m_raw.constEnd())
        return *it;
    // An entry for the path replaces the general status even when it is 0, so one path can keep
    // working while the others fail.
    const int fail = m_failFor.value(r.path, m_failStatus);
    if (fail != 0)
        return {fail, QByteArrayLiteral("{}")};

    if (r.path == QLatin1String("/countries")) {
        QJsonArray out;
        for (const QJsonValue& c : m_countries) {
            QJsonObject country = withAbsoluteFlag(c.toObject());
            const QString id = idText(country.value(QStringLiteral("id")));
            // Both figures are tallied from the rooms of this country: two rooms with 3 and 5
            // active give rooms_count 2 and users_count 8.
            int rooms = 0;
            int users = 0;
            for (const QJsonValue& room : m_rooms) {
                const QJsonObject o = room.toObject();
                if (idText(o.value(QStringLiteral("country_id"))) != id)
                    continue;
                ++rooms;
                users += int(o.value(QStringLiteral("active_count")).toDouble());
            }
            // Figures already present in the country data win over the tally.
            if (!country.contains(QStringLiteral("rooms_count")))
                country.insert(QStringLiteral("rooms_count"), rooms);
            if (!country.contains(QStringLiteral("users_count")))
                country.insert(QStringLiteral("users_count"), users);
            out.append(country);
        }
        return {200, json({{QStringLiteral("countries"), out}})};
    }
    if (r.path == QLatin1String("/rooms")) {
        const std::optional<QString> country = r.value(QStringLiteral("countryId"));
        // A missing countryId is an error, whereas one that matches no room gets 200 with an empty
        // list.
        if (!country)
            return {400, json({{QStringLiteral("error"), QStringLiteral("countryId required")}})};
        QJsonArray out;
        for (const QJsonValue& room : m_rooms)
            if (idText(room.toObject().value(QStringLiteral("country_id"))) == *country)
                out.append(publicRoom(room.toObject()));
        return {200, json({{QStringLiteral("rooms"), out}})};
    }
    if (r.path == QLatin1String("/rooms/counts")) {
        QJsonObject counts;
        const QStringList ids = r.value(QStringLiteral("ids")).value_or(QString()).split(QLatin1Char(','));
        for (const QJsonValue& room : m_rooms) {
            const QJsonObject o = room.toObject();
            const QString id = idText(o.value(QStringLiteral("id")));
            // Ids that match no room are left out of the object, not reported as zero.
            if (ids.contains(id))
                counts.insert(id, o.value(QStringLiteral("active_count")));
        }
        return {200, json({{QStringLiteral("counts"), counts}})};
    }
    if (r.path == QLatin1String("/rooms/search")) {
        const QString q = r.value(QStringLiteral("q")).value_or(QString()).trimmed();
        QJsonArray out;
        // A blank query must stop here, since contains() with an empty string would match every
        // room.
        if (!q.isEmpty()) {
            for (const QJsonValue& room : m_rooms) {
                const QJsonObject o = room.toObject();
                if (o.value(QStringLiteral("name")).toString().contains(q, Qt::CaseInsensitive) && out.size() < 50)
                    out.append(publicRoom(o));
            }
        }
        return {200, json({{QStringLiteral("rooms"), out}})};
    }
    if (r.path == QLatin1String("/ratings/summary"))
        return {200, json(m_ratings)};
    return {404, QByteArrayLiteral("{}")};
}

QJsonObject LobbyEndpoints::withAbsoluteFlag(QJsonObject country) const
{
    const QString flag = country.value(QStringLiteral("flag")).toString();
    // Only paths from the root get the address in front; a flag that is already a full URL stays
    // as it is.
    if (flag.startsWith(QLatin1Char('/')))
        country.insert(QStringLiteral("flag"), m_standIn.baseUrl().toString() + flag);
    return country;
}

QJsonObject LobbyEndpoints::publicRoom(QJsonObject room)
{
    // The parameter is a copy, so the stored room keeps the country_id that the filters and
    // tallies depend on.
    room.remove(QStringLiteral("country_id"));
    return room;
}

}  // namespace kv::standin
