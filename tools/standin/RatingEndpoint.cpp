#include "RatingEndpoint.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

namespace {
bool acceptable(const QJsonObject& o)
{
    const QJsonValue stars = o.value(QStringLiteral("stars"));
    if (!o.value(QStringLiteral("kind")).isString() || !stars.isDouble())
        return false;
    const double s = stars.toDouble();
    if (s != static_cast<int>(s) || s < 1 || s > 5)
        return false;
    const QJsonValue comment = o.value(QStringLiteral("comment"));
    if (comment.isUndefined())
        return true;
    return comment.isString() && !comment.toString().trimmed().isEmpty() && comment.toString().size() <= 500;
}
}  // namespace

RatingEndpoint::RatingEndpoint(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    standIn.routes().add(QStringLiteral("/me/rating"), [this](const QStringList&, const QHttpServerRequest& req,
                                                             QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        ++m_requests;
        if (req.method() != QHttpServerRequest::Method::Post) {
            resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        } else if (!req.value("Authorization").startsWith("Bearer ")) {
            resp.write(QHttpServerResponder::StatusCode::Unauthorized);
        } else {
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(req.body(), &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject() || !acceptable(doc.object())) {
                resp.write(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("bad rating")}}),
                           QHttpServerResponder::StatusCode::BadRequest);
            } else {
                m_ratings.append(doc.object());
                if (m_stalled)
                    m_held.hold(std::move(resp));
                else
                    answer(resp);
            }
        }
        Q_EMIT requested();
    });
}

void RatingEndpoint::answer(QHttpServerResponder& resp)
{
    if (m_failStatus != 0)
        resp.write(static_cast<QHttpServerResponder::StatusCode>(m_failStatus));
    else
        resp.write(QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}}));
}

void RatingEndpoint::setStalled(bool stalled)
{
    m_stalled = stalled;
    if (!stalled)
        m_held.release([this](QHttpServerResponder& r) { answer(r); });
}

RatingEndpoint& RatingEndpoint::of(StandIn& standIn) { return *standIn.findChild<RatingEndpoint*>(); }

}  // namespace kv::standin
