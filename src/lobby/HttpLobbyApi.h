#pragma once

#include "lobby/LobbyApi.h"

#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace kv::lobby {

// The lobby's calls over a network access manager of its own, with the API client's rules:
// 20 s limit, only status 200 is a success ("<tag>: <status>" otherwise, the body unread),
// failures below HTTP as "NetworkException: " and the failure's text.
class HttpLobbyApi final : public LobbyApi {
public:
    explicit HttpLobbyApi(QUrl baseUrl);
    ~HttpLobbyApi() override;

    QCoro::Task<QJsonArray> countries() override;
    QCoro::Task<QJsonArray> roomsByCountry(QString countryId) override;
    QCoro::Task<QJsonObject> roomCounts(QStringList ids) override;
    QCoro::Task<QJsonArray> searchRooms(QString query) override;
    QCoro::Task<QJsonObject> ratingsSummary() override;

private:
    QCoro::Task<QJsonObject> getObject(QUrl url, QString tag);
    QCoro::Task<QJsonArray> getList(QUrl url, QString tag, QString key);

    QUrl m_base;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

}  // namespace kv::lobby
