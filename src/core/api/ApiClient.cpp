/*
 * Builds backend requests, sends them through one transport and applies a rule to each answer.
 * Every call passes through send(), which adds the verb's text and the headers; the method that
 * was called then decides whether a status other than 200 throws, is ignored or becomes a default
 * value. The rules themselves are static functions of a finished HttpResponse. neverFails() and
 * yesNo() turn exceptions into a value; the other request methods pass transport and decode errors
 * on to the awaiting caller.
 */
#include "core/api/ApiClient.h"

#include "BuildConfig.h"
#include "core/api/ApiError.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/net/JsonDecodeError.h"
#include "core/net/NetworkException.h"
#include "core/backend/AuthClient.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>


namespace kv::core {

namespace {

QByteArray verbText(ApiClient::Verb verb)
{
    switch (verb) {
    case ApiClient::Verb::get: return "GET";
    case ApiClient::Verb::post: return "POST";
    case ApiClient::Verb::put: return "PUT";
    case ApiClient::Verb::patch: return "PATCH";
    case ApiClient::Verb::del: return "DELETE";
    }
    return "GET";
}

// Encodes one segment so that an id cannot add path levels: a "/" inside it becomes "%2F". An
// empty segment is refused, since it would leave two slashes in a row.
QByteArray encodeSegment(QStringView segment)
{
    if (segment.isEmpty())
        throw std::invalid_argument("api: empty path segment");
    // As whole segments they would move the path, and no encoding survives QUrl ("%2E" is
    // read back as "."): such an id is refused.
    if (segment == u"." || segment == u"..")
        throw std::invalid_argument("api: path segment \".\" or \"..\"");
    return QUrl::toPercentEncoding(segment.toString());
}

// Returns an empty string when the key is missing or null, or when the value is not an object;
// callers take that as no reason given.
QString reasonOf(const QJsonValue& decoded, const char* key)
{
    const QJsonValue v = decoded.toObject().value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isUndefined() || v.isNull())
        return {};
    // A number or an object as reason still says something; show it as JSON.
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    const QJsonDocument doc = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

}  // namespace

ApiClient::ApiClient(backend::AuthClient* auth, ConnectivityMonitor* monitor) : ApiClient(auth, monitor, Options{}) {}

ApiClient::ApiClient(backend::AuthClient* auth, ConnectivityMonitor* monitor, Options options)
    : m_baseUrl(options.baseUrl.isEmpty() ? QUrl(QString::fromUtf8(build::kApiHost)) : options.baseUrl), m_auth(auth)
{
    ReportingHttpClient::Callbacks callbacks;
    if (monitor) {
        // The transport may report after the monitor is gone; the QPointer is null by then and the
        // report is dropped.
        QPointer<ConnectivityMonitor> m(monitor);
        callbacks.onSuccess = [m] {
            if (m)
                m->onRequestSucceeded();
        };
        callbacks.onFailure = [m] {
            if (m)
                m->onRequestFailed();
        };
    }
    m_transport = std::make_unique<ReportingHttpClient>(auth, std::move(callbacks), options.limit);
}

ApiClient::~ApiClient() { dispose(); }

// Also run by the destructor. The transport object is kept, so a second call reaches close()
// again.
void ApiClient::dispose()
{
    if (m_transport)
        m_transport->close();
}

QUrl ApiClient::url(std::initializer_list<QStringView> segments, const QUrlQuery& query) const
{
    QStringList list;
    for (QStringView s : segments)
        list.append(s.toString());
    return url(list, query);
}

QUrl ApiClient::url(const QStringList& segments, const QUrlQuery& query) const
{
    // Works on encoded text throughout: a base path "/api/" with the segments "rooms" and "a b"
    // gives "/api/rooms/a%20b". Trailing slashes go first, so that one slash joins the parts.
    QByteArray path = m_baseUrl.path(QUrl::FullyEncoded).toUtf8();
    while (path.endsWith('/'))
        path.chop(1);
    for (const QString& s : segments)
        path += '/' + encodeSegment(s);
    QUrl out = m_baseUrl;
    // The path is already encoded; set as decoded text, its "%2F" would turn into "%252F".
    out.setPath(QString::fromLatin1(path), QUrl::StrictMode);
    // With an empty query, one that the base URL carries stays in place.
    if (!query.isEmpty())
        out.setQuery(query);
    return out;
}

ReportingHttpClient::HeaderList ApiClient::headers(bool authorized) const
{
    ReportingHttpClient::HeaderList h{{"Content-Type", "application/json"}};
    // The session is asked anew for each request, so a changed token counts from the next one.
    // Without a session or token the request goes out without the Authorization header.
    if (authorized && m_auth) {
        const auto& session = m_auth->currentSession();
        if (session && !session->accessToken.isEmpty())
            h.append({"Authorization", "Bearer " + session->accessToken.toUtf8()});
    }
    return h;
}

QByteArray ApiClient::jsonBody(const nlohmann::ordered_json& body)
{
    // Text that is not valid UTF-8 would make dump() throw; with this handler the bad bytes become
    // replacement characters. The -1 gives compact output.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QCoro::Task<HttpResponse> ApiClient::send(Call call)
{
    QByteArray verb = verbText(call.verb);
    ReportingHttpClient::HeaderList list = headers(call.authorized);
    co_return co_await m_transport->send(std::move(verb), std::move(call.url), std::move(list), std::move(call.body));
}

QJsonValue ApiClient::decode(const HttpResponse& answer)
{
    // JSON is UTF-8 by definition, whatever the content type claims.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonDecodeError(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (doc.isArray())
        return doc.array();
    return doc.object();
}

QJsonObject ApiClient::decodeObject(const HttpResponse& answer)
{
    const QJsonValue v = decode(answer);
    if (!v.isObject())
        throw JsonDecodeError(QStringLiteral("expected a JSON object"));
    return v.toObject();
}

QJsonValue ApiClient::strictRule(const HttpResponse& answer, const QString& tag)
{
    // The status is tested before the body is read, so an error page that is not JSON gives an
    // ApiError, not a JsonDecodeError.
    if (answer.status != 200)
        throw ApiError(tag + QStringLiteral(": ") + QString::number(answer.status));
    return decode(answer);
}

QJsonObject ApiClient::serverReasonRule(const HttpResponse& answer, const QString& tag)
{
    // Decoded before the status is looked at: a body that is not a JSON object throws
    // JsonDecodeError even when the status is an error.
    const QJsonObject o = decodeObject(answer);
    if (answer.status == 200)
        return o;
    // The message is "reason", else "error", else tag and status: the tag "join" with status 503
    // and the body {} gives "join 503".
    QString message = reasonOf(o, "reason");
    if (message.isEmpty())
        message = reasonOf(o, "error");
    if (message.isEmpty())
        message = tag + QLatin1Char(' ') + QString::number(answer.status);
    throw ApiError(message);
}

QJsonObject ApiClient::reasonAndBodyRule(const HttpResponse& answer, const QString& tag)
{
    if (answer.status == 200)
        return decodeObject(answer);
    // On a failed request the body need not be JSON; if it cannot be parsed, the reason stays
    // empty and the ApiError is still thrown. The tag "join" with status 403 and the reason "full"
    // starts the message "join: 403 reason=full".
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &error);
    const QString reason = (error.error == QJsonParseError::NoError && doc.isObject()) ? reasonOf(doc.object(), "reason")
                                                                                       : QString();
    throw ApiError(tag + QStringLiteral(": ") + QString::number(answer.status) + QStringLiteral(" reason=") + reason +
                   QLatin1Char(' ') + answer.text());
}

QCoro::Task<QJsonValue> ApiClient::strict(Call call)
{
    // Copied first, because the call is moved into send() and its tag is needed afterwards.
    const QString tag = call.tag;
    const HttpResponse answer = co_await send(std::move(call));
    co_return strictRule(answer, tag);
}

QCoro::Task<QJsonObject> ApiClient::serverReason(Call call)
{
    const QString tag = call.tag;
    const HttpResponse answer = co_await send(std::move(call));
    co_return serverReasonRule(answer, tag);
}

QCoro::Task<QJsonObject> ApiClient::reasonAndBody(Call call)
{
    const QString tag = call.tag;
    const HttpResponse answer = co_await send(std::move(call));
    co_return reasonAndBodyRule(answer, tag);
}

QCoro::Task<QJsonObject> ApiClient::anyStatus(Call call)
{
    // The status is not looked at; the caller has to tell success from failure by the object's own
    // fields.
    const HttpResponse answer = co_await send(std::move(call));
    co_return decodeObject(answer);
}

QCoro::Task<std::optional<QJsonValue>> ApiClient::orDefault(Call call)
{
    const HttpResponse answer = co_await send(std::move(call));
    // Only a status other than 200 gives the empty result; a 200 whose body cannot be decoded
    // still throws.
    if (answer.status != 200)
        co_return std::nullopt;
    co_return decode(answer);
}

QCoro::Task<QJsonObject> ApiClient::neverFails(Call call)
{
    try {
        const HttpResponse answer = co_await send(std::move(call));
        // A 500 with a JSON object comes back as that object. The substitute below stands for a
        // failed transfer or a body that is not an object.
        co_return decodeObject(answer);
    } catch (...) {
    }
    co_return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), QStringLiteral("network")}};
}

