/*
 * Declares the ludo screen as one QWidget, together with the plain struct that holds what it shows
 * at the moment. Two kinds of state sit side by side: m_game for the game itself, and m_state for
 * the page's own display values, move queue and drafts. The page borrows its session, router and
 * scheduler, while its pending waits belong to it through unique_ptr members. Callers can read
 * both states by const reference and reach the child widgets by raw pointers, which are null until
 * assigned.
 */
#pragma once

#include "core/async/Scheduler.h"
#include "core/ui/OverlaySheet.h"
#include "games/GameEvent.h"
#include "games/ludo/LudoGameState.h"
#include "games/ludo/LudoMove.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace kv::core {
class Router;
}

namespace kv::games {

class GameClient;
class GameSession;
class LudoBoard;
class LudoDice;
class LudoSeatTile;

// The page's own state, as it starts.
struct LudoPageState {
    // QHash::value() gives an empty list for a seat that is not present, so check the size before
    // indexing the four values.
    QHash<int, QList<int>> displayed;  // seat index -> four progress values
    QList<LudoMove> queue;
    bool animating = false;
    int rollCounter = 0;
    QString turnKey;
    // No value means there is no deadline, which is different from a deadline of 0. Compare it
    // only with times from the same scheduler, not with wall-clock time.
    std::optional<qint64> turnDeadline;  // scheduler ms
    std::optional<QString> notice;
    int draftSeats = 4;
    QString draftPolicy = QStringLiteral("first");
    bool editing = false;
};
[[nodiscard]] LudoPageState ludoStateDefaults();

// The ludo screen: draws the server's snapshot, sends the player's intents, plays the server's
// moves step by step and shows short notices. All rules stay on the server; the page only
// decides what is enabled. Escape minimises the game, it never closes the page.
class LudoGamePage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStepMs = 150;
    static constexpr int kCaptureMs = 250;
    static constexpr int kNoticeMs = 2600;
    static constexpr int kRefreshMs = 250;
    static constexpr int kSnackMs = 4000;

    struct Services {
        // Both reference members must be bound when the struct is built, and they make it
        // non-assignable. Copies refer to the same session and scheduler, so those two have to
        // outlive the page.
        GameSession& session;
        core::Router* router = nullptr;  // pops the page; without one the page deletes itself
        core::Scheduler& scheduler;
        // An empty std::function throws std::bad_function_call when called, so a caller that
        // supplies none relies on a test before use.
        std::function<void(const QString& text, int ms)> snack;
    };

    LudoGamePage(GameClient& client, Services services, QWidget* parent = nullptr);
    ~LudoGamePage() override;

    [[nodiscard]] bool canRoll() const;
    [[nodiscard]] bool canMove() const;
    [[nodiscard]] int quarterTurns() const;
    [[nodiscard]] std::optional<int> mySeat() const;
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] double turnFraction() const;
    // Seconds to the lobby's automatic start, held to 0..10; none without one.
    [[nodiscard]] std::optional<int> countdown() const;
    // A live view, not a snapshot: copy the struct to compare the page before and after an event.
    [[nodiscard]] const LudoPageState& pageState() const { return m_state; }
    [[nodiscard]] const LudoGameState& gameState() const { return m_game; }
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }
    [[nodiscard]] bool isGone() const { return m_gone; }

    [[nodiscard]] LudoBoard* board() const { return m_board; }
    [[nodiscard]] LudoDice* dice() const { return m_dice; }
    // Corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    [[nodiscard]] LudoSeatTile* tile(int corner) const { return m_tiles[corner]; }
    [[nodiscard]] QLabel* noticeLabel() const { return m_notice; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }
    [[nodiscard]] QWidget* lobbyPanel() const { return m_lobby; }
    [[nodiscard]] QWidget* resultsPanel() const { return m_results; }
    [[nodiscard]] QLabel* pausedBadge() const { return m_paused; }
    [[nodiscard]] QWidget* veil() const { return m_veil; }
    [[nodiscard]] QToolButton* pauseButton() const { return m_pause; }
    [[nodiscard]] core::OverlaySheet* presenceSheet() const { return m_presence; }

    void showNotice(const QString& text);
    void openPresenceSheet();
    void openLeaveDialog();
    void minimize();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onMessage(const GameEvent& event);
    void onLudoEvent(const QJsonObject& message);
    void onStateChanged();
    void syncPieces();
    void rebuild();
    void refreshTick();
    void armRefresh();
    void updateRings();
    void updateCountdown();
    void rebuildLobby();
    void rebuildResults();
    void rebuildPresence();
    void playMoveQueue();
    void nextMove();
    void nextStep();
    void afterCapture();
    void finishQueue();
    void ludoCapturePieces(const QList<QPair<int, int>>& captured);
    // Having no message is passed as std::nullopt, which stays distinct from an empty string.
    void leaveGamePage(const std::optional<QString>& message);
    void closePage();
    [[nodiscard]] bool isMine(const QString& uid) const;
    // Not const, unlike isMine(), so treat a call as one that may change the page.
    [[nodiscard]] bool lobbyContentChanged();

    // Becomes null once the client is destroyed, although the constructor takes a reference, so
    // test it before use.
    QPointer<GameClient> m_client;
    Services m_services;
    LudoPageState m_state = ludoStateDefaults();
    LudoGameState m_game;
    bool m_gone = false;
    int m_rebuilds = 0;

    QList<int> m_steps;
    std::optional<LudoMove> m_current;
    // Owning handles: assigning a new one destroys the previous Pending, and destroying the page
    // destroys all three.
    std::unique_ptr<core::Scheduler::Pending> m_wait;
    std::unique_ptr<core::Scheduler::Pending> m_noticeTimer;
    std::unique_ptr<core::Scheduler::Pending> m_refresh;

    QToolButton* m_leave = nullptr;
    QToolButton* m_minimize = nullptr;
    QToolButton* m_presenceButton = nullptr;
    QToolButton* m_pause = nullptr;
    QWidget* m_pauseGap = nullptr;
    QLabel* m_connecting = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_notice = nullptr;
    // tile() indexes this array directly, so its corner must stay within 0..3.
    LudoSeatTile* m_tiles[4] = {};
    LudoBoard* m_board = nullptr;
    LudoDice* m_dice = nullptr;
    QWidget* m_lobby = nullptr;
    QLabel* m_countdown = nullptr;
    QString m_lobbyKey;
    QWidget* m_results = nullptr;
    QString m_resultsKey;
    QLabel* m_paused = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_veil = nullptr;
    // Reads null after the sheet is deleted, so presenceSheet() may return null even after a sheet
    // was opened. The plain widget pointers above give no such signal.
    QPointer<core::OverlaySheet> m_presence;
};

}  // namespace kv::games
