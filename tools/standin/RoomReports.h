#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace kv::standin {

class StandIn;

// POST "/rooms/<id>/reports": a member's report of the room or of another member's camera,
// recorded for the tests (kind, target, reason, reporter). Only a member of the room may report.
class RoomReports final : public QObject {
    Q_OBJECT
public:
    struct Report {
        QString roomId;
        QString reporter;
        QString kind;
        QString targetUserId;
        QString reason;
    };

    explicit RoomReports(StandIn& standIn);
    ~RoomReports() override;

    static RoomReports& of(StandIn& standIn);
    [[nodiscard]] const QList<Report>& recorded() const { return m_recorded; }
    // A kept report is answered with this status instead of 200 (201, 204 or 500 ...); 0: off.
    void setAnswerStatus(int status) { m_answerStatus = status; }

private:
    StandIn& m_standIn;
    QList<Report> m_recorded;
    int m_answerStatus = 0;
};

}  // namespace kv::standin
