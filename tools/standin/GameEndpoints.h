#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// One request to the game door as it arrived.
struct GameDoorRequest {
    QString route;  // "status", "open", "join", "close"
    QString roomId;
    QString query;
    QJsonObject body;
    bool hadBearer = false;
};

// The app API's game door: GET and DELETE "/rooms/<id>/game" ("?light=1" leaves out the
// list), POST "/rooms/<id>/game/open" and "/game/join" with {"game": kind}. The caller is the
// bearer's user, who must be in the room on the signal server ("not_in_room"); opening and
// closing need a role in the staff roles or "game.start" from the member's entry ("forbidden").
// Rooms and their games come from data/games/rooms.json. A join grants a token of the game
// server and its "wsUrl" (left out for a room marked so).
class GameEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit GameEndpoints(StandIn& standIn);
    ~GameEndpoints() override;
    [[nodiscard]] static GameEndpoints& of(StandIn& standIn);

    // A fixed answer for one route name, whatever the request.
    void setRawAnswer(const QString& route, int status, QByteArray body, QByteArray contentType = "text/html");
    void clearRawAnswers() { m_raw.clear(); }
    // While held, requests are recorded and left unanswered; releasing answers them.
    void setHeld(bool held);

    [[nodiscard]] const QList<GameDoorRequest>& requests() const { return m_requests; }

Q_SIGNALS:
    void requestReceived(const QString& route);

private:
    struct Answer {
        int status = 200;
        QJsonObject body;
    };
    struct Raw {
        int status;
        QByteArray body;
        QByteArray contentType;
    };
    struct Held {
        GameDoorRequest request;
        std::optional<QString> user;
        std::unique_ptr<QHttpServerResponder> responder;
    };

    void serve(const QString& route, const QString& roomId, const QHttpServerRequest& req, QHttpServerResponder&& resp);
    void respond(const GameDoorRequest& r, const std::optional<QString>& user, QHttpServerResponder& resp);
    [[nodiscard]] Answer answer(const GameDoorRequest& r, const QString& user);
    [[nodiscard]] bool mayStart(const QString& roomId, const QString& user) const;
    [[nodiscard]] QJsonObject activeJson(const QString& roomId) const;

    StandIn& m_standIn;
    QJsonObject m_rooms;
    QHash<QString, Raw> m_raw;
    QList<GameDoorRequest> m_requests;
    bool m_holding = false;
    std::vector<Held> m_held;
};

}  // namespace kv::standin
