/*
 * Implements the lobby's request interface as coroutines over an API client it only borrows, so
 * that client has to outlive this object.
 */
#pragma once

#include "lobby/LobbyApi.h"

namespace kv::core {
class ApiClient;
}

namespace kv::lobby {

// The lobby's calls through the shared API client.
class ApiLobbyApi final : public LobbyApi {
public:
    explicit ApiLobbyApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<QJsonArray> countries() override;
    // Taken by value because a coroutine's frame keeps its own copy; a reference could dangle once
    // the call suspends.
    QCoro::Task<QJsonArray> roomsByCountry(QString countryId) override;
    QCoro::Task<QJsonObject> roomCounts(QStringList ids) override;
    QCoro::Task<QJsonArray> searchRooms(QString query) override;
    QCoro::Task<QJsonObject> ratingsSummary() override;

private:
    core::ApiClient& m_api;
};

}  // namespace kv::lobby
