#pragma once

#include "room/QStringPrinter.h"

#include <QObject>
#include <QStringList>

namespace kv::room::sfu {
class Room;
}

namespace kv::test {

// Writes down every event of a room as a short line: "connected", "reconnecting",
// "disconnected:participantRemoved", "joined:B", "left:B", "meta:B", "data:A:hello"
// ("data:-:..." from the server), "published:B:audio", "subscribed:B:audio",
// "unsubscribed:B:audio", "muted:B:audio", "unmuted:B:audio", "unpublished:B:audio",
// "speakers:A,B".
class EventLog final : public QObject {
    Q_OBJECT
public:
    explicit EventLog(room::sfu::Room& room);

    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    // The lines that begin with the prefix, in order.
    [[nodiscard]] QStringList only(const QString& prefix) const;
    // Waits until the count of lines with the prefix reaches n.
    bool waitFor(const QString& prefix, int n = 1);
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

}  // namespace kv::test
