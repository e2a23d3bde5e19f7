#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QHttpServerResponder;

namespace kv::standin {

class EncodedRoutes;

class StandIn;

// Answers under "/canned/" that a test sets up beforehand, and a record of every request
// that came there exactly as it arrived (verb, encoded path and query, headers, body).
class CannedAnswers final : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        // From this many body bytes on, the answer stalls (sent, but never finished).
        qsizetype stallAfter = -1;
        QList<std::pair<QByteArray, QByteArray>> headers;  // sent as well ("Location", ...)
    };
    struct Received {
        QByteArray verb;
        QByteArray target;  // the encoded path and query
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        [[nodiscard]] QByteArray header(const QByteArray& name) const;
        [[nodiscard]] bool hasHeader(const QByteArray& name) const;
    };

    CannedAnswers(EncodedRoutes& routes, StandIn& owner);
    ~CannedAnswers() override;

    // path is the encoded path as it arrives, e.g. "/canned/rooms/a%2Fb". Unset paths get 404.
    void set(const QByteArray& path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    [[nodiscard]] const QList<Received>& received() const { return m_received; }

Q_SIGNALS:
    void requestReceived();

private:
    StandIn& m_owner;
    QHash<QByteArray, Answer> m_answers;
    QList<Received> m_received;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_stalled;
};

}  // namespace kv::standin
