#include "BackgroundCatalogue.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace kv::standin {

namespace {

void write(QHttpServerResponder& resp, int status, const QJsonObject& body)
{
    resp.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(status));
}

}  // namespace

BackgroundCatalogue::BackgroundCatalogue(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    standIn.routes().add(
        QStringLiteral("/backgrounds"),
        [this](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            // Nothing is written or recorded for a swallowed request.
            if (m_standIn.swallow(resp))
                return;
            if (req.method() != QHttpServerRequest::Method::Get) {
                write(resp, 405, QJsonObject{{QStringLiteral("error"), QStringLiteral("method")}});
                return;
            }
            // Recorded before the token check, so refused callers appear too. Both lists grow
            // together, and a request without "roomId" adds an empty string, so one index means
            // the same request in both.
            m_rawQueries.append(req.url().query(QUrl::FullyEncoded));
            m_roomIds.append(QUrlQuery(req.url()).queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded));
            if (!m_standIn.auth().bearerUser(req)) {
                write(resp, 401, QJsonObject{{QStringLiteral("error"), QStringLiteral("unauthorized")}});
                return;
            }
            if (m_failure != 0) {
                write(resp, m_failure, QJsonObject());
                return;
            }
            write(resp, 200, QJsonObject{{QStringLiteral("backgrounds"), rows()}});
        });
}

BackgroundCatalogue::~BackgroundCatalogue() = default;

BackgroundCatalogue& BackgroundCatalogue::of(StandIn& standIn)
{
    // Finds the object through the parent link its constructor sets; the result is dereferenced at
    // once, so a catalogue must already exist for this StandIn.
    return *standIn.findChild<BackgroundCatalogue*>(QString(), Qt::FindDirectChildrenOnly);
}

QJsonArray BackgroundCatalogue::rows() const
{
    if (!m_seeded)
        return m_rows;
    const QString base = m_standIn.baseUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/test-images/");
    auto row = [&base](const char* file, const char* name) {
        QJsonObject o{{QStringLiteral("url"), base + QLatin1String(file)}};
        if (name)
            o.insert(QStringLiteral("name"), QString::fromUtf8(name));
        return o;
    };
    return QJsonArray{row("solid-1B5E20.png", "غابة"), row("solid-0D47A1.png", "Night sea"),
                      row("solid-B71C1C.png", nullptr), row("missing.png", "Lost picture"),
                      row("room-1001-background.png", "Sahra")};
}

bool BackgroundCatalogue::offers(const QString& url) const
{
    for (const QJsonValue& v : rows()) {
        if (v.toObject().value(QLatin1String("url")).toString() == url)
            return true;
    }
    return false;
}

}  // namespace kv::standin
