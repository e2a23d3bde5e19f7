#pragma once

#include "HeldAnswers.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <utility>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// One profile or story request as it arrived.
struct ProfileRequest {
    QString verb;     // "GET", "POST", "PATCH", "DELETE"
    QString path;     // the path as sent, still encoded, with "?" and the query when there was one
    QByteArray body;  // as sent
};

// What the profile endpoints share: the request log, the switches (a status or a body that is not
// JSON per operation, a hold for all) and the checks every request goes through (the bearer, the
// 2 MiB body limit).
class ProfileTraffic final {
public:
    static constexpr qsizetype kBodyLimit = 2 * 1024 * 1024;

    struct Call {
        QString uid;  // the bearer's user
        QJsonObject body;
        QStringList args;
        QUrlQuery query;
    };
    using Answer = std::pair<int, QJsonObject>;
    using Handler = std::function<Answer(const Call&)>;

    explicit ProfileTraffic(StandIn& standIn) : m_standIn(standIn) {}

    // Logs the request, then applies the switches and checks, then the handler.
    void serve(const QString& operation, const QStringList& args, const QHttpServerRequest& req,
               QHttpServerResponder&& resp, const Handler& handler);

    [[nodiscard]] const QList<ProfileRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Answers the operation with this status and {"ok": false, "reason": "switched"}; 0 clears it.
    void setStatus(const QString& operation, int status);
    // Answers the operation with 200 and a body that is not JSON.
    void setNotJson(const QString& operation, bool on);
    // Answers the operation with exactly this status and body; a status of 0 clears it.
    void setRawAnswer(const QString& operation, int status, QByteArray body);
    // While held, requests are logged and left unanswered; ending the hold answers 503.
    void setHeld(bool held);
    [[nodiscard]] int held() const { return m_held.size(); }

private:
    StandIn& m_standIn;
    QList<ProfileRequest> m_requests;
    QHash<QString, int> m_status;
    QSet<QString> m_notJson;
    QHash<QString, std::pair<int, QByteArray>> m_raw;
    bool m_holding = false;
    HeldAnswers m_held;
};

}  // namespace kv::standin
