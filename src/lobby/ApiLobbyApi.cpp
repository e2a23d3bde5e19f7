#include "lobby/ApiLobbyApi.h"

#include "core/ApiClient.h"
#include "core/ServiceProviders.h"

namespace kv::lobby {

QCoro::Task<QJsonArray> ApiLobbyApi::countries() { return m_api.countries(); }
QCoro::Task<QJsonArray> ApiLobbyApi::roomsByCountry(QString countryId) { return m_api.roomsByCountry(std::move(countryId)); }
QCoro::Task<QJsonObject> ApiLobbyApi::roomCounts(QStringList ids) { return m_api.roomCounts(std::move(ids)); }
QCoro::Task<QJsonArray> ApiLobbyApi::searchRooms(QString query) { return m_api.searchRooms(std::move(query)); }
QCoro::Task<QJsonObject> ApiLobbyApi::ratingsSummary() { return m_api.ratingsSummary(); }

const core::Provider<LobbyApi> lobbyApiProvider{"lobbyApi", [](core::Scope& s) -> std::unique_ptr<LobbyApi> {
    return std::make_unique<ApiLobbyApi>(s.read(core::apiClientProvider));
}};

}  // namespace kv::lobby
