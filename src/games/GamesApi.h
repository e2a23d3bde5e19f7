#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::games {

// The game door of the app API. Its coroutines hold the client, not this object, so a
// temporary will do: GamesApi(api).openGame(...). A transport failure is raised.
class GamesApi final {
public:
    explicit GamesApi(core::ApiClient& api) : m_api(api) {}

    // GET "/rooms/<id>/game" ("?light=1" when light): the object on 200; {} otherwise or
    // for a body that is not a JSON object.
    QCoro::Task<QJsonObject> getGameStatus(QString roomId, bool light);
    // POST "/rooms/<id>/game/open" {"game": kind}: the object whatever the status; a body that
    // is not a JSON object reads as {}.
    QCoro::Task<QJsonObject> openGame(QString roomId, QString kind);
    // POST "/rooms/<id>/game/join" {"game": kind}: likewise.
    QCoro::Task<QJsonObject> joinGame(QString roomId, QString kind);
    // DELETE "/rooms/<id>/game": likewise.
    QCoro::Task<QJsonObject> closeGame(QString roomId);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::games
