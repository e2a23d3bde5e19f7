#pragma once

#include "room/sfu/Publication.h"

#include <QPointer>

namespace kv::room::sfu {

class NetRoom;

// A remote member's track on the media server: its feed and the stream's mid there.
class NetPublication final : public Publication {
    Q_OBJECT
public:
    NetPublication(const TrackInfo& info, QString participantIdentity, NetRoom& room);
    ~NetPublication() override;

    [[nodiscard]] qint64 feed() const { return m_feed; }
    [[nodiscard]] const QString& mid() const { return m_mid; }

    QCoro::Task<> setSubscribed(bool subscribed) override;

private:
    QPointer<NetRoom> m_room;
    qint64 m_feed;
    QString m_mid;
};

}  // namespace kv::room::sfu
