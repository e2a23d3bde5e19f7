#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QHttpServerResponse;

namespace kv::standin {

// The stand-in's HTTP routes, matched on the path as it arrived (still percent-encoded) one
// segment at a time, as the real services do: "%2F" stays inside its segment, and each captured
// segment is decoded only after the match. Qt's own router decodes the whole path first.
//
// A pattern is a path whose segments are literal, "<arg>" (one non-empty segment) or, last,
// "<rest>" (the rest of the path, any number of segments, given still encoded).
class EncodedRoutes final {
public:
    using Handler = std::function<void(const QStringList& args, const QHttpServerRequest&, QHttpServerResponder&&)>;
    using Simple = std::function<QHttpServerResponse(const QStringList& args, const QHttpServerRequest&)>;

    // Takes every request of the server: add all HTTP routes here, none on the server itself.
    explicit EncodedRoutes(QHttpServer& server);

    void add(const QString& pattern, Handler handler);
    void add(const QString& pattern, Simple handler);
    // A WebSocket endpoint's path: its upgrade request is left to the server's WebSocket side.
    void addUpgrade(const QString& path) { m_upgrades.insert(path); }

    // The decoded captures of a pattern for an encoded path, or nullopt when it does not match.
    [[nodiscard]] static std::optional<QStringList> match(const QString& pattern, const QString& encodedPath);

private:
    struct Route {
        QString pattern;
        Handler handler;
    };
    void dispatch(const QHttpServerRequest& req, QHttpServerResponder&& resp) const;

    QList<Route> m_routes;
    QSet<QString> m_upgrades;
};

}  // namespace kv::standin
