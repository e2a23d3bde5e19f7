#pragma once

#include "core/async/Scheduler.h"
#include "games/GameEvent.h"
#include "games/hand/HandArrangement.h"
#include "games/hand/HandTable.h"

#include <QHash>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace kv::core {
class DiskImageCache;
}

namespace kv::games {

class GameClient;
class GameSession;
class HandLobbyView;
class HandResultsCard;
class HandScoreBoard;
class HandSeatPanel;
class PlayingCardView;

// What the hand page needs beside its client.
struct HandPageContext {
    core::Scheduler* scheduler = nullptr;
    GameSession* session = nullptr;
    core::DiskImageCache* images = nullptr;
    // Takes the page off the screen (the router's pop); without it the page only hides.
    std::function<void(QWidget* page)> close;
    std::function<qint64()> now;  // epoch ms
};

// The page state a new page starts from.
struct HandGameState {
    double tableWidth = 460;
    double handCardWidth = 60;
    double pileCardWidth = 44;
    int lastDealtRound = -1;
};
[[nodiscard]] HandGameState handGameStateDefaults();

// The hand card game's page. It never edits the snapshot: every move goes to the server as an
// intent, the page animates its own moves at once and the next snapshot is the truth; a
// refusal only shows a notice and clears what the animations hid.
class HandGamePage final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kNoticeMs{3000};
    static constexpr std::chrono::milliseconds kFireFlashMs{1200};
    static constexpr std::chrono::milliseconds kResultsMs{2200};
    static constexpr std::chrono::milliseconds kLobbyTickMs{1000};

    HandGamePage(GameClient& client, HandPageContext context, QWidget* parent = nullptr);
    ~HandGamePage() override;

    void dispose();

    // Moves.
    void drawFrom(const QString& source);
    void discardCard(const QString& card);
    void undoFirePickup(const QString& card);
    void dropOnMeld(const QString& card, const QString& meldId, const QStringList& meldCards);
    void moveCardToGap(const QString& card, int row, int gap);
    void sendMeld();
    void toggleSelected(const QString& card);
    // The card's second gesture (double-click or right-click): return the fire card or discard.
    void secondGesture(const QString& card);
    void leaveGamePage();

    // The drag of a hand card, in page coordinates: the grab point inside the card, then the
    // card's lower-left corner as it moves.
    void beginDrag(const QString& card, QPointF grab);
    void updateDragHover(QPointF point);
    void onDragEnd();

    // Messages and notices.
    void onMessage(const GameEvent& event);
    void onHandEvent(const QJsonObject& message);
    void showNotice(const QString& text);
    void resetFlights();
    void flashFirePile();

    // What the page shows.
    [[nodiscard]] const HandTable& table() const { return m_table; }
    [[nodiscard]] const HandRows& rows() const { return m_rows; }
    [[nodiscard]] const QSet<QString>& selected() const { return m_selected; }
    [[nodiscard]] std::optional<QString> notice() const { return m_notice; }
    [[nodiscard]] bool fireFlash() const { return m_fireFlash; }
    [[nodiscard]] const QSet<QString>& hiddenHandCards() const { return m_hiddenHand; }
    [[nodiscard]] std::optional<QString> flyingCode() const { return m_flyingCode; }
    [[nodiscard]] std::optional<QString> shownFireTop() const;
    [[nodiscard]] PlayingCardView* handCard(const QString& code) const { return m_handCards.value(code); }
    [[nodiscard]] HandSeatPanel* seatPanel(int index) const;
    [[nodiscard]] QList<HandSeatPanel*> seatPanels() const;
    [[nodiscard]] QWidget* meldView(const QString& id) const { return m_meldViews.value(id); }
    [[nodiscard]] QWidget* stockPile() const { return m_stock; }
    [[nodiscard]] QWidget* firePile() const { return m_fire; }
    [[nodiscard]] QWidget* overlay() const { return m_overlay; }
    [[nodiscard]] HandScoreBoard* scoreBoard() const { return m_scoreBoard; }
    [[nodiscard]] HandLobbyView* lobby() const { return m_lobby; }
    [[nodiscard]] HandResultsCard* resultsCard() const { return m_resultsCard; }
    [[nodiscard]] QWidget* reconnectOverlay() const { return m_reconnect; }
    [[nodiscard]] QPushButton* meldButton() const { return m_meldButton; }
    [[nodiscard]] QString meldChipText() const;
    [[nodiscard]] std::optional<QString> stockPillText() const;
    [[nodiscard]] std::optional<QString> hoverMeld() const { return m_hoverMeld; }
    [[nodiscard]] int hoverRowGap() const { return m_hoverRowGap; }
    [[nodiscard]] bool overDiscard() const { return m_overDiscard; }
    [[nodiscard]] std::optional<QString> roundWinner() const { return m_roundWinner; }
    [[nodiscard]] bool canDraw() const;
    [[nodiscard]] bool canAct() const;
    // The button of the top bar with this object name ("leave", "spectators", "pause", "close").
    [[nodiscard]] QPushButton* topButton(const QString& name) const;
    [[nodiscard]] static QPointF aligned(const QRectF& area, QSizeF size, QPointF alignment);

