/*
 * Fetches the lobby's data over HTTP as coroutines that give JSON or throw LobbyError. Each public
 * call builds an address and ends in getObject, which sends the request, limits the wait and
 * checks status and format; getList adds the step of taking one array out of the answer. The
 * network manager is shared by all requests and belongs to this object, whose destructor ends
 * those still running.
 */
#include "lobby/HttpLobbyApi.h"

#include "BuildConfig.h"
#include "core/NetworkFailure.h"
#include "lobby/LobbyError.h"
#include "lobby/LobbyJson.h"
#include "lobby/LobbyUrls.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

namespace kv::lobby {

namespace {
constexpr int kLimitMs = 20000;
}  // namespace

HttpLobbyApi::HttpLobbyApi(QUrl baseUrl) : m_base(std::move(baseUrl)), m_nam(std::make_unique<QNetworkAccessManager>())
{
}

HttpLobbyApi::~HttpLobbyApi()
{
    // Requests still on their way end now, so every caller's coroutine finishes (and frees
    // itself) instead of waiting forever on a reply that is deleted with the manager. The
    // awaiters resume through queued calls, which are delivered here.
    QList<QPointer<QNetworkReply>> running;
    for (QNetworkReply* r : m_nam->findChildren<QNetworkReply*>())
        if (r->isRunning())
            running.append(r);
    // Aborting one reply can run code that deletes others, so each guarded pointer is checked just
    // before use.
    for (const QPointer<QNetworkReply>& r : running)
        if (r)
            r->abort();
    // A null receiver means queued calls of all objects in this thread are delivered, not just
    // those of the replies.
    if (!running.isEmpty())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Parameters are taken by value, so they live in the coroutine's frame while it is suspended,
// whatever happens to the caller's arguments.
QCoro::Task<QJsonObject> HttpLobbyApi::getObject(QUrl url, QString tag)
{
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Zero turns off Qt's own transfer timeout and leaves the timer below as the only limit.
    req.setTransferTimeout(0);
    // Owned by the coroutine's frame, so the reply is freed on return and on each throw.
    std::unique_ptr<QNetworkReply> reply(m_nam->get(req));
    bool timedOut = false;
    QPointer<QNetworkReply> guard(reply.get());
    QTimer limit;
    limit.setSingleShot(true);
    // The flag tells a timeout from other aborts, which the reply reports with the same error.
    QObject::connect(&limit, &QTimer::timeout, reply.get(), [guard, &timedOut] {
        if (guard && guard->isRunning()) {
            timedOut = true;
            guard->abort();
        }
    });
    // The limit covers sending and the answer's head; reading the body is not limited.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &limit, &QTimer::stop);
    limit.start(kLimitMs);
    co_await qCoro(reply.get()).waitForFinished();
    limit.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came: no connection, an abort or the time limit. Once there
    // is a status it decides alone, so a 404 for rooms becomes "Exception: rooms: 404".
    if (!status.isValid()) {
        const core::NetworkFailure f = core::NetworkFailure::fromReply(reply->error(), reply->errorString(), timedOut);
        throw LobbyError(QStringLiteral("NetworkException: ") + f.text());
    }
    if (status.toInt() != 200)
        throw LobbyError(QStringLiteral("Exception: %1: %2").arg(tag).arg(status.toInt()));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw LobbyError(QStringLiteral("FormatException: %1: the answer is not a JSON object").arg(tag));
    co_return doc.object();
}

QCoro::Task<QJsonArray> HttpLobbyApi::getList(QUrl url, QString tag, QString key)
{
    const QJsonObject o = co_await getObject(std::move(url), tag);
    const QJsonValue v = o.value(key);
    // A missing key gives an undefined value and throws; an empty array is a valid answer and is
    // returned.
    if (!v.isArray())
        throw LobbyError(QStringLiteral("FormatException: %1: no \"%2\" list in the answer").arg(tag, key));
    co_return v.toArray();
}

QCoro::Task<QJsonArray> HttpLobbyApi::countries()
{
    return getList(LobbyUrls::join(m_base, QStringLiteral("/countries")), QStringLiteral("countries"),
                   QStringLiteral("countries"));
}

QCoro::Task<QJsonArray> HttpLobbyApi::roomsByCountry(QString countryId)
{
    return getList(LobbyUrls::roomsByCountry(m_base, countryId), QStringLiteral("rooms"), QStringLiteral("rooms"));
}

QCoro::Task<QJsonObject> HttpLobbyApi::roomCounts(QStringList ids)
{
    QJsonObject merged;
    const std::vector<QUrl> urls = LobbyUrls::roomCounts(m_base, ids);
    // The addresses are asked one after another. If one fails, the exception ends the call and the
    // counts merged so far are lost. An answer without a "counts" object adds nothing, and for a
    // repeated id the later answer wins.
    for (const QUrl& url : urls) {
        const QString tag = QStringLiteral("roomCounts");
        const QJsonObject o = co_await getObject(url, tag);
        const QJsonObject counts = o.value(QLatin1String("counts")).toObject();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            merged.insert(it.key(), it.value());
    }
    co_return merged;
}

QCoro::Task<QJsonArray> HttpLobbyApi::searchRooms(QString query)
{
    const QString trimmed = query.trimmed();
    // A blank query gives an empty result without a request.
    if (trimmed.isEmpty())
        co_return QJsonArray();
    QUrl url = LobbyUrls::searchRooms(m_base, trimmed);
    const QString tag = QStringLiteral("searchRooms");
    const QString key = QStringLiteral("rooms");
    QJsonArray rooms = co_await getList(std::move(url), tag, key);
    co_return rooms;
}

QCoro::Task<QJsonObject> HttpLobbyApi::ratingsSummary()
{
    return getObject(LobbyUrls::join(m_base, QStringLiteral("/ratings/summary")), QStringLiteral("ratingsSummary"));
}

const core::Provider<LobbyApi> lobbyApiProvider{"lobbyApi", [](core::Scope&) -> std::unique_ptr<LobbyApi> {
    return std::make_unique<HttpLobbyApi>(QUrl(QString::fromUtf8(build::kApiHost)));
}};

}  // namespace kv::lobby
