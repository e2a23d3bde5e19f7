#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// One lobby request as it arrived: the path and its query items, decoded as a web server does.
struct LobbyRequest {
    QString path;
    QList<std::pair<QString, QString>> query;
    QString rawQuery;

    [[nodiscard]] std::optional<QString> value(const QString& key) const;
};

// The lobby's read-only API: "/countries", "/rooms?countryId=", "/rooms/counts?ids=",
// "/rooms/search?q=", "/ratings/summary" and the flag pictures under "/standin/flags/".
// Seeded from data/lobby; flag paths in the seed are made absolute with this stand-in's
// own address when answered. Switches make answers fail or arrive late.
class LobbyEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit LobbyEndpoints(StandIn& standIn);
    ~LobbyEndpoints() override;

    // The lobby endpoints of a stand-in (every stand-in has them).
    [[nodiscard]] static LobbyEndpoints& of(StandIn& standIn);

    // Every lobby answer (not the flags) gets this status with an empty JSON object; 0 = off.
    void setFailStatus(int status) { m_failStatus = status; }
    // Only the answers of one path fail (for example "/rooms/search").
    void setFailStatusFor(const QString& path, int status) { m_failFor.insert(path, status); }
    // Lobby answers (not the flags) are held back this long.
    void setDelayMs(int ms) { m_delayMs = ms; }
    // The search answer for one query is held back this long (late answers).
    void setSearchDelayMs(const QString& query, int ms) { m_searchDelay.insert(query, ms); }
    // A fixed answer for one path, whatever the query.
    void setRawAnswer(const QString& path, int status, QByteArray body);
    void setRatings(QJsonObject summary) { m_ratings = std::move(summary); }
    void setCountries(QJsonArray countries) { m_countries = std::move(countries); }
    void setRooms(QJsonArray rooms) { m_rooms = std::move(rooms); }

    [[nodiscard]] const QJsonArray& countries() const { return m_countries; }
    [[nodiscard]] const QJsonArray& rooms() const { return m_rooms; }
    [[nodiscard]] const QList<LobbyRequest>& requests() const { return m_requests; }
    [[nodiscard]] int requestCount(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const QString& path);

private:
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    void serve(const QString& path, const QHttpServerRequest& req, QHttpServerResponder&& resp);
    Answer answer(const LobbyRequest& r) const;
    [[nodiscard]] QJsonObject withAbsoluteFlag(QJsonObject country) const;
    [[nodiscard]] static QJsonObject publicRoom(QJsonObject room);

    StandIn& m_standIn;
    QJsonArray m_countries;
    QJsonArray m_rooms;
    QJsonObject m_ratings;
    QHash<QString, Answer> m_raw;
    QHash<QString, int> m_failFor;
    QHash<QString, int> m_searchDelay;
    int m_failStatus = 0;
    int m_delayMs = 0;
    QList<LobbyRequest> m_requests;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
};

}  // namespace kv::standin