QCoro::Task<bool> ApiClient::yesNo(Call call)
{
    try {
        const HttpResponse answer = co_await send(std::move(call));
        co_return answer.status == 200;
    } catch (...) {
    }
    co_return false;
}

QList<QVariantMap> ApiClient::decodeList(const QJsonValue& decoded, const QString& key)
{
    if (!decoded.isObject())
        throw JsonDecodeError(QStringLiteral("expected a JSON object"));
    // A missing or null key counts as an empty list, while another type throws. One element that
    // is not an object fails the whole list, so no entry is dropped silently.
    const QJsonValue v = decoded.toObject().value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw JsonDecodeError(QStringLiteral("\"%1\" is not a list").arg(key));
    QList<QVariantMap> out;
    const QJsonArray a = v.toArray();
    out.reserve(a.size());
    for (const QJsonValue& e : a) {
        if (!e.isObject())
            throw JsonDecodeError(QStringLiteral("an element of \"%1\" is not an object").arg(key));
        out.append(e.toObject().toVariantMap());
    }
    return out;
}

QList<QVariantMap> ApiClient::decodeList(const QByteArray& body, const QString& key)
{
    // decode() reads only the body, so the other fields can keep their defaults.
    HttpResponse r;
    r.body = body;
    return decodeList(decode(r), key);
}

QJsonObject ApiClient::loginRule(const HttpResponse& answer, const QString& tag)
{
    if (answer.status != 200) {
        // A trial decode: an error answer without a JSON object, such as an HTML page with status
        // 502, becomes an ApiError of tag and status instead of a JsonDecodeError. With status 200
        // such a body still throws JsonDecodeError in serverReasonRule().
        try {
            (void)decodeObject(answer);
        } catch (const JsonDecodeError&) {
            throw ApiError(tag + QLatin1Char(' ') + QString::number(answer.status));
        }
    }
    return serverReasonRule(answer, tag);
}

QCoro::Task<QJsonObject> ApiClient::login(Call call)
{
    const QString tag = call.tag;
    const HttpResponse answer = co_await send(std::move(call));
    co_return loginRule(answer, tag);
}

}  // namespace kv::core
