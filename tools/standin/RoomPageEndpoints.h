#pragma once

#include <QObject>

namespace kv::standin {

class StandIn;

// What the room page reads beside the session: a room's rocket status and the light game status.
class RoomPageEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit RoomPageEndpoints(StandIn& standIn);
    ~RoomPageEndpoints() override;

private:
    StandIn& m_standIn;
};

}  // namespace kv::standin
