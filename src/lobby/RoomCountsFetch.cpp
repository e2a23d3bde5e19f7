/*
 * Fetches member counts so that the newest request wins: every call takes a new number, and an
 * answer that comes back with an older one is dropped without a signal. A failure of the newest
 * fetch still ends in finished, but without countsChanged.
 */
#include "lobby/RoomCountsFetch.h"

#include "core/async/Spawn.h"
#include "lobby/LobbyApi.h"
#include "lobby/LobbyJson.h"

#include <QPointer>

namespace kv::lobby {

RoomCountsFetch::RoomCountsFetch(LobbyApi& api, QObject* parent) : QObject(parent), m_api(api) {}

void RoomCountsFetch::fetch(const QStringList& ids)
{
    // Counted up before the empty check, so an empty list also makes a fetch under way stale.
    const int number = ++m_number;
    if (ids.isEmpty()) {
        m_running = false;
        m_counts = {};
        Q_EMIT countsChanged();
        Q_EMIT finished();
        return;
    }
    m_running = true;
    core::spawn(run(ids, number));
}

QCoro::Task<> RoomCountsFetch::run(QStringList ids, int number)
{
    QPointer<RoomCountsFetch> self(this);
    std::optional<QJsonObject> answer;
    try {
        answer = co_await m_api.roomCounts(ids);
    } catch (...) {
        qCInfo(lcLobby) << "member counts not fetched:" << core::currentExceptionText();
    }
    if (!self || number != m_number)
        co_return;
    m_running = false;
    if (answer) {
        m_counts = *answer;
        Q_EMIT countsChanged();
    }
    Q_EMIT finished();
}

}  // namespace kv::lobby
