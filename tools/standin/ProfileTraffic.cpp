#include "ProfileTraffic.h"

#include "AuthEndpoints.h"
#include "StandIn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

namespace {
using Status = QHttpServerResponder::StatusCode;

QString verbOf(const QHttpServerRequest& req)
{
    switch (req.method()) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    default: return QStringLiteral("OTHER");
    }
}

QJsonObject refusal(const QString& reason)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}
}  // namespace

void ProfileTraffic::serve(const QString& operation, const QStringList& args, const QHttpServerRequest& req,
                           QHttpServerResponder&& resp, const Handler& handler)
{
    QString path = req.url().path(QUrl::FullyEncoded);
    if (req.url().hasQuery())
        path += QLatin1Char('?') + req.url().query(QUrl::FullyEncoded);
    m_requests.append({verbOf(req), path, req.body()});
    if (m_standIn.swallow(resp))
        return;
    if (m_holding)
        return m_held.hold(std::move(resp));
    if (req.body().size() > kBodyLimit)
        return resp.write(QJsonDocument(refusal(QStringLiteral("too_large"))), Status(413));
    const std::optional<QString> uid = m_standIn.auth().bearerUser(req);
    if (!uid)
        return resp.write(QJsonDocument(refusal(QStringLiteral("unauthorized"))), Status::Unauthorized);
    if (const int status = m_status.value(operation))
        return resp.write(QJsonDocument(refusal(QStringLiteral("switched"))), Status(status));
    if (const auto raw = m_raw.constFind(operation); raw != m_raw.constEnd())
        return resp.write(raw->second, QByteArrayLiteral("application/json"), Status(raw->first));
    if (m_notJson.contains(operation))
        return resp.write(QByteArrayLiteral("<html>busy</html>"), QByteArrayLiteral("text/html"), Status::Ok);
    Call call{*uid, {}, args, QUrlQuery(req.url())};
    if (!req.body().isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(req.body(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return resp.write(QJsonDocument(refusal(QStringLiteral("bad_body"))), Status::BadRequest);
        call.body = doc.object();
    }
    const auto [status, answer] = handler(call);
    resp.write(QJsonDocument(answer), Status(status));
}

void ProfileTraffic::setStatus(const QString& operation, int status)
{
    if (status == 0)
        m_status.remove(operation);
    else
        m_status.insert(operation, status);
}

void ProfileTraffic::setRawAnswer(const QString& operation, int status, QByteArray body)
{
    if (status == 0)
        m_raw.remove(operation);
    else
        m_raw.insert(operation, {status, std::move(body)});
}

void ProfileTraffic::setNotJson(const QString& operation, bool on)
{
    if (on)
        m_notJson.insert(operation);
    else
        m_notJson.remove(operation);
}

void ProfileTraffic::setHeld(bool held)
{
    m_holding = held;
    if (!held)
        m_held.release([](QHttpServerResponder& r) {
            r.write(QJsonDocument(refusal(QStringLiteral("released"))), Status::ServiceUnavailable);
        });
}

}  // namespace kv::standin
