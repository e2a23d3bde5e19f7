#pragma once

#include "games/GameBubble.h"
#include "games/GamePick.h"
#include "games/GameSession.h"
#include "games/OngoingGameBanner.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace kv::core {
class ApiClient;
class Router;
class Scheduler;
}  // namespace kv::core

namespace kv::games {

class GamePages;
class GameRoomHost;

// The games of one room page: the "games" action with its picker, the join flow, the status
// poll that keeps the active game, the banner and the bubble. The room screen makes one as its
// child and hands itself in as the host; when the screen goes, this goes, and a game of this
// room ends with it (leave sent). Every step after a wait checks that the screen is still there.
class RoomGames final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{5000};
    static constexpr std::chrono::milliseconds kSnack{4000};

    struct Services {
        core::ApiClient& api;
        GameSession& session;
        const GamePages& pages;
        core::Router& router;
        core::Scheduler& scheduler;  // the clients' back-off
    };

    RoomGames(GameRoomHost& host, QWidget* screen, Services services);
    ~RoomGames() override;

    // The banner at the top right of the chat area and the bubble over the page.
    void attach(QWidget* chatArea, QWidget* page);
    // One poll at once, then every 5 s while the screen is shown.
    void startPolling();
    void stopPolling();

    // The "games" toolbar action and options-menu entry; returns at once.
    void openGamesPicker();
    // The banner's tap; returns at once.
    void enterActiveGame();
    // The options menu shows "games" when I may start games or one runs.
    [[nodiscard]] bool showsGamesEntry() const;
    [[nodiscard]] const std::optional<QJsonObject>& activeGame() const { return m_activeGame; }

    // The flows, awaitable (the actions above start them).
    QCoro::Task<> runGamesPicker();
    QCoro::Task<> applyPick(GamePick pick);
    QCoro::Task<> joinRoomGame(QString kind);
    QCoro::Task<> pollGame();
    QCoro::Task<> runEnterActiveGame();

    [[nodiscard]] OngoingGameBanner* banner() const { return m_banner; }
    [[nodiscard]] GameBubble* bubble() const { return m_bubble; }

Q_SIGNALS:
    void activeGameChanged();

private:
    void snack(const QString& text);
    QCoro::Task<> reopen();

    GameRoomHost& m_host;
    QPointer<QWidget> m_screen;
    Services m_services;
    QString m_roomId;
    std::optional<QJsonObject> m_activeGame;
    QTimer m_poll;
    QPointer<OngoingGameBanner> m_banner;
    QPointer<GameBubble> m_bubble;
    // The app's session may be gone first when the app ends.
    QPointer<GameSession> m_sessionAlive;
};

}  // namespace kv::games
