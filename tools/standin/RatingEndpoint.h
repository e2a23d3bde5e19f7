#pragma once

#include "HeldAnswers.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

namespace kv::standin {

class StandIn;

// POST "/me/rating": takes {"kind", "stars" 1..5, "comment" optional, at most 500 characters}
// behind a bearer token and keeps what it took. 400 for a body it cannot take. A fail status
// answers a well-formed rating with that status (it is still recorded as received); while
// stalled, answers wait until the stall ends.
class RatingEndpoint final : public QObject {
    Q_OBJECT
public:
    explicit RatingEndpoint(StandIn& standIn);
    [[nodiscard]] static RatingEndpoint& of(StandIn& standIn);

    void setFailStatus(int status) { m_failStatus = status; }
    void setStalled(bool stalled);
    [[nodiscard]] int held() const { return m_held.size(); }
    [[nodiscard]] const QList<QJsonObject>& ratings() const { return m_ratings; }
    [[nodiscard]] int requests() const { return m_requests; }

Q_SIGNALS:
    void requested();

private:
    void answer(QHttpServerResponder& resp);

    StandIn& m_standIn;
    bool m_stalled = false;
    HeldAnswers m_held;
    int m_failStatus = 0;
    int m_requests = 0;
    QList<QJsonObject> m_ratings;
};

}  // namespace kv::standin
