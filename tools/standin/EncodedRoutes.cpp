/*
 * Dispatches HTTP requests by their encoded path. The constructor installs a catch-all rule that
 * hands each request to dispatch(), which lets registered WebSocket upgrades through, then tries
 * the routes in the order they were added and runs the first match. A handler gets the captures as
 * a list and either writes through the responder or, in the simple form, returns a response that
 * add() wraps.
 */
#include "EncodedRoutes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QUrl>

namespace kv::standin {

namespace {
const QString kArg = QStringLiteral("<arg>");
const QString kRest = QStringLiteral("<rest>");

bool isUpgrade(const QHttpServerRequest& req)
{
    return req.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}
}  // namespace

EncodedRoutes::EncodedRoutes(QHttpServer& server)
{
    // One rule that takes everything; the matching is ours.
    server.route(QStringLiteral("/<arg>"), [this](const QUrl&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
        // The rule keeps this pointer, so the object must stay at one address for as long as the
        // server can call it.
        dispatch(req, std::move(resp));
    });
}

void EncodedRoutes::add(const QString& pattern, Handler handler) { m_routes.append(Route{pattern, std::move(handler)}); }

void EncodedRoutes::add(const QString& pattern, Simple handler)
{
    add(pattern, [handler = std::move(handler)](const QStringList& args, const QHttpServerRequest& req,
                                                QHttpServerResponder&& resp) {
        handler(args, req).write(std::move(resp));
    });
}

std::optional<QStringList> EncodedRoutes::match(const QString& pattern, const QString& encodedPath)
{
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList got = encodedPath.split(QLatin1Char('/'));
    QStringList args;
    for (qsizetype i = 0; i < want.size(); ++i) {
        // "<rest>" is special only as the last segment. For "/a/<rest>", the path "/a/x%2Fy/z"
        // captures "x%2Fy/z" and "/a/" captures an empty string, while "/a" has no segment there
        // and fails.
        if (want[i] == kRest && i == want.size() - 1) {
            if (i >= got.size())
                return std::nullopt;
            args.append(got.mid(i).join(QLatin1Char('/')));
            return args;
        }
        if (i >= got.size())
            return std::nullopt;
        if (want[i] == kArg) {
            if (got[i].isEmpty())
                return std::nullopt;
            args.append(QUrl::fromPercentEncoding(got[i].toUtf8()));
        } else if (QUrl::fromPercentEncoding(got[i].toUtf8()) != want[i]) {
            return std::nullopt;
        }
    }
    if (got.size() != want.size())
        return std::nullopt;
    return args;
}

void EncodedRoutes::dispatch(const QHttpServerRequest& req, QHttpServerResponder&& resp) const
{
    const QString path = req.url().path(QUrl::FullyEncoded);
    if (isUpgrade(req) && m_upgrades.contains(path))
        return;  // the server hands the socket on; nothing is written here
    for (const Route& r : m_routes) {
        if (auto args = match(r.pattern, path)) {
            // The responder is moved into the handler, so no later route may run after this one.
            r.handler(*args, req, std::move(resp));
            return;
        }
    }
    resp.write(QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace kv::standin