    struct FlightOptions {
        std::optional<QString> code;
        bool faceDown = false;
        bool flip = false;
        qreal tilt = 0;
        std::optional<int> durationMs;
        std::function<void()> onDone;
    };
    void showFlyingCard(QPointF from, QPointF to, qreal fromWidth, qreal toWidth, FlightOptions options);
    [[nodiscard]] static int defaultFlightMs(QPointF from, QPointF to);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onStateChanged();
    void animateIncomingCard();
    void dealAnimation();
    void refresh();
    void buildLobby();
    void buildGame();
    void buildTopBar();
    void buildPiles();
    void buildSeats();
    void buildMeldButton();
    // The top seat is tall: the piles step down under it rather than under its cards.
    void keepPilesClearOfTopSeat();
    // Controls laid out from the reading side: the x of a box of width w, x from the left in
    // left-to-right, mirrored in right-to-left. The seats and the cards keep their table places.
    [[nodiscard]] int startX(int x, int w) const;
    void layoutHand(bool animate);
    void syncResults();
    void syncReconnect();
    void armLobbyTicker();
    void openSpectators();
    void openKick(const HandSeat& seat);
    void burstOn(const QString& uid);
    void scoreLabelOn(const QString& uid, int delta);
    [[nodiscard]] std::optional<QPointF> centreOf(const QWidget* w) const;
    // Where a hand card stands while it is hidden for its own flight in.
    [[nodiscard]] std::optional<QPointF> placeOf(const QWidget* w) const;
    [[nodiscard]] std::optional<QPointF> seatCentre(const QString& uid) const;
    [[nodiscard]] QWidget* seatAnchor(const QString& uid) const;
    [[nodiscard]] QString myUid() const;
    [[nodiscard]] const HandSeat* mySeat() const;
    [[nodiscard]] QRectF tableRect() const;
    [[nodiscard]] QRectF handRect() const;
    [[nodiscard]] QWidget* meldWidget(const HandMeld& meld, int cardWidth, QWidget* parent);
    [[nodiscard]] QStringList meldCardsOf(const QString& id) const;
    [[nodiscard]] std::unique_ptr<core::Scheduler::Pending> after(std::chrono::milliseconds delay,
                                                                    std::function<void()> fn);

    QPointer<GameClient> m_client;
    HandPageContext m_ctx;
    HandGameState m_state = handGameStateDefaults();
    HandTable m_table;
    bool m_disposed = false;
    QMetaObject::Connection m_changedConn;
    QMetaObject::Connection m_eventConn;

    // Hand and arrangement.
    HandRows m_rows;
    bool m_rowsInitialised = false;
    QSet<QString> m_selected;
    QSet<QString> m_hiddenHand;
    QSet<QString> m_hiddenMeld;
    std::optional<QString> m_flyingCode;
    std::optional<QString> m_heldTop;
    std::optional<QString> m_prevTop;
    std::optional<QString> m_currentTop;
    std::optional<QString> m_pendingSource;
    QSet<QString> m_pendingHand;
    double m_cardWidth = 60;

    // Drag.
    std::optional<QString> m_dragCard;
    QPointF m_grab;
    QPoint m_pressPos;
    bool m_dragging = false;
    bool m_pressed = false;
    bool m_swallowRelease = false;
    std::optional<QString> m_hoverMeld;
    int m_hoverMeldGap = -1;
    int m_hoverRow = -1;
    int m_hoverRowGap = -1;
    bool m_overDiscard = false;

    // Events.
    std::optional<QString> m_notice;
    bool m_fireFlash = false;
    std::optional<QString> m_roundWinner;
    std::optional<QJsonObject> m_results;
    bool m_seatCountChosen = false;

    std::unique_ptr<core::Scheduler::Pending> m_noticeTimer;
    std::unique_ptr<core::Scheduler::Pending> m_resultsTimer;
    std::unique_ptr<core::Scheduler::Pending> m_flashTimer;
    std::unique_ptr<core::Scheduler::Pending> m_lobbyTicker;
    std::vector<std::unique_ptr<core::Scheduler::Pending>> m_dealTimers;

    // Views.
    QWidget* m_dynamic = nullptr;  // rebuilt on each refresh
    QWidget* m_handLayer;
    QWidget* m_overlay;
    QHash<QString, PlayingCardView*> m_handCards;
    QHash<QString, QWidget*> m_meldViews;
    QHash<int, HandSeatPanel*> m_seatPanels;
    QWidget* m_myAvatar = nullptr;
    QWidget* m_stock = nullptr;
    QWidget* m_fire = nullptr;
    QLabel* m_stockPill = nullptr;
    QLabel* m_meldChip = nullptr;
    QPushButton* m_meldButton = nullptr;
    HandScoreBoard* m_scoreBoard = nullptr;
    HandLobbyView* m_lobby = nullptr;
    HandResultsCard* m_resultsCard = nullptr;
    QWidget* m_reconnect = nullptr;
    QWidget* m_emptyHand = nullptr;
    QWidget* m_topRowSlot = nullptr;
    QWidget* m_gapSlot = nullptr;
};

}  // namespace kv::games
