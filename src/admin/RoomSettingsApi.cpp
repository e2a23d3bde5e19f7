/*
 * Stores a room's settings and reads the background catalogue through the shared ApiClient. Most
 * setters wrap their argument in a QJsonValue for putMedia, which makes the {"value": ...} text
 * and passes it to putMediaBody, where the address is built and the PUT is sent. setRoomLock goes
 * straight to putMediaBody, since its body has another shape. Each coroutine takes the client
 * reference into its own frame first, so the RoomSettingsApi it was called on may be a temporary.
 */
#include "admin/RoomSettingsApi.h"

#include "core/api/ApiClient.h"

#include "core/net/JsonDecodeError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> RoomSettingsApi::putMedia(QString roomId, QString name, QJsonValue value, QString tag)
{
    // A QCoro task runs at once up to its first suspension, so m_api is read while this object
    // still exists. Later steps use only the local reference; the client itself must outlive the
    // call.
    ApiClient& api = m_api;
    const QJsonObject body{{QStringLiteral("value"), value}};
    // A value "x" becomes {"value":"x"}.
    QByteArray text = QJsonDocument(body).toJson(QJsonDocument::Compact);
    co_return co_await RoomSettingsApi(api).putMediaBody(std::move(roomId), std::move(name), std::move(text),
                                                         std::move(tag));
}

QCoro::Task<QJsonObject> RoomSettingsApi::putMediaBody(QString roomId, QString name, QByteArray body, QString tag)
{
    ApiClient& api = m_api;
    // The room id is one encoded segment: an id from outside never reaches another endpoint.
    const QUrl url = api.url({u"rooms", roomId, u"media", name});
    ApiClient::Call call{ApiClient::Verb::put, url, true, std::move(body), std::move(tag)};
    co_return co_await api.serverReason(std::move(call));
}

// The path says "camera-access" but the tag is "cam-access", so a 500 without a reason or an error
// raises "cam-access 500".
QCoro::Task<QJsonObject> RoomSettingsApi::setCameraAccess(QString roomId, QString level)
{
    ApiClient& api = m_api;
    const QJsonValue value(level);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("camera-access"), value,
                                                     QStringLiteral("cam-access"));
}

// Here too the names differ: "private-access" in the path, "pm-access" in the error text.
QCoro::Task<QJsonObject> RoomSettingsApi::setPrivateAccess(QString roomId, QString level)
{
    ApiClient& api = m_api;
    const QJsonValue value(level);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("private-access"), value,
                                                     QStringLiteral("pm-access"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setMicAccess(QString roomId, QString level)
{
    ApiClient& api = m_api;
    const QJsonValue value(level);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("mic-access"), value,
                                                     QStringLiteral("mic-access"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setRoomLock(QString roomId, QString mode, std::optional<QString> code,
                                                      std::optional<QString> reason)
{
    ApiClient& api = m_api;
    // In this key order; a QJsonObject would sort them.
    nlohmann::ordered_json body;
    // toStdString gives UTF-8, the encoding the JSON library expects in its strings.
    body["mode"] = mode.toStdString();
    // Only nullopt leaves the key out; an empty code or reason is still written, as an empty
    // string.
    if (code)
        body["code"] = code->toStdString();
    if (reason)
        body["reason"] = reason->toStdString();
    QByteArray text = ApiClient::jsonBody(body);
    co_return co_await RoomSettingsApi(api).putMediaBody(std::move(roomId), QStringLiteral("lock"), std::move(text),
                                                         QStringLiteral("lock"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setBackground(QString roomId, QString value)
{
    ApiClient& api = m_api;
    const QJsonValue v(value);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("background"), v,
                                                     QStringLiteral("background"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setBarColors(QString roomId, QJsonObject colors)
{
    ApiClient& api = m_api;
    // The object is nested whole under "value". QJsonObject sorts its keys, so "bottom" is written
    // before "top".
    const QJsonValue v(colors);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("bar-colors"), v,
                                                     QStringLiteral("bar-colors"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setWelcomeMessage(QString roomId, QJsonObject message)
{
    ApiClient& api = m_api;
    const QJsonValue v(message);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("welcome"), v,
                                                     QStringLiteral("welcome"));
}

QCoro::Task<QList<BackgroundRow>> RoomSettingsApi::backgrounds(QString roomId)
{
    ApiClient& api = m_api;
    // The id goes in percent-encoded as a whole, so it can never add a key of its own.
    QUrlQuery query;
    // An id "a&b" goes in as "a%26b"; left as it is, the "&" would end the item and start a second
    // one.
    query.addQueryItem(QStringLiteral("roomId"), QString::fromLatin1(QUrl::toPercentEncoding(roomId)));
    const QUrl url = api.url({u"backgrounds"}, query);
    ApiClient::Call call{ApiClient::Verb::get, url, true, std::nullopt, QStringLiteral("backgrounds")};
    const QJsonValue answer = co_await api.strict(std::move(call));
    std::optional<QList<BackgroundRow>> rows = BackgroundRow::listFrom(answer);
    // A missing list becomes an exception, so an empty result means that the catalogue itself has
    // no rows.
    if (!rows)
        throw core::JsonDecodeError(QStringLiteral("backgrounds: no list"));
    co_return std::move(*rows);
}

}  // namespace kv::admin
