#pragma once

#include "room/sfu/Room.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <ostream>

namespace kv::standin {
class StandIn;
}
namespace kv::room::sfu {
class MemoryHub;
}

namespace kv::test {

// One SFU backend as the scenarios see it: rooms to join, tokens, and the server's side.
// Made by name so a table of scenarios runs once on each.
class SfuHarness {
public:
    enum class Kind { memory, standIn };

    static std::unique_ptr<SfuHarness> make(Kind kind);
    virtual ~SfuHarness();

    [[nodiscard]] virtual std::unique_ptr<room::sfu::Room> makeRoom(const room::sfu::RoomOptions& options) = 0;
    [[nodiscard]] virtual QUrl url() const = 0;
    [[nodiscard]] virtual QString token(const QString& room, const QString& identity, const QString& name,
                                        const QJsonObject& metadata) = 0;
    virtual void serverSend(const QString& room, const QByteArray& payload, const QStringList& destinations = {}) = 0;
    virtual void updateMetadata(const QString& room, const QString& identity, const QJsonObject& metadata) = 0;
    virtual void drop(const QString& room, const QString& identity) = 0;
    virtual void remove(const QString& room, const QString& identity) = 0;
    virtual void setAway(bool away) = 0;
    virtual void setSilent(bool silent) = 0;
    [[nodiscard]] virtual QStringList participants(const QString& room) = 0;
};

inline void PrintTo(SfuHarness::Kind kind, std::ostream* os)
{
    *os << (kind == SfuHarness::Kind::memory ? "memory" : "stand-in");
}

}  // namespace kv::test
