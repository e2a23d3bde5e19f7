/*
 * Each request method builds one call, sends it, and turns the answer into a value or an
 * exception. The reading calls go through strict() and check only the shape of the body here. The
 * changing calls go through send() and compare the status themselves, because the text of a
 * refusal is taken from the body. The class holds nothing but the reference to the client.
 */
#include "music/MusicApi.h"

#include "core/api/ApiClient.h"
#include "core/api/ApiError.h"
#include "core/net/JsonDecodeError.h"

#include <QJsonArray>

#include <nlohmann/json.hpp>

namespace kv::music {

using core::ApiClient;

namespace {

// The body's "error" text when it is one (an unreadable body has none), else the fallback.
[[noreturn]] void refuse(const core::HttpResponse& answer, const QString& fallback)
{
    // A 403 whose error is "not allowed" throws just that text; a 404 with an empty, missing or
    // non-text error throws the fallback with the status, such as "music delete 404". A decoding
    // failure is swallowed so that it does not hide the status.
    QString message;
    try {
        const QJsonValue error = ApiClient::decodeObject(answer).value(QLatin1String("error"));
        if (error.isString())
            message = error.toString();
    } catch (const core::JsonDecodeError&) {
    }
    if (message.isEmpty())
        message = fallback + QLatin1Char(' ') + QString::number(answer.status);
    throw core::ApiError(message);
}

}  // namespace

QCoro::Task<QJsonArray> MusicApi::musicTracks(QString roomId)
{
    // Read before the first suspension. Nothing after the wait touches this object, which is what
    // lets a temporary be used for the call.
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"music"}), true, {}, QStringLiteral("music")};
    const QJsonValue body = co_await api.strict(std::move(call));
    // A body that is not an object becomes an empty one here, so it ends in the same error as a
    // missing list.
    const QJsonValue tracks = body.toObject().value(QLatin1String("tracks"));
    if (!tracks.isArray())
        throw core::JsonDecodeError(QStringLiteral("music: \"tracks\" is not a list"));
    co_return tracks.toArray();
}

QCoro::Task<QList<MusicTrack>> MusicApi::playlist(QString roomId)
{
    const QJsonArray tracks = co_await musicTracks(std::move(roomId));
    QList<MusicTrack> out;
    out.reserve(tracks.size());
    for (const QJsonValue& v : tracks)
        out.append(MusicTrack::fromJson(v));
    co_return out;
}

QCoro::Task<QJsonObject> MusicApi::musicAllowed(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"music", u"allowed"}), true, {},
                         QStringLiteral("music/allowed")};
    const QJsonValue body = co_await api.strict(std::move(call));
    // Checked explicitly, because toObject() would turn a list or a number into an empty object
    // without an error.
    if (!body.isObject())
        throw core::JsonDecodeError(QStringLiteral("music/allowed: not an object"));
    co_return body.toObject();
}

QCoro::Task<> MusicApi::setNowPlaying(QString roomId, bool playing, std::optional<QString> trackId)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json body;
    // No track is sent as an explicit null, so the key is present in the body either way.
    body["trackId"] = trackId ? nlohmann::ordered_json(trackId->toStdString()) : nlohmann::ordered_json(nullptr);
    body["playing"] = playing;
    ApiClient::Call call{ApiClient::Verb::put, api.url({u"rooms", roomId, u"music", u"now-playing"}), true,
                         ApiClient::jsonBody(body), QStringLiteral("now-playing")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    // Only 200 is a success; a 204 would be refused as well.
    if (answer.status != 200)
        refuse(answer, QStringLiteral("now-playing"));
}

QCoro::Task<> MusicApi::deleteMusic(QString roomId, QString trackId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::del, api.url({u"rooms", roomId, u"music", trackId}), true, {},
                         QStringLiteral("music delete")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    if (answer.status != 200)
        refuse(answer, QStringLiteral("music delete"));
}

QCoro::Task<QJsonObject> MusicApi::uploadMusic(QString roomId, QString dataUrl, int durationSec, QString name)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json body;
    body["dataUrl"] = dataUrl.toStdString();
    body["name"] = name.toStdString();
    body["durationSec"] = durationSec;
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"music"}), true, ApiClient::jsonBody(body),
                         QStringLiteral("music")};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    // Decoded whatever the status: a body that is not an object fails as it is.
    const QJsonObject o = ApiClient::decodeObject(answer);
    // Creation answers 201, so even a 200 is a refusal here, with "music 200" when the body has no
    // error text.
    if (answer.status != 201) {
        const QJsonValue error = o.value(QLatin1String("error"));
        throw core::ApiError(error.isString() && !error.toString().isEmpty()
                                 ? error.toString()
                                 : QStringLiteral("music ") + QString::number(answer.status));
    }
    // A missing track, or one that is not an object, comes back as an empty object and not as an
    // exception.
    co_return o.value(QLatin1String("track")).toObject();
}

}  // namespace kv::music
