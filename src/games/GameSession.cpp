/*
 * Owns the current game client with its kind, room and minimized flag, and tells listeners of
 * changes through changed(). begin() replaces a client at once, while end() sends a leave and
 * parks the client in m_closing until a timer removes it. Each client is disposed of before it is
 * deleted.
 */
#include "games/GameSession.h"

#include "core/async/QtScheduler.h"
#include "games/GameClient.h"

namespace kv::games {

const core::Provider<GameSession> gameSessionProvider{
    "gameSession", [](core::Scope&) { return std::make_unique<GameSession>(std::make_unique<core::QtScheduler>()); }};

struct GameSession::Closing {
    std::unique_ptr<GameClient> client;
    std::unique_ptr<core::Scheduler::Pending> timer;
};

GameSession::GameSession(core::Scheduler& scheduler, QObject* parent) : QObject(parent), m_scheduler(scheduler) {}

// m_scheduler refers to what m_ownScheduler holds, so the class must declare m_ownScheduler first.
GameSession::GameSession(std::unique_ptr<core::Scheduler> scheduler, QObject* parent)
    : QObject(parent), m_ownScheduler(std::move(scheduler)), m_scheduler(*m_ownScheduler)
{
}

GameSession::~GameSession()
{
    for (auto& c : m_closing) {
        // The callback captures this session, so its handle goes before the client it would use.
        c->timer.reset();
        c->client->dispose();
    }
    if (m_client)
        m_client->dispose();
}

void GameSession::begin(const QString& kind, const QString& roomId, std::unique_ptr<GameClient> client)
{
    if (m_client) {
        // Disconnected first, so a signal during dispose() is not passed on while the session is
        // half replaced.
        disconnect(m_client.get(), nullptr, this, nullptr);
        m_client->dispose();
        m_client.reset();
    }
    m_client = std::move(client);
    m_kind = kind;
    m_roomId = roomId;
    m_minimized = false;
    if (m_client)
        connect(m_client.get(), &GameClient::changed, this, &GameSession::changed);
    Q_EMIT changed();
}

void GameSession::end()
{
    // The members are emptied before anything is sent, so a nested end() finds no client and sends
    // no second leave.
    std::unique_ptr<GameClient> client = std::move(m_client);
    m_kind.reset();
    m_roomId.reset();
    m_minimized = false;
    if (client) {
        disconnect(client.get(), nullptr, this, nullptr);
        client->sendLeave();
        auto closing = std::make_unique<Closing>();
        // Serves only to find the entry again when the timer fires.
        Closing* raw = closing.get();
        closing->client = std::move(client);
        closing->timer = m_scheduler.after(kDisposeDelay, [this, raw] {
            const auto it = std::find_if(m_closing.begin(), m_closing.end(),
                                         [raw](const auto& c) { return c.get() == raw; });
            if (it == m_closing.end())
                return;
            // Moved out before the erase, which would otherwise destroy the client before
            // dispose().
            std::unique_ptr<Closing> done = std::move(*it);
            m_closing.erase(it);
            done->client->dispose();
            // Deletion is left to the event loop, so the client is not destroyed inside the
            // timer's call.
            done->client.release()->deleteLater();
            // Dropping the timer's handle from inside its own call is allowed.
        });
        m_closing.push_back(std::move(closing));
    }
    Q_EMIT changed();
}

void GameSession::endIfRoom(const QString& roomId)
{
    // A call for another room leaves the current game alone.
    if (m_roomId && *m_roomId == roomId)
        end();
}

void GameSession::minimize()
{
    if (!m_client)
        return;
    m_minimized = true;
    Q_EMIT changed();
}

void GameSession::restore()
{
    // Signals even without a client, unlike minimize().
    m_minimized = false;
    Q_EMIT changed();
}

}  // namespace kv::games
