/*
 * Holds the state a war drums page needs between its two inputs, onStateChanged for a new snapshot
 * and onMessage for a single event. The client and the scheduler are borrowed by reference, the
 * host callbacks are held by value and the timer handles are owned. Widgets sit in plain pointers
 * that start null, while the short-lived views sit in QPointers, because a WarDrumsOverlay deletes
 * itself when its animation ends.
 */
#pragma once

#include "core/async/Scheduler.h"
#include "games/GameEvent.h"
#include "games/war_drums/WarDrumsEffect.h"
#include "games/war_drums/WarDrumsGameState.h"
#include "games/war_drums/WarDrumsPageHost.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

// Forward declarations are enough here because these types appear only behind pointers, references
// and QPointer. Code that calls into one of them has to include its header.
class QLabel;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace kv::core {
class RoomNoticeBanner;
class RoomNoticeCenter;
}  // namespace kv::core

namespace kv::games {

class GameClient;
class HitBurst;
class ScoreDropLabel;
class WarDrumsBoard;
class WarDrumsCentreView;
class WarDrumsTeamPanel;
class WarDrumsTurnBadge;
class WarDrumsTurnBar;
class WeaponStrike;

// The landscape page of war drums: draws the client's last snapshot, reacts to its events and
// sends intents; it never edits the snapshot.
class WarDrumsGamePage final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kResultDelay{1400};
    // A WeaponStrike runs for 3000 ms, so a delay started together with one ends 100 ms after the
    // strike has finished.
    static constexpr std::chrono::milliseconds kResultDelayStrike{3100};
    static constexpr std::chrono::milliseconds kResultShown{3000};
    static constexpr std::chrono::milliseconds kRemovalNotice{4000};

    WarDrumsGamePage(GameClient& client, core::Scheduler& scheduler, core::RoomNoticeCenter& notices,
                     WarDrumsPageHost host, QWidget* parent = nullptr);
    ~WarDrumsGamePage() override;

    void onStateChanged();
    void onMessage(const GameEvent& event);

    // What the page shows, for tests and the bench.
    [[nodiscard]] WarDrumsBoard* board() const { return m_board; }
    [[nodiscard]] QString turnLine() const;
    [[nodiscard]] QString resultText() const;
    [[nodiscard]] bool isResultShown() const;
    [[nodiscard]] QString removalNotice() const;
    [[nodiscard]] bool isPlaceholderShown() const;
    [[nodiscard]] QString placeholderText() const;
    // Returns a reference to the member, so it is valid only as long as the page and shows later
    // changes too; copy it to keep one effect.
    [[nodiscard]] const std::optional<WarDrumsEffect>& lastEffect() const { return m_lastEffect; }
    [[nodiscard]] WeaponStrike* strike() const;
    [[nodiscard]] ScoreDropLabel* scoreDrop() const;
    [[nodiscard]] HitBurst* hitBurst() const;
    [[nodiscard]] WarDrumsTurnBadge* turnBadge() const;
    [[nodiscard]] WarDrumsTurnBar* turnBar() const;
    [[nodiscard]] core::RoomNoticeBanner* noticeBanner() const { return m_banner; }
    [[nodiscard]] WarDrumsTeamPanel* panel(const QString& team) const;
    // The control strip's and corner buttons' texts, in order.
    [[nodiscard]] QStringList buttonTexts() const;
    [[nodiscard]] QPushButton* button(const QString& text) const;
    // The players listed for a team ("لا لاعبين" when empty), the one in turn marked "▸".
    [[nodiscard]] QStringList playerRows(const QString& team) const;
    void openPlayerActions(const QString& uid);
    void openSpectators();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void rebuild();
    void rebuildControls();
    void rebuildPlayers(QVBoxLayout* list, const WarDrumsTeam& team);
    void layoutHeader();
    void layoutCorner();
    void refreshTurn();
    void showPendingBadge();
    void onOverlayDone();
    void onResultReady();
    void endAndClose(const QString& snack, std::chrono::milliseconds duration);
    void showRemoval(const QString& text);
    void showNotice(const QString& text);
    void confirmBan(const QString& uid);
    void confirmLeave();
    void onPick(int cell, QPoint centre);
    // std::function and std::chrono reach this header through WarDrumsPageHost.h, which includes
    // both.
    [[nodiscard]] QPushButton* addButton(QHBoxLayout* row, const QString& text, std::function<void()> action);
    [[nodiscard]] QPoint panelPoint(const QString& team) const;

    // References cannot be reseated or null, so both objects must outlive the page.
    GameClient& m_client;
    core::Scheduler& m_scheduler;
    // An empty std::function throws when it is called, so a callback must be filled or tested
    // before use.
    WarDrumsPageHost m_host;
    // Until a snapshot is assigned this holds the struct's defaults: status "lobby", not paused,
    // no turn and no winner.
    WarDrumsGameState m_state;
    QString m_lastStatus;
    std::optional<WarDrumsEffect> m_lastEffect;
    QPoint m_lastTap;
    // WarDrumsTurn::key() joins the uid and the end time, so two turns in a row by one player
    // still differ: "u1@5000", then "u1@9000".
    QString m_turnKey;
    // The second part is a uid, whereas WarDrumsTurnBadge takes a display name, so the uid must be
    // resolved before a badge is built.
    std::optional<std::pair<QString, QString>> m_pendingBadge;  // team, uid
    QString m_shownResult;
    bool m_resultVisible = true;
    bool m_resultReady = false;
    bool m_closing = false;
    int m_noticeToken = 0;
    // The page owns these three handles: assigning a new one destroys the handle held before, and
    // destroying the page destroys whatever is left.
    std::unique_ptr<core::Scheduler::Pending> m_noticeTimer;
    std::unique_ptr<core::Scheduler::Pending> m_resultDelay;
    std::unique_ptr<core::Scheduler::Pending> m_resultHide;

    QWidget* m_placeholder = nullptr;
    QLabel* m_placeholderText = nullptr;
    QWidget* m_placeholderSpinner = nullptr;
    QLabel* m_placeholderError = nullptr;
    QPushButton* m_reconnect = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_header = nullptr;
    WarDrumsTeamPanel* m_red = nullptr;
    WarDrumsTeamPanel* m_blue = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QHBoxLayout* m_corner = nullptr;
    QLabel* m_turnLine = nullptr;
    QVBoxLayout* m_redList = nullptr;
    QVBoxLayout* m_blueList = nullptr;
    WarDrumsBoard* m_board = nullptr;
    WarDrumsCentreView* m_centre = nullptr;
    core::RoomNoticeBanner* m_banner = nullptr;
    QHBoxLayout* m_controls = nullptr;
    QLabel* m_pausedVeil = nullptr;
    QWidget* m_result = nullptr;
    QLabel* m_resultLabel = nullptr;
    QHBoxLayout* m_resultButtons = nullptr;
    QLabel* m_removal = nullptr;
    // A QPointer turns null when its widget is deleted. The strike and the badge delete themselves
    // at the end of their run, so a plain pointer would dangle; test these for null at each use.
    QPointer<WarDrumsTurnBar> m_turnBar;
    QPointer<WeaponStrike> m_strike;
    QPointer<ScoreDropLabel> m_scoreDrop;
    QPointer<HitBurst> m_hitBurst;
    QPointer<WarDrumsTurnBadge> m_badge;
};

}  // namespace kv::games
