#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kv::standin {

class StandIn;

// POST "/rooms/<id>/mic/times" {"moderatorSec", "guestSec"}: how long a moderator and a guest
// may hold the microphone, each an integer 0 to 86400 (0: no limit). The caller is the
// bearer's user (401 without one), a member of the room holding "room.mic_times" or a staff
// role ("no_permission"); a field absent or not an integer is "missing_fields", one out of
// range "invalid_value". Refusals are 403 {"ok": false, "reason"}; a save answers 200
// {"ok": true, "moderatorSec", "guestSec"} and is kept per room.
class MicTimesEndpoint final : public QObject {
    Q_OBJECT
public:
    struct Times {
        int moderatorSec = 600;
        int guestSec = 300;
        friend bool operator==(const Times&, const Times&) = default;
    };
    struct Request {
        QString roomId;
        QString userId;
        QList<QString> bodyKeys;
        QJsonObject body;
    };

    explicit MicTimesEndpoint(StandIn& standIn);
    ~MicTimesEndpoint() override;

    [[nodiscard]] static MicTimesEndpoint& of(StandIn& standIn);

    // The room's kept times; none until they were first saved.
    [[nodiscard]] std::optional<Times> times(const QString& roomId) const;
    void setTimes(const QString& roomId, Times times) { m_times.insert(roomId, times); }
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }
    // 0: answer normally; another status: that answer, with the body, to every request.
    void setFailure(int status, QByteArray body = "{}")
    {
        m_failStatus = status;
        m_failBody = std::move(body);
    }

private:
    StandIn& m_standIn;
    QHash<QString, Times> m_times;
    QList<Request> m_requests;
    int m_failStatus = 0;
    QByteArray m_failBody;
};

}  // namespace kv::standin
