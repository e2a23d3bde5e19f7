#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace kv::standin {

class StandIn;

// GET "/rooms/<id>/expiry": the room's subscription end dates, seeded in data/room/expiry.json
// as hours from the stand-in's start and answered as ISO-8601 UTC texts. Only a member who
// entered the room may ask (403 otherwise, 401 without a token). A room without a seed
// answers {}. The seeds are off until useSeed(true) (the program turns them on): an in-process
// stand-in answers {} for every room, so a room page under test shows no notice it did not ask for.
class RoomExpiryEndpoint final : public QObject {
    Q_OBJECT
public:
    explicit RoomExpiryEndpoint(StandIn& standIn);
    ~RoomExpiryEndpoint() override;

    [[nodiscard]] static RoomExpiryEndpoint& of(StandIn& standIn);

    [[nodiscard]] const QDateTime& startedAt() const { return m_start; }
    // The answer for a room now.
    [[nodiscard]] QJsonObject answerFor(const QString& roomId) const;
    // Replaces a room's answer (as it will be sent).
    void setAnswer(const QString& roomId, const QJsonObject& answer) { m_override.insert(roomId, answer); }
    void useSeed(bool on) { m_useSeed = on; }
    // Every request fails with this status (0: off).
    void setFailStatus(int status) { m_failStatus = status; }
    [[nodiscard]] int requestCount() const { return m_requests; }

private:
    StandIn& m_standIn;
    QDateTime m_start;
    QJsonObject m_seed;
    QHash<QString, QJsonObject> m_override;
    bool m_useSeed = false;
    int m_failStatus = 0;
    int m_requests = 0;
};

}  // namespace kv::standin
