#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace kv::standin {

class StandIn;

// POST "/rooms/<id>/reports": a member's report of another member, recorded for the tests.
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

private:
    StandIn& m_standIn;
    QList<Report> m_recorded;
};

}  // namespace kv::standin
