#pragma once

#include "core/async/Scope.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv::core {
class Scheduler;
}

namespace kv::games {

class GameClient;

// The app's one running game: its client, kind and room, and whether its page is minimized
// (only ever while a client is held). It notifies on every change of its own and of its client.
class GameSession final : public QObject {
    Q_OBJECT
public:
    using AvatarLookup = std::function<std::optional<QString>(const QString& uid)>;
    static constexpr std::chrono::milliseconds kDisposeDelay{120};

    explicit GameSession(core::Scheduler& scheduler, QObject* parent = nullptr);
    // Owning its scheduler (the app's provider).
    explicit GameSession(std::unique_ptr<core::Scheduler> scheduler, QObject* parent = nullptr);
    ~GameSession() override;

    // Takes the client; a previous one is disposed without a leave.
    void begin(const QString& kind, const QString& roomId, std::unique_ptr<GameClient> client);
    // Sends leave on the held client and disposes it a little later, so the leave can go out.
    void end();
    void endIfRoom(const QString& roomId);
    void minimize();
    void restore();

    [[nodiscard]] GameClient* client() const { return m_client.get(); }
    [[nodiscard]] const std::optional<QString>& kind() const { return m_kind; }
    [[nodiscard]] const std::optional<QString>& roomId() const { return m_roomId; }
    [[nodiscard]] bool isMinimized() const { return m_minimized; }
    [[nodiscard]] bool isGameInFront() const { return m_client && !m_minimized; }

    void setAvatarLookup(AvatarLookup lookup) { m_avatarLookup = std::move(lookup); }
    [[nodiscard]] std::optional<QString> avatarOf(const QString& uid) const
    {
        return m_avatarLookup ? m_avatarLookup(uid) : std::nullopt;
    }
    // Clients that were ended and still wait for their disposal.
    [[nodiscard]] int closingClients() const { return int(m_closing.size()); }

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<core::Scheduler> m_ownScheduler;
    core::Scheduler& m_scheduler;
    std::unique_ptr<GameClient> m_client;
    std::optional<QString> m_kind;
    std::optional<QString> m_roomId;
    bool m_minimized = false;
    AvatarLookup m_avatarLookup;
    struct Closing;
    std::vector<std::unique_ptr<Closing>> m_closing;
};

// The app's game session.
extern const core::Provider<GameSession> gameSessionProvider;

}  // namespace kv::games
