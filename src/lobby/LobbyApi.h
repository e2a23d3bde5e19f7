#pragma once

#include "core/async/Scope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace kv::lobby {

// The lobby's calls of the API host, all sent without a token. Failures are exceptions
// whose text is what the lobby shows ("Exception: countries: 503", "NetworkException: ...").
class LobbyApi {
public:
    virtual ~LobbyApi() = default;

    // GET "/countries": the list under "countries".
    virtual QCoro::Task<QJsonArray> countries() = 0;
    // GET "/rooms?countryId=": the list under "rooms".
    virtual QCoro::Task<QJsonArray> roomsByCountry(QString countryId) = 0;
    // GET "/rooms/counts?ids=": the "counts" object (empty when absent); no request for no ids.
    virtual QCoro::Task<QJsonObject> roomCounts(QStringList ids) = 0;
    // GET "/rooms/search?q=" with the trimmed query: the list under "rooms"; none for blanks.
    virtual QCoro::Task<QJsonArray> searchRooms(QString query) = 0;
    // GET "/ratings/summary": the whole object.
    virtual QCoro::Task<QJsonObject> ratingsSummary() = 0;
};

// The shared lobby API of the process, over the build's API host.
extern const core::Provider<LobbyApi> lobbyApiProvider;

}  // namespace kv::lobby
