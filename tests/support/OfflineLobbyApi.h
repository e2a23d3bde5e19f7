#pragma once

#include "lobby/LobbyApi.h"

#include <stdexcept>

namespace kv::test {

// A lobby API whose every call fails at once, as when the host cannot be reached.
class OfflineLobbyApi final : public lobby::LobbyApi {
public:
    QCoro::Task<QJsonArray> countries() override { co_return fail<QJsonArray>(); }
    QCoro::Task<QJsonArray> roomsByCountry(QString) override { co_return fail<QJsonArray>(); }
    QCoro::Task<QJsonObject> roomCounts(QStringList) override { co_return fail<QJsonObject>(); }
    QCoro::Task<QJsonArray> searchRooms(QString) override { co_return fail<QJsonArray>(); }
    QCoro::Task<QJsonObject> ratingsSummary() override { co_return fail<QJsonObject>(); }

private:
    template <class T>
    static T fail()
    {
        throw std::runtime_error("NetworkException: SocketException: offline");
    }
};

}  // namespace kv::test
