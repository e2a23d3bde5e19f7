#pragma once

#include "HeldAnswers.h"

#include <QObject>
#include <QString>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// A GET endpoint behind a bearer token whose body a realtime feed fetches again on each change:
// counts its requests, and can answer with a failure status or hold its answers for a while.
class FeedEndpoint : public QObject {
    Q_OBJECT
public:
    FeedEndpoint(StandIn& standIn, const QString& path);

    // Switches: answer with this status instead (0: serve); hold requests unanswered.
    void setFailStatus(int status) { m_failStatus = status; }
    void setStalled(bool stalled);
    [[nodiscard]] int requests() const { return m_requests; }
    [[nodiscard]] int held() const { return m_held.size(); }

Q_SIGNALS:
    void requested();

protected:
    [[nodiscard]] StandIn& standIn() const { return m_standIn; }
    // Emits an UPDATE of the table on the realtime server; how many channels heard it.
    int reportChange(const QString& table) const;
    virtual void writeBody(QHttpServerResponder& responder) const = 0;
    // Whether the request may read the body; by default any bearer token.
    [[nodiscard]] virtual bool authorized(const QHttpServerRequest& request) const;

private:
    void answer(QHttpServerResponder& responder) const;

    StandIn& m_standIn;
    int m_failStatus = 0;
    bool m_stalled = false;
    int m_requests = 0;
    HeldAnswers m_held;
};

}  // namespace kv::standin
