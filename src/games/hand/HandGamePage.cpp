/*
 * Runs the card table page: it mirrors the client's state into a table model and two rows of
 * cards, draws lobby or game from them, and turns clicks and drags into client calls. A state
 * change updates the model, then refresh rebuilds one container holding piles, seats and buttons.
 * The hand's cards live in a separate layer and survive that, so they can slide and be dragged.
 * Flights run on a third layer, while sets of hidden codes and a held fire top keep a card from
 * showing before it lands. Queued calls check that the page is still alive.
 */
#include "games/hand/HandGamePage.h"

#include "core/ui/OverlaySheet.h"
#include "games/GameClient.h"
#include "games/GameSession.h"
#include "games/GameSnapshot.h"
#include "games/animations/FadingHintLabel.h"
#include "games/animations/FloatingScoreLabel.h"
#include "games/animations/FlyingCard.h"
#include "games/animations/GlowPulse.h"
#include "games/animations/ParticleBurst.h"
#include "games/animations/TurnTimerRing.h"
#include "games/cards/PlayingCardView.h"
#include "games/hand/HandConfirmDialog.h"
#include "games/hand/HandLobbyView.h"
#include "games/hand/HandResultsCard.h"
#include "games/hand/HandRules.h"
#include "games/hand/HandScoreBoard.h"
#include "games/hand/HandSeatAvatar.h"
#include "games/hand/HandSeatPanel.h"
#include "games/hand/HandTexts.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {
constexpr int kTopBar = 40;
// Height kept free below the hand. handRect subtracts it and buildMeldButton places its chip and
// button inside it, so both depend on the same value.
constexpr int kMeldRow = 52;
constexpr qreal kPileWidth = 58;
constexpr qreal kFireWidth = 52.2;

// Labels here can carry names and server-fed text. With the plain format a name containing tags is
// shown as typed instead of being read as rich text.
QString plain(QLabel* l, const QString& text)
{
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return text;
}
}  // namespace

HandGameState handGameStateDefaults() { return HandGameState{}; }

HandGamePage::HandGamePage(GameClient& client, HandPageContext context, QWidget* parent)
    : QWidget(parent), m_client(&client), m_ctx(std::move(context)), m_handLayer(new QWidget(this)),
      m_overlay(new QWidget(this))
{
    setObjectName(QStringLiteral("handGamePage"));
    // The countdown code calls now without testing it, so an empty clock from the caller must be
    // filled in before the first onStateChanged below.
    if (!m_ctx.now)
        m_ctx.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    m_handLayer->setObjectName(QStringLiteral("handRows"));
    m_overlay->setObjectName(QStringLiteral("handFlights"));
    // This layer covers the whole page and lies above the cards, so it has to let mouse events
    // through or no card could be clicked.
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The order matters: refresh draws from m_table and m_rows, which onStateChanged has just
    // replaced. The other way round the page would lag one state behind.
    m_changedConn = connect(&client, &GameClient::changed, this, [this] {
        onStateChanged();
        refresh();
    });
    m_eventConn = connect(&client, &GameClient::event, this, [this](const GameEvent& e) { onMessage(e); });
    auto* hint = new FadingHintLabel(HandTexts::secondGestureHint, m_handLayer);
    hint->setObjectName(QStringLiteral("gestureHint"));
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The client may hold a state already, and no signal is due for it, so the first fill is done
    // by hand in the same order as in the changed handler.
    onStateChanged();
    refresh();
}

HandGamePage::~HandGamePage() { dispose(); }

// Called from leaveGamePage and again from the destructor, so a second call must do nothing. It
// cuts the client's signals and lets go of the timer handles. Widgets stay as they are; from here
// on m_disposed makes the state, message and flight code step aside.
void HandGamePage::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_changedConn);
    disconnect(m_eventConn);
    m_noticeTimer.reset();
    m_resultsTimer.reset();
    m_flashTimer.reset();
    m_lobbyTicker.reset();
    m_dealTimers.clear();
}

// Returns null when there is no scheduler or the page is disposed, and then fn is not run. A
// caller whose work must still happen has to test the result, as dealAnimation does for the hand's
// cards.
std::unique_ptr<core::Scheduler::Pending> HandGamePage::after(std::chrono::milliseconds delay, std::function<void()> fn)
{
    if (!m_ctx.scheduler || m_disposed)
        return nullptr;
    QPointer<HandGamePage> self(this);
    return m_ctx.scheduler->after(delay, [self, fn = std::move(fn)] {
        // The page can be destroyed or disposed between arming and firing. With this test the
        // functions passed in may capture a plain this.
        if (self && !self->m_disposed)
            fn();
    });
}

QString HandGamePage::myUid() const { return m_client ? m_client->myUid().value_or(QString()) : QString(); }

// Looked up afresh at each use, because onStateChanged replaces m_table as a whole. Null means the
// user has no seat, for example as a spectator, so callers test it.
const HandSeat* HandGamePage::mySeat() const { return m_table.seatOf(myUid()); }

// canDraw and canAct split my turn in two at the draw: before it the piles answer, after it cards
// can be discarded. Both are false while the game is paused or when it is someone else's turn.
bool HandGamePage::canDraw() const
{
    return m_client && m_client->isMyTurnByUid() && !m_client->drewThisTurn() && !m_client->isPaused();
}

bool HandGamePage::canAct() const
{
    return m_client && m_client->isMyTurnByUid() && m_client->drewThisTurn() && !m_client->isPaused();
}

// ---- State ----

void HandGamePage::onStateChanged()
{
    if (m_disposed || !m_client)
        return;
    // The steps below build on this table: the rows are synced to its hand, and both animations
    // search that hand for cards to hide. It has to be replaced first.
    m_table = HandTable::fromState(m_client->seats(), m_client->seatCount(), m_client->myHand());
    m_prevTop = m_currentTop;
    const QString status = m_client->status();
    // A new round of play takes down the results of the last match; syncResults deletes the card
    // on the next refresh.
    if (status == QLatin1String("playing"))
        m_results.reset();
    // Outside the lobby the ticker is dropped. In the lobby it is armed only when none is running,
    // so frequent state changes don't keep pushing the next tick back.
    if (status != QLatin1String("lobby"))
        m_lobbyTicker.reset();
    else if (!m_lobbyTicker)
        armLobbyTicker();
    // On the first call the flag is false and the whole hand becomes the bottom row. Later calls
    // keep the player's own arrangement and append new cards to the bottom row.
    m_rows = syncHandRows(m_rows, m_table.hand, m_rowsInitialised);
    m_rowsInitialised = true;
    animateIncomingCard();
    dealAnimation();
    // Updated last, so that between state changes this holds the top of the latest known state.
    // onHandEvent uses it as the face of a card taken from the fire pile and as the card to keep
    // showing under a discard in flight.
    m_currentTop = m_client->fireTop();
}

// Works out the seconds left, hands them to the lobby view and re-arms itself while at least one
// second remains. The value is recomputed from the clock at each tick instead of being counted
// down, so a late tick does not add up to drift. It stops without a start time, and a later state
// change tries again.
void HandGamePage::armLobbyTicker()
{
    const auto seconds = HandLobbyView::countdownSeconds(m_client ? m_client->autoStartAt() : std::nullopt, m_ctx.now());
    if (m_lobby)
        m_lobby->setCountdown(seconds);
    m_lobbyTicker.reset();
    if (!m_client || m_client->status() != QLatin1String("lobby") || !seconds || *seconds < 1)
        return;
    m_lobbyTicker = after(kLobbyTickMs, [this] {
        m_lobbyTicker.reset();
        armLobbyTicker();
    });
}

// Finds the card that arrived since the last draw or joker swap and flies it in from where it
// came. The hand saved in m_pendingHand before the request is compared with the new one: with A B
// C saved and A B C D now, D is the newcomer.
void HandGamePage::animateIncomingCard()
{
    if (!m_pendingSource)
        return;
    QString card;
    for (const QString& c : m_table.hand)
        if (!m_pendingHand.contains(c)) {
            card = c;
            break;
        }
    // The change may concern something else, such as another player. m_pendingSource is left in
    // place so that a later state with the new card still starts the flight.
    if (card.isEmpty())
        return;
    const QString source = *std::exchange(m_pendingSource, std::nullopt);
    // Hidden before the refresh that follows, so the card gets its place in the row but is not
    // seen there until its flight lands.
    m_hiddenHand.insert(card);
    QPointer<HandGamePage> self(this);
    // Queued, because the widget for the new card does not exist yet: layoutHand creates it in the
    // refresh that runs right after onStateChanged. Only then can its target place be measured.
    QMetaObject::invokeMethod(this, [self, card, source] {
        if (!self || self->m_disposed)
            return;
        // A source from a meld reads "meld:" plus the id, so mid(5) gives the key: "meld:m7"
        // becomes "m7". If that meld is gone, the lookup gives null and the card is shown without
        // a flight.
        QWidget* from = source == QLatin1String("stock")  ? self->m_stock
                        : source == QLatin1String("fire") ? self->m_fire
                                                          : self->m_meldViews.value(source.mid(5));
        const auto a = self->centreOf(from);
        const auto b = self->placeOf(self->m_handCards.value(card));
        // Each way out must end here, by landing or at once when a point is missing; otherwise the
        // card would stay hidden in the hand.
        auto show = [self, card] {
            if (!self)
                return;
            self->m_hiddenHand.remove(card);
            self->layoutHand(false);
        };
        if (!a || !b) {
            show();
            return;
        }
        self->showFlyingCard(*a, *b, self->m_state.pileCardWidth, self->m_cardWidth,
                             FlightOptions{card, false, source == QLatin1String("stock"), 0, 180, show});
    }, Qt::QueuedConnection);
}

// Plays the deal once per round. The round number is remembered in m_state, so the many state
// changes within a round pass by. A missing or smaller number counts as round 1.
void HandGamePage::dealAnimation()
{
    if (!m_client || m_client->status() != QLatin1String("playing"))
        return;
    int round = 1;
    if (const auto& snap = m_client->snapshot().snapshot())
        round = std::max(1, GameSnapshot::truncatedInt(snap->value(QLatin1String("round")), 1));
    if (round == m_state.lastDealtRound)
        return;
    m_state.lastDealtRound = round;
    m_dealTimers.clear();
    const QStringList hand = m_table.hand;
    // The whole hand is hidden now and each card is revealed by its own landing. The work itself
    // is queued for the same reason as in animateIncomingCard: the card widgets appear in the
    // refresh that follows.
    for (const QString& c : hand)
        m_hiddenHand.insert(c);
    QPointer<HandGamePage> self(this);
    QMetaObject::invokeMethod(this, [self, hand] {
        if (!self || self->m_disposed)
            return;
        const auto stock = self->centreOf(self->m_stock);
        int k = 0;
        for (const QString& card : hand) {
            const auto to = self->placeOf(self->m_handCards.value(card));
            // A card that cannot fly, because the stock or its place cannot be measured, is
            // unhidden here and becomes visible in the layoutHand call at the end.
            if (!stock || !to) {
                self->m_hiddenHand.remove(card);
                continue;
            }
            auto fly = [self, card, from = *stock, to = *to] {
                if (!self)
                    return;
                self->showFlyingCard(from, to, self->m_state.pileCardWidth, self->m_cardWidth,
                                     FlightOptions{card, false, true, 0, 340, [self, card] {
                                                       if (!self)
                                                           return;
                                                       self->m_hiddenHand.remove(card);
                                                       self->layoutHand(false);
                                                   }});
            };
            // Cards leave 55 ms apart: the first at 0, the third at 110 ms. Without a scheduler
            // they fly at once, since the hidden cards are revealed only by their landing.
            if (auto p = self->after(std::chrono::milliseconds(k * 55), fly))
                self->m_dealTimers.push_back(std::move(p));
            else
                fly();
            ++k;
        }
        int s = 0;
        for (HandSeatPanel* panel : self->m_seatPanels) {
            const auto to = self->centreOf(panel->avatar());
            if (!stock || !to)
                continue;
            // Opponents get five face-down cards just for show, whatever their real count. Nothing
            // is hidden for them, so without a scheduler these flights can simply be left out.
            for (int j = 0; j < 5; ++j) {
                auto fly = [self, from = *stock, to = *to] {
                    if (self)
                        self->showFlyingCard(from, to, self->m_state.pileCardWidth, 22,
                                             FlightOptions{std::nullopt, true, false, 0, 300, {}});
                };
                // Seats take their turn one after another. For the second seat (s = 1) and its
                // third card (j = 2) the delay is 120 + 7 * 90 = 750 ms.
                if (auto p = self->after(std::chrono::milliseconds(120 + (s * 5 + j) * 90), fly))
                    self->m_dealTimers.push_back(std::move(p));
            }
            ++s;
        }
        self->layoutHand(false);
    }, Qt::QueuedConnection);
}

// ---- Moves ----

void HandGamePage::drawFrom(const QString& source)
{
    if (!m_client)
        return;
    // The hand and the source are noted before the request goes out, so the comparison in
    // animateIncomingCard is ready however soon the new state arrives.
    m_pendingHand = QSet<QString>(m_table.hand.begin(), m_table.hand.end());
    m_pendingSource = source;
    m_client->sendDraw(source);
}

void HandGamePage::discardCard(const QString& card)
{
    if (!m_client)
        return;
    // Both end points are turned into plain coordinates before the refresh below, which deletes
    // the pile widget and builds another.
    const auto start = centreOf(m_handCards.value(card));
    m_client->sendDiscard(card);
    m_selected.clear();
    const auto end = centreOf(m_fire);
    if (start && end) {
        // m_flyingCode and m_heldTop work as a pair in shownFireTop: once the state names the
        // flying card as the top, the pile goes on showing the held one until landing. The hand's
        // copy is hidden so the card is not seen twice. If the move is rejected, resetFlights
        // undoes this.
        m_heldTop = m_client->fireTop();
        m_flyingCode = card;
        m_hiddenHand.insert(card);
        QPointer<HandGamePage> self(this);
        showFlyingCard(*start, *end, m_cardWidth, m_state.pileCardWidth,
                       FlightOptions{card, false, false, 0.35, 190, [self] {
                                         if (!self)
                                             return;
                                         self->m_heldTop.reset();
                                         self->m_flyingCode.reset();
                                         self->refresh();
                                     }});
    }
    refresh();
}

// Sends a card taken from the fire pile back there. The picture is the same as for a discard, but
// the next state may also bring a different card, which is then flown in from the stock.
void HandGamePage::undoFirePickup(const QString& card)
{
    if (!m_client)
        return;
    const auto start = centreOf(m_handCards.value(card));
    const auto end = centreOf(m_fire);
    m_heldTop = m_client->fireTop();
    m_flyingCode = card;
    QStringList without = m_table.hand;
    without.removeAll(card);
    m_pendingHand = QSet<QString>(without.begin(), without.end());
    // The returning card counts as already known. Should a state still list it in the hand, it is
    // not mistaken for the card coming from the stock.
    m_pendingHand.insert(card);
    m_pendingSource = QStringLiteral("stock");
    m_hiddenHand.insert(card);
    m_client->sendUndoFire();
    m_selected.remove(card);
    QPointer<HandGamePage> self(this);
    auto landed = [self] {
        if (!self)
            return;
        self->m_heldTop.reset();
        self->m_flyingCode.reset();
        self->refresh();
    };
    // The flight gets no fixed time here, so showFlyingCard derives one from the distance. If a
    // point is missing, landed runs directly, or the held top would stay on the pile.
    if (start && end)
        showFlyingCard(*start, *end, m_cardWidth, m_state.pileCardWidth,
                       FlightOptions{card, false, false, 0.35, std::nullopt, landed});
    else
        landed();
    refresh();
}

void HandGamePage::dropOnMeld(const QString& card, const QString& meldId, const QStringList& meldCards)
{
    if (!m_client)
        return;
    // classifyDrop decides what the drop means. A joker swap brings a card into my hand, so it is
    // noted like a draw, with the meld as the source. A layoff only gives a card away and needs no
    // such note.
    switch (classifyDrop(card, meldCards)) {
    case DropKind::swapJoker:
        m_pendingHand = QSet<QString>(m_table.hand.begin(), m_table.hand.end());
        m_pendingSource = QStringLiteral("meld:") + meldId;
        m_client->sendSwapJoker(meldId, card);
        break;
    case DropKind::layoff: m_client->sendLayoff(meldId, {card}); break;
    case DropKind::none: break;
    }
    refresh();
}

// Rearranging is local to this page: nothing is sent to the client. syncHandRows carries the new
// order over to later states.
void HandGamePage::moveCardToGap(const QString& card, int row, int gap)
{
    m_rows = games::moveCardToGap(m_rows, card, row, gap);
    refresh();
}

void HandGamePage::sendMeld()
{
    if (!m_client)
        return;
    // The groups come from how the cards lie in the rows, not from the selection. Without a group
    // nothing is sent and the selection stays.
    const QList<QStringList> groups = rowGroups(m_rows);
    if (groups.isEmpty())
        return;
    m_client->sendMeld(groups);
    m_selected.clear();
    refresh();
}

void HandGamePage::toggleSelected(const QString& card)
{
    if (m_selected.contains(card))
        m_selected.remove(card);
    else
        m_selected.insert(card);
    // Only the hand changes, so the layout is enough and the rest of the page is not rebuilt. A
    // selected card slides up by 6 pixels.
    layoutHand(true);
}

// The shared action behind a right click and a double click, allowed only in my turn after the
// draw. The card the client reports as pending from the fire pile goes back there; another card is
// discarded.
void HandGamePage::secondGesture(const QString& card)
{
    if (!canAct())
        return;
    if (m_client->firePending() == card)
        undoFirePickup(card);
    else
        discardCard(card);
}

void HandGamePage::leaveGamePage()
{
    // The session's end sends the one leave; a leave of our own beside it would go out twice.
    if (m_ctx.session && m_ctx.session->client() == m_client.data())
        m_ctx.session->end();
    else if (m_client)
        m_client->sendLeave();
    // Disposed before close is called, so that signals and timers no longer act on the page while
    // its owner takes it away.
    dispose();
    if (m_ctx.close)
        m_ctx.close(this);
    else
        hide();
}

// ---- Drag ----

void HandGamePage::beginDrag(const QString& card, QPointF grab)
{
    if (!m_handCards.contains(card))
        return;
    m_dragCard = card;
    m_grab = grab;
    m_dragging = true;
    // m_dragging is already set here, so the layout shows the top row's place even when that row
    // is empty, and the card can be dropped there. The rest closes up without sliding.
    layoutHand(false);
}

// Finds the one target under the point, in a fixed order: a meld that accepts the card, then the
// bottom row, the top row and last the fire pile. The result is kept in the hover fields, which
// the drawing code reads during the drag and onDragEnd reads at the drop.
void HandGamePage::updateDragHover(QPointF point)
{
    if (!m_dragCard)
        return;
    std::optional<QString> meld;
    int meldGap = -1;
    int row = -1;
    int rowGap = -1;
    bool overDiscard = false;
    const HandSeat* me = mySeat();
    // Before my first meld no table meld takes a card.
    if (me && me->hasMelded) {
        for (auto it = m_meldViews.constBegin(); it != m_meldViews.constEnd() && !meld; ++it) {
            QWidget* v = it.value();
            const QRectF box(v->mapTo(this, QPoint(0, 0)), v->size());
            const QStringList cards = meldCardsOf(it.key());
            // A meld that would refuse the card is no target, so the search goes on and the point
            // may still hit a row behind it.
            if (box.contains(point) && classifyDrop(*m_dragCard, cards) != DropKind::none) {
                meld = it.key();
                // The box is split into size + 0.5 steps, the half standing for the last card's
                // uncovered part. With 4 cards in 90 pixels a step is 20, so a point 47 pixels in
                // gives 2.35 and gap 2. This gap only opens room in the picture; the drop sends no
                // position.
                meldGap = std::clamp(int(std::round((point.x() - box.x()) / (box.width() / (cards.size() + 0.5)))), 0,
                                     int(cards.size()));
            }
        }
    }
    if (!meld) {
        const QRectF area = handRect();
        const qreal w = m_cardWidth;
        const qreal h = 1.4 * w;
        const QRectF rowBoxes[2] = {QRectF(area.x(), area.y(), area.width(), h + 6),
                                    QRectF(area.x(), area.y() + 0.46 * h, area.width(), h + 6)};
        // The two boxes overlap, because the bottom row covers the lower part of the top one. With
        // h = 70 the top box runs from 0 to 76 and the bottom one from 32.2 to 108.2. Testing the
        // bottom row first gives it the shared band, where its cards are seen.
        for (int r : {1, 0}) {
            if (rowBoxes[r].contains(point)) {
                row = r;
                const QStringList& cards = r == 0 ? m_rows.top : m_rows.bottom;
                // The dragged card is left out, as in layoutHand, so the gap index matches the
                // cards as they are shown during the drag. onDragEnd converts it back.
                QStringList others = cards;
                others.removeAll(*m_dragCard);
                rowGap = rowGapIndex(point.x() - area.x(), int(others.size()), w, area.width());
                break;
            }
        }
        if (row < 0 && canAct() && m_fire)
            overDiscard = QRectF(m_fire->mapTo(this, QPoint(0, 0)), m_fire->size()).contains(point);
    }
    // Mouse moves arrive in quick succession and refresh rebuilds the table, so it runs only when
    // the target really changed.
    if (meld == m_hoverMeld && meldGap == m_hoverMeldGap && row == m_hoverRow && rowGap == m_hoverRowGap &&
        overDiscard == m_overDiscard)
        return;
    m_hoverMeld = meld;
    m_hoverMeldGap = meldGap;
    m_hoverRow = row;
    m_hoverRowGap = rowGap;
    m_overDiscard = overDiscard;
    refresh();
}

void HandGamePage::onDragEnd()
{
    // The whole drag state is taken out and cleared before anything is done with it. The actions
    // below call refresh, which would otherwise still draw the gap, the frame and the enlarged
    // meld.
    const std::optional<QString> card = std::exchange(m_dragCard, std::nullopt);
    const auto meld = std::exchange(m_hoverMeld, std::nullopt);
    const int row = std::exchange(m_hoverRow, -1);
    const int gap = std::exchange(m_hoverRowGap, -1);
    const bool overDiscard = std::exchange(m_overDiscard, false);
    m_hoverMeldGap = -1;
    m_dragging = false;
    if (!card) {
        refresh();
        return;
    }
    if (meld) {
        const HandSeat* me = mySeat();
        // Checked again at the drop, as the table may have changed since the last mouse move.
        if (me && me->hasMelded)
            dropOnMeld(*card, *meld, meldCardsOf(*meld));
        else
            refresh();
    } else if (row >= 0 && gap >= 0) {
        // The gap counts among the other cards of the row; in the row as it stands the card itself is before it.
        const QStringList& cards = row == 0 ? m_rows.top : m_rows.bottom;
        const int from = int(cards.indexOf(*card));
        // With A B C D and B dragged, gap 2 counts in A C D and lies before D. B stands at 1,
        // which is below 3, so 3 is passed; the move lowers it again and gives A C B D. D dragged
        // to gap 1 keeps 1 and gives A D B C. A card from the other row has index -1 and keeps its
        // gap.
        moveCardToGap(*card, row, from >= 0 && from < gap + 1 ? gap + 1 : gap);
    } else if (overDiscard && canAct()) {
        discardCard(*card);
    } else {
        refresh();
    }
}

// Searches the melds of all seats, mine included. An unknown id, such as a meld that is no longer
// there, gives an empty list.
QStringList HandGamePage::meldCardsOf(const QString& id) const
{
    for (const HandSeat& s : m_table.seats)
        for (const HandMeld& m : s.melds)
            if (m.id == id)
                return m.cards;
    return {};
}

bool HandGamePage::eventFilter(QObject* watched, QEvent* event)
{
    auto* card = qobject_cast<PlayingCardView*>(watched);
    // The filter acts on cards lying directly in the hand layer. Anything else takes the normal
    // way.
    if (!card || card->parentWidget() != m_handLayer)
        return QWidget::eventFilter(watched, event);
    const QString code = card->code();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            secondGesture(code);
            return true;
        }
        if (e->button() == Qt::LeftButton) {
            m_pressed = true;
            m_pressPos = e->globalPosition().toPoint();
            // The grab point is the pointer's place inside the card. Subtracting it during the
            // drag keeps the card under the pointer where it was picked up.
            m_grab = e->position();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_pressed)
            return true;
        // Below the system's drag distance the press still counts as a click, so a slight shake of
        // the hand selects the card instead of moving it.
        if (!m_dragging && (e->globalPosition().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            beginDrag(code, m_grab);
        if (m_dragging) {
            const QPointF p = mapFromGlobal(e->globalPosition()) - m_grab;
            card->move(m_handLayer->mapFrom(this, p.toPoint()));
            card->raise();
            // p is the card's top left corner in page coordinates. The hover test uses a point one
            // card height lower, so it is the lower left of the card, not the pointer, that picks
            // the target.
            updateDragHover(p + QPointF(0, 1.4 * m_cardWidth));
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return true;
        m_pressed = false;
        // One release can mean three things, tested in this order: the end of a drag, the tail of
        // a double click, or a click. A click whose release lies outside the card has no effect.
        if (m_dragging) {
            onDragEnd();
        } else if (std::exchange(m_swallowRelease, false)) {
            // The release of a double-click's second press.
        } else if (card->rect().contains(e->position().toPoint())) {
            toggleSelected(code);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The first click of the pair toggled the card; toggled back, the pair leaves the selection as it was.
        m_swallowRelease = true;
        // With m_pressed cleared, moving the mouse while the second press is still held does not
        // start a drag of a card that may just have been discarded.
        m_pressed = false;
        toggleSelected(code);
        secondGesture(code);
        return true;
    }
    default: return QWidget::eventFilter(watched, event);
    }
}

// ---- Messages ----

void HandGamePage::onMessage(const GameEvent& event)
{
    if (m_disposed || !m_client)
        return;
    const QJsonObject& m = event.data;
    if (event.type == QLatin1String("event")) {
        onHandEvent(m);
    } else if (event.type == QLatin1String("rejected")) {
        // The request was refused, so the flights begun ahead of the server's answer are taken
        // back and the hidden cards return to the hand.
        showNotice(handRejectText(m.value(QLatin1String("reason")).toString(), m_client->meldThreshold()));
        resetFlights();
    } else if (event.type == QLatin1String("roundEnd")) {
        if (m.value(QLatin1String("cancelled")).toBool()) {
            showNotice(HandTexts::roundCancelled);
        } else {
            const QString winner = m.value(QLatin1String("winner")).toString();
            // An empty winner means there is none; the optional is then cleared and no burst is
            // shown.
            m_roundWinner = winner.isEmpty() ? std::nullopt : std::optional<QString>(winner);
            if (m_roundWinner)
                burstOn(*m_roundWinner);
            const QHash<QString, int> scores = handScores(m.value(QLatin1String("scores")));
            for (auto it = scores.constBegin(); it != scores.constEnd(); ++it)
                scoreLabelOn(it.key(), it.value());
        }
        // The round is over, so nothing may stay hidden while waiting for a landing. The burst and
        // the score labels go on, as resetFlights removes only flying cards.
        resetFlights();
    } else if (event.type == QLatin1String("matchEnd")) {
        const QString winner = m.value(QLatin1String("winner")).toString();
        m_roundWinner = winner.isEmpty() ? std::nullopt : std::optional<QString>(winner);
        if (m_roundWinner)
            burstOn(*m_roundWinner);
        m_resultsTimer.reset();
        const QJsonObject copy = m;
        // The results wait for kResultsMs, which leaves the winner's burst in view for a while.
        // refresh then builds the card from m_results.
        m_resultsTimer = after(kResultsMs, [this, copy] {
            m_resultsTimer.reset();
            m_results = copy;
            refresh();
        });
    } else if (event.type == QLatin1String("kicked")) {
        leaveGamePage();
    }
}

void HandGamePage::onHandEvent(const QJsonObject& message)
{
    const QString kind = message.value(QLatin1String("kind")).toString();
    const QString uid = message.value(QLatin1String("uid")).toString();
    const QJsonObject data = message.value(QLatin1String("data")).toObject();
    const bool mine = !uid.isEmpty() && uid == myUid();
    if (kind == QLatin1String("drew")) {
        const QString from = data.value(QLatin1String("from")).toString();
        const bool fire = from == QLatin1String("fire");
        // The pile flashes for my own draw too. The flight below is for the others only, since my
        // card is animated from the state change with its real face and place.
        if (fire)
            flashFirePile();
        if (mine)
            return;
        const auto a = centreOf(fire ? m_fire : m_stock);
        const auto b = seatCentre(uid);
        if (a && b)
            showFlyingCard(*a, *b, m_state.pileCardWidth, 22,
                           FlightOptions{fire ? m_currentTop : std::nullopt, !fire, false, 0, 190, {}});
    } else if (kind == QLatin1String("discarded")) {
        if (mine)
            return;
        const QString card = data.value(QLatin1String("card")).toString();
        const auto a = seatCentre(uid);
        const auto b = centreOf(m_fire);
        if (card.isEmpty() || !a || !b)
            return;
        // Same pairing as in discardCard: the pile keeps the earlier top until the card lands.
        // This works whether the new state comes before or after this event.
        m_flyingCode = card;
        m_heldTop = m_currentTop;
        QPointer<HandGamePage> self(this);
        showFlyingCard(*a, *b, 22, m_state.pileCardWidth, FlightOptions{card, false, false, 0.35, 200, [self] {
                                                                           if (!self)
                                                                               return;
                                                                           self->m_flyingCode.reset();
                                                                           self->m_heldTop.reset();
                                                                           self->refresh();
                                                                       }});
        refresh();
    }
}

void HandGamePage::showNotice(const QString& text)
{
    m_notice = text;
    // The old timer goes first, so that an earlier notice's end does not cut the new one short.
    m_noticeTimer.reset();
    m_noticeTimer = after(kNoticeMs, [this] {
        m_noticeTimer.reset();
        m_notice.reset();
        refresh();
    });
    refresh();
}

// Drops all that waits for a landing. A flying card removed here does not run its landing code, so
// the hidden codes, the held top and the pending source have to be cleared by hand, or cards would
// stay out of sight.
void HandGamePage::resetFlights()
{
    m_hiddenHand.clear();
    m_hiddenMeld.clear();
    m_flyingCode.reset();
    m_heldTop.reset();
    m_pendingSource.reset();
    m_dealTimers.clear();
    for (FlyingCard* f : m_overlay->findChildren<FlyingCard*>())
        f->deleteLater();
    refresh();
}

void HandGamePage::flashFirePile()
{
    m_fireFlash = true;
    m_flashTimer.reset();
    m_flashTimer = after(kFireFlashMs, [this] {
        m_flashTimer.reset();
        m_fireFlash = false;
        refresh();
    });
    refresh();
}

// ---- Flights and overlays ----

int HandGamePage::defaultFlightMs(QPointF from, QPointF to)
{
    const qreal d = std::hypot(to.x() - from.x(), to.y() - from.y());
    // Time grows with distance inside fixed limits: 50 pixels give 294 and are raised to 300 ms,
    // 100 pixels give 308, and 1000 pixels give 560 and are cut to 520.
    return std::clamp(int(0.28 * d + 280), 300, 520);
}

void HandGamePage::showFlyingCard(QPointF from, QPointF to, qreal fromWidth, qreal toWidth, FlightOptions options)
{
    // Even without a flight the landing code must run, because callers use it to reveal the card
    // or release the held top.
    if (!m_overlay || m_disposed) {
        if (options.onDone)
            options.onDone();
        return;
    }
    FlyingCard::Flight f;
    f.from = from;
    f.to = to;
    f.width = fromWidth;
    f.endWidth = toWidth;
    f.spin = options.tilt;
    f.code = options.code;
    f.faceDown = options.faceDown;
    f.flip = options.flip;
    f.durationMs = options.durationMs.value_or(defaultFlightMs(from, to));
    QPointer<HandGamePage> self(this);
    // The landing function needs the card it removes, but is created before it. The shared holder
    // is filled in right after construction, and its guarded pointer turns null if the card goes
    // away earlier.
    auto holder = std::make_shared<QPointer<FlyingCard>>();
    // FlyingCard calls this once when it lands, never after it is gone.
    auto done = [holder, self, fn = std::move(options.onDone)] {
        if (*holder)
            (*holder)->deleteLater();
        if (self && fn)
            fn();
    };
    auto* card = new FlyingCard(f, done, m_overlay);
    *holder = card;
    card->show();
    m_overlay->raise();
}

void HandGamePage::burstOn(const QString& uid)
{
    const auto c = seatCentre(uid);
    if (!c)
        return;
    auto* real = new ParticleBurst(26, {}, m_overlay);
    QPointer<ParticleBurst> guard(real);
    connect(real->animation(), &QVariantAnimation::finished, real, [guard] {
        if (guard)
            guard->deleteLater();
    });
    real->setObjectName(QStringLiteral("seatBurst"));
    // seatCentre gives page coordinates. They can be used directly in the overlay because refresh
    // keeps that layer the size of the page.
    real->move((*c - QPointF(ParticleBurst::kSide / 2.0, ParticleBurst::kSide / 2.0)).toPoint());
    real->show();
}

void HandGamePage::scoreLabelOn(const QString& uid, int delta)
{
    const auto c = seatCentre(uid);
    if (!c)
        return;
    auto* label = new FloatingScoreLabel(delta, {}, m_overlay);
    QPointer<FloatingScoreLabel> guard(label);
    connect(label->animation(), &QVariantAnimation::finished, label, [guard] {
        if (guard)
            guard->deleteLater();
    });
    label->setObjectName(QStringLiteral("scoreLabel"));
    label->adjustSize();
    label->move(int(c->x() - label->width() / 2.0), int(c->y() - 30 - label->height()));
    label->show();
}

// The centre of a widget in page coordinates, or nothing if it is missing, hidden or has no width.
// isVisibleTo asks whether it would show along with the page, so the answer holds even while the
// page itself is not on screen.
std::optional<QPointF> HandGamePage::centreOf(const QWidget* w) const
{
    if (!w || !w->isVisibleTo(this) || w->width() <= 0)
        return std::nullopt;
    return QPointF(w->mapTo(this, QPoint(0, 0))) + QPointF(w->width() / 2.0, w->height() / 2.0);
}

// Like centreOf, but for a widget that may itself be hidden: only its parent has to show. A card
// waiting for its flight is hidden, yet its place in the row is the target.
std::optional<QPointF> HandGamePage::placeOf(const QWidget* w) const
{
    if (!w || w->width() <= 0 || !w->parentWidget() || !w->parentWidget()->isVisibleTo(this))
        return std::nullopt;
    return QPointF(w->mapTo(this, QPoint(0, 0))) + QPointF(w->width() / 2.0, w->height() / 2.0);
}

// Gives the avatar that stands for a player. These widgets are replaced by refresh, so the pointer
// is for immediate use and should not be kept.
QWidget* HandGamePage::seatAnchor(const QString& uid) const
{
    if (uid.isEmpty())
        return nullptr;
    if (uid == myUid())
        return m_myAvatar;
    for (HandSeatPanel* p : m_seatPanels)
        if (p->seat().uid == uid)
            return p->avatar();
    return nullptr;
}

std::optional<QPointF> HandGamePage::seatCentre(const QString& uid) const { return centreOf(seatAnchor(uid)); }

HandSeatPanel* HandGamePage::seatPanel(int index) const { return m_seatPanels.value(index); }

QList<HandSeatPanel*> HandGamePage::seatPanels() const { return m_seatPanels.values(); }

std::optional<QString> HandGamePage::shownFireTop() const
{
    if (!m_client)
        return std::nullopt;
    const auto top = m_client->fireTop();
    // Only when the state already names the flying card as the top is the held one shown instead.
    // Say K lies on the pile and 7 is flying: before the new state the top is K anyway, after it
    // the top is 7 and the held K is returned until landing.
    if (m_flyingCode && top == m_flyingCode)
        return m_heldTop;
    return top;
}

QString HandGamePage::meldChipText() const { return m_meldChip ? m_meldChip->text() : QString(); }

std::optional<QString> HandGamePage::stockPillText() const
{
    // isHidden reads the pill's own flag and not whether the page is on screen, so the text can be
    // asked for before the page is shown.
    if (!m_stockPill || m_stockPill->isHidden())
        return std::nullopt;
    return m_stockPill->text();
}

QPushButton* HandGamePage::topButton(const QString& name) const
{
    return m_dynamic ? m_dynamic->findChild<QPushButton*>(name) : nullptr;
}

QPointF HandGamePage::aligned(const QRectF& area, QSizeF size, QPointF a)
{
    // Maps -1 to 1 onto the room left over, so the item stays inside the area. In a width of 400
    // an item of 100 leaves 300: -0.6 puts it at 60, 0 at 150 and 1 at 300.
    return QPointF(area.x() + (a.x() + 1) / 2 * (area.width() - size.width()),
                   area.y() + (a.y() + 1) / 2 * (area.height() - size.height()));
}

QRectF HandGamePage::handRect() const
{
    // Room for two rows of cards 92 wide, the lower one starting at 0.46 of a card's height, plus
    // 22 pixels: about 210. On a low page 36 percent of the height is the limit, so 500 pixels
    // give a band of 180 starting at y = 268.
    const qreal h = std::min(92 * 1.4 * 1.46 + 8 + 14, height() * 0.36);
    return QRectF(8, height() - h - kMeldRow, width() - 16, h);
}

QRectF HandGamePage::tableRect() const
{
    const QRectF hand = handRect();
    const qreal top = kTopBar;
    // The table takes what the top bar and the hand leave, but at least 120. For the 500 pixel
    // page that is 268 - 40 = 228, and the width follows as 0.8 * 1.42 * 228, about 259, limited
    // by the page's width.
    const qreal availH = std::max<qreal>(120, hand.top() - top);
    const qreal tw = std::min(0.8 * 1.42 * availH, qreal(width()));
    return QRectF((width() - tw) / 2, top, tw, availH);
}

// ---- Painting and layout ----

void HandGamePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xFF1B1333));
    g.setColorAt(1, QColor(0xFF0D2B22));
    p.fillRect(rect(), g);
    const QRectF t = tableRect();
    const qreal fw = t.width() * 0.8;
    const qreal fh = std::min(fw / 1.42, t.height() * 0.8);
    const QRectF felt(t.center().x() - fw / 2, t.center().y() - fh / 2, fw, fh);
    QRadialGradient rg(felt.center(), fw / 2);
    rg.setColorAt(0, QColor(0xFF1F7A4D));
    rg.setColorAt(1, QColor(0xFF0F4A2E));
    p.setPen(QPen(QColor(0xFF6B4A1E), 6));
    p.setBrush(rg);
    // A corner radius of half the height makes the ends of the felt full half circles.
    p.drawRoundedRect(felt, fh / 2, fh / 2);
}

void HandGamePage::resizeEvent(QResizeEvent*) { refresh(); }

void HandGamePage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Positions are computed by hand through startX and not by Qt layouts, so a change of
    // direction needs a new build.
    if (event->type() == QEvent::LayoutDirectionChange)
        refresh();
}

// Mirrors an x for right-to-left pages. On a page 800 wide, an item of width 90 meant for x = 6
// goes to 704. Pass the final width, so adjustSize has to come first.
int HandGamePage::startX(int x, int w) const { return layoutDirection() == Qt::RightToLeft ? width() - x - w : x; }

// Moves the piles down when the top player's panel would cover them. It needs the finished
// geometry of both, so buildGame calls it after buildPiles and buildSeats.
void HandGamePage::keepPilesClearOfTopSeat()
{
    if (!m_stock || !m_fire)
        return;
    int seatBottom = -1;
    for (HandSeatPanel* panel : std::as_const(m_seatPanels)) {
        if (panel->property("side").toString() == QLatin1String("top"))
            seatBottom = std::max(seatBottom, panel->geometry().bottom());
    }
    if (seatBottom < 0)
        return;
    // The count pill and the highlight frame were placed from the piles' positions and are
    // separate widgets, so they have to move along by the same amount.
    QList<QWidget*> pile{m_stock, m_fire};
    if (m_stockPill)
        pile.append(m_stockPill);
    if (auto* frame = m_dynamic->findChild<QWidget*>(QStringLiteral("fireFrame"), Qt::FindDirectChildrenOnly))
        pile.append(frame);
    // The views are larger than the card by a shadow margin on each side. Adding it at the top and
    // taking it off at the bottom measures the visible card.
    int pileTop = m_fire->y() + PlayingCardView::kShadowMargin;
    pileTop = std::min(pileTop, m_stock->y() + PlayingCardView::kShadowMargin);
    if (m_stockPill && !m_stockPill->isHidden())
        pileTop = std::min(pileTop, m_stockPill->y());
    const int pileBottom = std::max(m_stock->geometry().bottom(), m_fire->geometry().bottom()) - PlayingCardView::kShadowMargin;
    // Down as far as needed, never into my hand's band.
    const int room = int(handRect().top()) - 4 - pileBottom;
    // With the seat ending at 120 and the piles starting at 110, 16 pixels are wanted; if only 10
    // are left above the hand, they move by 10. A result of zero or less means no move, so the
    // piles are not pushed upwards.
    const int dy = std::min(seatBottom + 6 - pileTop, room);
    if (dy <= 0)
        return;
    for (QWidget* w : pile)
        w->move(w->x(), w->y() + dy);
}

void HandGamePage::refresh()
{
    if (m_disposed && !m_client)
        return;
    // Deleting the container deletes its children with it. The pointers and maps below refer to
    // them and must be cleared before anything reads them. The hand layer, the overlay, the
    // results and the reconnect cover are not children of it and live on.
    delete m_dynamic;
    m_dynamic = new QWidget(this);
    m_dynamic->setObjectName(QStringLiteral("handTable"));
    m_dynamic->setGeometry(rect());
    // The new container would otherwise lie on top of the older layers and cover the hand.
    m_dynamic->lower();
    m_meldViews.clear();
    m_seatPanels.clear();
    m_myAvatar = nullptr;
    m_stock = m_fire = nullptr;
    m_stockPill = m_meldChip = nullptr;
    m_meldButton = nullptr;
    m_scoreBoard = nullptr;
    m_lobby = nullptr;
    const bool lobby = m_client && m_client->status() == QLatin1String("lobby");
    if (lobby)
        buildLobby();
    else
        buildGame();
    m_dynamic->show();
    m_handLayer->setVisible(!lobby);
    layoutHand(true);
    syncResults();
    syncReconnect();
    // The stacking is settled here, from bottom to top: table, hand, flights, results, reconnect
    // cover. Each raise puts its widget above the earlier ones, so the order of these lines
    // counts.
    m_overlay->setGeometry(rect());
    m_overlay->raise();
    if (m_resultsCard)
        m_resultsCard->raise();
    if (m_reconnect)
        m_reconnect->raise();
    update();
}

void HandGamePage::buildLobby()
{
    HandLobbyView::Model model;
    model.manager = m_client->isManager();
    model.seated = mySeat() != nullptr;
    model.configured = m_client->isConfigured();
    model.seatCountChosen = m_seatCountChosen;
    model.seatCount = m_table.seatCount;
    model.seats = m_table.seats;
    model.myUid = myUid();
    model.countdown = HandLobbyView::countdownSeconds(m_client->autoStartAt(), m_ctx.now());
    // The actions are held by the lobby view and may run later, so they reach the page through a
    // guarded pointer.
    QPointer<HandGamePage> self(this);
    HandLobbyView::Actions actions;
    actions.chooseSeats = [self](int n) {
        if (!self || !self->m_client)
            return;
        // Remembered in the page because the lobby view is rebuilt by refresh and could not keep
        // the choice itself.
        self->m_seatCountChosen = true;
        self->m_client->sendConfigureSeats(n);
        self->refresh();
    };
    actions.sit = [self](int i) {
        if (self && self->m_client)
            self->m_client->sendSit(i);
    };
    actions.start = [self] {
        if (self && self->m_client)
            self->m_client->sendStartWithSeats(self->m_client->seatCount());
    };
    GameSession* session = m_ctx.session;
    m_lobby = new HandLobbyView(model, actions, [session](const QString& uid) {
        return session ? session->avatarOf(uid) : std::nullopt;
    }, m_ctx.images, m_dynamic);
    m_lobby->setGeometry(tableRect().toRect());
    auto* leave = new QPushButton(HandTexts::leave, m_dynamic);
    leave->setObjectName(QStringLiteral("leave"));
    leave->adjustSize();
    leave->move(startX(6, leave->width()), 6);
    connect(leave, &QPushButton::clicked, this, [this] {
        handConfirmDialog(this, HandTexts::leaveTitle, HandTexts::leaveBody, [self = QPointer<HandGamePage>(this)](bool ok) {
            if (ok && self)
                self->leaveGamePage();
        });
    });
    auto* notice = new QLabel(m_dynamic);
    notice->setObjectName(QStringLiteral("handNotice"));
    plain(notice, m_notice.value_or(QString()));
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("color:#FFC83D;font-weight:700;"));
    notice->setGeometry(0, kTopBar, width(), 22);
    notice->setVisible(m_notice.has_value());
}

void HandGamePage::buildTopBar()
{
    auto* leave = new QPushButton(HandTexts::leave, m_dynamic);
    leave->setObjectName(QStringLiteral("leave"));
    connect(leave, &QPushButton::clicked, this, [this] {
        handConfirmDialog(this, HandTexts::leaveTitle, HandTexts::leaveBody, [self = QPointer<HandGamePage>(this)](bool ok) {
            if (ok && self)
                self->leaveGamePage();
        });
    });
    // The number is fixed when the bar is built. A new one appears with the refresh after the next
    // state change.
    auto* watchers = new QPushButton(QStringLiteral("👁️ ") + QString::number(m_client->spectators().size()), m_dynamic);
    watchers->setObjectName(QStringLiteral("spectators"));
    connect(watchers, &QPushButton::clicked, this, &HandGamePage::openSpectators);
    QList<QPushButton*> bar{leave, watchers};
    // Pausing and closing the game are offered to the manager alone.
    if (m_client->isManager()) {
        const bool paused = m_client->isPaused();
        auto* pause = new QPushButton(paused ? HandTexts::resume : HandTexts::pause, m_dynamic);
        pause->setObjectName(QStringLiteral("pause"));
        // The button acts on the state it was labelled with, so what is sent matches the text the
        // user clicked.
        connect(pause, &QPushButton::clicked, this, [this, paused] {
            if (!m_client)
                return;
            if (paused)
                m_client->sendResume();
            else
                m_client->sendPause();
        });
        auto* close = new QPushButton(HandTexts::close, m_dynamic);
        close->setObjectName(QStringLiteral("close"));
        connect(close, &QPushButton::clicked, this, [this] {
            handConfirmDialog(this, HandTexts::closeTitle, HandTexts::closeBody,
                              [self = QPointer<HandGamePage>(this)](bool ok) {
                                  if (ok && self && self->m_client)
                                      self->m_client->sendEnd();
                              });
        });
        bar << pause << close;
    }
    int x = 6;
    for (QPushButton* b : bar) {
        b->adjustSize();
        b->move(startX(x, b->width()), 6);
        x += b->width() + 6;
    }
    auto* notice = new QLabel(m_dynamic);
    notice->setObjectName(QStringLiteral("handNotice"));
    plain(notice, m_notice.value_or(QString()));
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("color:#FFC83D;font-weight:700;"));
    notice->setGeometry(0, kTopBar, width(), 22);
    notice->setVisible(m_notice.has_value());
}

void HandGamePage::openSpectators()
{
    if (!m_client)
        return;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("handSpectators"));
    auto* l = new QVBoxLayout(content);
    auto* title = new QLabel();
    plain(title, HandTexts::spectatorsTitle);
    l->addWidget(title);
    // The list is read once on opening; people who come or go while the sheet is open do not
    // change it.
    const QStringList uids = m_client->spectators();
    if (uids.isEmpty()) {
        auto* none = new QLabel();
        plain(none, HandTexts::noSpectators);
        l->addWidget(none);
    }
    for (const QString& uid : uids) {
        auto* name = new QLabel();
        plain(name, m_client->nameOf(uid));
        l->addWidget(name);
    }
    core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::bottom);
}

void HandGamePage::openKick(const HandSeat& seat)
{
    // The uid is copied because the answer comes later, when the seat passed by reference may no
    // longer exist.
    const QString uid = seat.uid;
    handConfirmDialog(this, HandTexts::kickTitle(seat.name), HandTexts::kickBody,
                      [self = QPointer<HandGamePage>(this), uid](bool ok) {
                          if (ok && self && self->m_client)
                              self->m_client->sendKick(uid);
                      });
}

// Builds one meld as overlapping cards and registers it under its id, which makes it a drop target
// and a possible start of a flight. The parent should be m_dynamic, as m_meldViews is cleared when
// that is rebuilt.
QWidget* HandGamePage::meldWidget(const HandMeld& meld, int cardWidth, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("meld:") + meld.id);
    // At width 40 the step is 16 pixels. While hovered, both grow by 1.35: the cards to 54 and the
    // step to 21. The floor of 10 keeps a strip of each covered card visible.
    const int step = std::max(10, int(cardWidth * 0.42));
    const bool hovered = m_hoverMeld == meld.id;
    const int w = hovered ? int(cardWidth * 1.35) : cardWidth;
    const int s = hovered ? int(step * 1.35) : step;
    int x = 0;
    for (int i = 0; i < meld.cards.size(); ++i) {
        if (hovered && i == m_hoverMeldGap)
            x += s;
        auto* c = new PlayingCardView(meld.cards[i], w, box);
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->move(x, 0);
        c->setVisible(!m_hiddenMeld.contains(meld.cards[i]));
        x += s;
    }
    const int cardW = w + 2 * PlayingCardView::kShadowMargin;
    // After the loop x is one step past the last card, so x - s is that card's left edge and
    // adding a full card gives the width. For an empty meld the sum is too small and the maximum
    // keeps the box one card wide.
    box->setFixedSize(std::max(cardW, x - s + cardW), int(1.4 * w) + 2 * PlayingCardView::kShadowMargin);
    if (hovered) {
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#%1{border:2px solid #43A047;border-radius:6px;}").arg(box->objectName()));
    }
    m_meldViews.insert(meld.id, box);
    return box;
}

void HandGamePage::buildPiles()
{
    const QRectF t = tableRect();
    m_state.pileCardWidth = kPileWidth;
    auto* stock = new PlayingCardView(QStringLiteral("JO1"), int(kPileWidth), m_dynamic);
    stock->setObjectName(QStringLiteral("stockPile"));
    stock->setFaceDown(true);
    const bool draw = canDraw();
    stock->setEnabled(draw);
    stock->setOnTap([self = QPointer<HandGamePage>(this)] {
        // The right to draw is tested again at the tap, since it may have ended after the pile was
        // built.
        if (self && self->canDraw())
            self->drawFrom(QStringLiteral("stock"));
    });
    const QSize ss = stock->sizeHint();
    stock->setGeometry(int(t.center().x() - ss.width() - 4), int(t.center().y() + 0.12 * t.height() - ss.height() / 2), ss.width(),
                       ss.height());
    m_stock = stock;
    const int left = m_client->stockCount();
    m_stockPill = new QLabel(m_dynamic);
    m_stockPill->setObjectName(QStringLiteral("stockPill"));
    plain(m_stockPill, QString::number(left));
    m_stockPill->setAlignment(Qt::AlignCenter);
    // The pill appears from ten cards down and turns red from three: 11 shows nothing, 10 a black
    // pill, 3 a red one.
    m_stockPill->setProperty("low", left <= 3);
    m_stockPill->setStyleSheet(left <= 3 ? QStringLiteral("background:#D32F2F;color:white;border-radius:9px;")
                                         : QStringLiteral("background:black;color:white;border-radius:9px;"));
    m_stockPill->setGeometry(stock->x() + ss.width() / 2 - 16, stock->y() + PlayingCardView::kShadowMargin - 10 - 18,
                             32, 18);
    m_stockPill->setVisible(left <= 10);
    const std::optional<QString> top = shownFireTop();
    QWidget* fire;
    if (top) {
        auto* card = new PlayingCardView(*top, int(kFireWidth), m_dynamic);
        card->setEnabled(draw);
        card->setOnTap([self = QPointer<HandGamePage>(this)] {
            if (self && self->canDraw())
                self->drawFrom(QStringLiteral("fire"));
        });
        fire = card;
    } else {
        fire = new QWidget(m_dynamic);
        fire->setFixedSize(int(kFireWidth) + 2 * PlayingCardView::kShadowMargin,
                           int(73.08) + 2 * PlayingCardView::kShadowMargin);
        fire->setAttribute(Qt::WA_StyledBackground);
        fire->setStyleSheet(QStringLiteral("#firePile{border:1.5px dashed rgba(255,255,255,120);border-radius:6px;margin:10px;}"));
    }
    fire->setObjectName(QStringLiteral("firePile"));
    // A plain QWidget without a layout has no valid size hint, so for the empty pile the fixed
    // size set above is used.
    const QSize fs = fire->sizeHint().isValid() ? fire->sizeHint() : fire->size();
    fire->setGeometry(int(t.center().x() + 4), int(t.center().y() + 0.12 * t.height() - fs.height() / 2), fs.width(), fs.height());
    fire->setProperty("flash", m_fireFlash);
    fire->setProperty("hovered", m_overDiscard);
    // One frame serves both cases, and the flash wins over the hover. It lets the mouse through,
    // so the pile below can still be tapped.
    if (m_fireFlash || m_overDiscard) {
        auto* frame = new QWidget(m_dynamic);
        frame->setObjectName(QStringLiteral("fireFrame"));
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setStyleSheet(m_fireFlash ? QStringLiteral("background:rgba(229,57,53,107);border:2px solid #E53935;border-radius:6px;")
                                         : QStringLiteral("border:2.5px solid #FFC83D;border-radius:6px;"));
        frame->setGeometry(fire->geometry().adjusted(PlayingCardView::kShadowMargin, PlayingCardView::kShadowMargin,
                                                     -PlayingCardView::kShadowMargin, -PlayingCardView::kShadowMargin));
    }
    m_fire = fire;
}

void HandGamePage::buildSeats()
{
    const QRectF t = tableRect();
    const QString me = myUid();
    const QList<HandSeat> opponents = opponentsInSeatOrder(m_table.seats, me);
    const QList<SeatSide> sides = opponentPlacement(int(opponents.size()));
    const auto turn = m_client->turn();
    const QString turnUid = turn ? turn->value(QLatin1String("uid")).toString() : QString();
    auto timingFor = [&](const QString& uid) {
        TurnTimerRing::Timing timing;
        timing.active = turn && !uid.isEmpty() && uid == turnUid;
        if (turn) {
            // Read as a double and turned into 64 bits, because a time in milliseconds on the
            // system clock does not fit into an int.
            timing.endsAt = qint64(turn->value(QLatin1String("endsAt")).toDouble());
            timing.durationMs = qint64(turn->value(QLatin1String("durationMs")).toDouble());
        }
        timing.paused = m_client->isPaused();
        timing.pausedRemainingMs = m_client->pausedRemainingMs();
        return timing;
    };
    std::optional<HandSeat> top, left, right;
    GameSession* session = m_ctx.session;
    // Bounded by both lists, so a seat without a side gets no panel and no index runs past the
    // end.
    for (int i = 0; i < opponents.size() && i < sides.size(); ++i) {
        const HandSeat& s = opponents[i];
        auto* panel = new HandSeatPanel(s, timingFor(s.uid), session ? session->avatarOf(s.uid) : std::nullopt,
                                        m_ctx.images, m_dynamic);
        QPointF a;
        switch (sides[i]) {
        case SeatSide::top: a = {0, -0.85}; top = s; break;
        case SeatSide::left: a = {-0.6, 0}; left = s; break;
        case SeatSide::right: a = {0.6, 0}; right = s; break;
        }
        const bool side = sides[i] != SeatSide::top;
        QPointF pos = aligned(t, panel->size(), a);
        // The top seat's fan may run over the top bar's band, never over the piles.
        if (!side)
            pos.setY(std::max<qreal>(kTopBar - 36, t.top() - 48));
        // A side seat that has melded moves 90 pixels outwards, which makes room for its melds on
        // the inner side.
        if (side && s.hasMelded)
            pos.rx() += sides[i] == SeatSide::left ? -90 : 90;
        panel->move(pos.toPoint());
        panel->setProperty("side", side ? (sides[i] == SeatSide::left ? "left" : "right") : "top");
        // A tap opens the kick question, but only for the manager and only on another human player
        // in an occupied seat.
        if (m_client->isManager() && !s.isBot && !s.uid.isEmpty() && s.uid != me)
            panel->setOnTap([self = QPointer<HandGamePage>(this), s] {
                if (self)
                    self->openKick(s);
            });
        // Keyed by the seat's own number, not by its place among the opponents, so seatPanel
        // expects that number.
        m_seatPanels.insert(s.index, panel);
        // Melds of the seat: below a top seat, inwards beside a side seat.
        int mx = 0;
        int my = 0;
        int rowH = 0;
        const int maxW = int(0.92 * t.width());
        for (const HandMeld& meld : s.melds) {
            QWidget* v = meldWidget(meld, 40, m_dynamic);
            if (!side) {
                // A new line starts when the next meld would pass maxW. With a limit of 240 and
                // melds of 110, the second starts at 118 and ends at 228, and the third would
                // reach 346 and wraps. The test for mx > 0 keeps a meld wider than the limit from
                // leaving an empty line.
                if (mx > 0 && mx + v->width() > maxW) {
                    mx = 0;
                    my += rowH + 2;
                    rowH = 0;
                }
                v->move(int(t.center().x() - maxW / 2.0) + mx, panel->geometry().bottom() + 2 + my);
                mx += v->width() + 8;
                rowH = std::max(rowH, v->height());
            } else {
                const int inward = sides[i] == SeatSide::left ? panel->geometry().right() + 4
                                                              : panel->geometry().left() - 4 - v->width();
                v->move(inward, panel->y() + my);
                // Melds of a side seat overlap by half their height, which keeps the stack short.
                my += v->height() / 2;
            }
        }
    }
    // My own panel at the lower left of the table.
    if (const HandSeat* mine = mySeat()) {
        auto* ring = new TurnTimerRing(nullptr, m_dynamic);
        ring->setObjectName(QStringLiteral("mySeat"));
        TurnTimerRing::Timing timing = timingFor(mine->uid);
        timing.active = turn && m_client->isMyTurnByUid();
        ring->setTiming(timing);
        auto* avatar = new HandSeatAvatar(mine->name, false, session ? session->avatarOf(mine->uid) : std::nullopt, 62,
                                          timing.active, m_ctx.images);
        ring->setChild(avatar);
        ring->resize(TurnTimerRing::kSide, TurnTimerRing::kSide);
        // The size is given 22 pixels taller than the ring, so that aligning to the table's lower
        // edge leaves space for the name underneath.
        ring->move(aligned(t, QSizeF(ring->size()) + QSizeF(0, 22), {-0.8, 1.0}).toPoint());
        m_myAvatar = avatar;
        auto* name = new QLabel(m_dynamic);
        name->setObjectName(QStringLiteral("myName"));
        plain(name, name->fontMetrics().elidedText(mine->name.isEmpty() ? QStringLiteral("—") : mine->name,
                                                   Qt::ElideRight, 96));
        name->setStyleSheet(QStringLiteral("color:white;font-weight:700;"));
        name->setGeometry(ring->x() - 12, ring->geometry().bottom() + 1, 96, 20);
        name->setAlignment(Qt::AlignCenter);
        const int n = int(m_table.hand.size());
        // The count is shown as a warning only for one to three cards left.
        if (n >= 1 && n <= 3) {
            auto* badge = new QLabel(m_dynamic);
            badge->setObjectName(QStringLiteral("myBadge"));
            plain(badge, QString::number(n));
            badge->setAlignment(Qt::AlignCenter);
            badge->setStyleSheet(QStringLiteral("color:white;background:#E53935;border-radius:9px;font-weight:800;"));
            badge->setGeometry(ring->geometry().right() - 14, ring->y(), 20, 18);
        }
    }
    int round = 1;
    if (const auto& snap = m_client->snapshot().snapshot())
        round = std::max(1, GameSnapshot::truncatedInt(snap->value(QLatin1String("round")), 1));
    m_scoreBoard = new HandScoreBoard(top, left, right, mySeat() ? std::optional<HandSeat>(*mySeat()) : std::nullopt,
                                      round, m_dynamic);
    m_scoreBoard->adjustSize();
    m_scoreBoard->move(startX(8, m_scoreBoard->width()), 44);
}

void HandGamePage::buildMeldButton()
{
    const HandSeat* me = mySeat();
    const bool melded = me && me->hasMelded;
    const MeldButtonState s =
        meldButtonState(m_rows, m_client->meldThreshold(), melded, m_client->drewThisTurn(), m_client->isPaused());
    m_meldChip = new QLabel(m_dynamic);
    m_meldChip->setObjectName(QStringLiteral("meldChip"));
    plain(m_meldChip, QString::number(s.points) + QStringLiteral(" / ") + QString::number(s.threshold));
    m_meldChip->setProperty("green", s.chipGreen);
    m_meldChip->setAlignment(Qt::AlignCenter);
    m_meldChip->setStyleSheet(s.chipGreen ? QStringLiteral("background:#2E7D32;color:white;border-radius:10px;")
                                          : QStringLiteral("background:rgba(0,0,0,140);color:white;border-radius:10px;"));
    // The chip is 22 high from y + 12, so its centre is at y + 23. The button is centred on the
    // same line, whatever its height.
    const int y = height() - kMeldRow + 4;
    m_meldChip->setGeometry(startX(width() / 2 - 130, 72), y + 12, 72, 22);
    m_meldButton = new QPushButton(s.goingOut ? HandTexts::meldHand : HandTexts::meldDown);
    m_meldButton->setObjectName(QStringLiteral("meldButton"));
    m_meldButton->setEnabled(s.enabled);
    if (s.goingOut)
        m_meldButton->setStyleSheet(QStringLiteral("background:#2E7D32;color:white;"));
    connect(m_meldButton, &QPushButton::clicked, this, &HandGamePage::sendMeld);
    auto* glow = new GlowPulse(m_meldButton, m_dynamic);
    glow->setActive(s.enabled);
    glow->adjustSize();
    glow->move(startX(width() / 2 - 40, glow->width()), y + 23 - glow->height() / 2);
}

void HandGamePage::buildGame()
{
    buildPiles();
    buildSeats();
    keepPilesClearOfTopSeat();
    buildTopBar();
    // My melds above my hand.
    if (const HandSeat* me = mySeat()) {
        int x = 0;
        QList<QWidget*> views;
        for (const HandMeld& meld : me->melds) {
            QWidget* v = meldWidget(meld, 48, m_dynamic);
            views.append(v);
            x += v->width() + 4;
        }
        // The melds stand directly on the upper edge of the hand, centred as a group. If they are
        // wider than the page, they start at the edge instead of at a negative x.
        const int y = int(handRect().top()) - (views.isEmpty() ? 0 : views.first()->height());
        int left = std::max(0, (width() - x) / 2);
        for (QWidget* v : views) {
            v->move(startX(left, v->width()), y);
            left += v->width() + 4;
        }
    }
    buildMeldButton();
}

// Brings the card widgets in line with the hand and the rows: it removes and creates cards,
// recomputes the common width and places everything, with the gap if a drag hovers over a row.
// With animate, cards slide to their new places.
void HandGamePage::layoutHand(bool animate)
{
    const QRectF area = handRect();
    m_handLayer->setGeometry(area.toRect());
    // Cards of the hand by code: kept across snapshots so they can move.
    const QSet<QString> inHand(m_table.hand.begin(), m_table.hand.end());
    for (auto it = m_handCards.begin(); it != m_handCards.end();) {
        if (!inHand.contains(it.key())) {
            // This can be reached from a card's own mouse event, so the widget is let go later and
            // not deleted on the spot.
            it.value()->deleteLater();
            it = m_handCards.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& c : m_table.hand) {
        if (m_handCards.contains(c))
            continue;
        auto* card = new PlayingCardView(c, int(m_cardWidth), m_handLayer);
        card->setObjectName(QStringLiteral("hand:") + c);
        card->installEventFilter(this);
        m_handCards.insert(c, card);
    }
    // The top row takes up height as soon as a drag begins, even when empty, so that it can be a
    // target. The card width depends on this.
    const bool topShows = !m_rows.top.isEmpty() || m_dragging;
    m_cardWidth = handCardWidth(area.width(), area.height(), int(m_rows.top.size()), int(m_rows.bottom.size()), topShows);
    const qreal w = m_cardWidth;
    const qreal h = 1.4 * w;
    const qreal step = w + 4;
    const QList<int> grouped = groupedPositions(m_rows);
    const QSet<int> groupedSet(grouped.begin(), grouped.end());
    delete m_emptyHand;
    delete m_topRowSlot;
    delete m_gapSlot;
    m_emptyHand = m_topRowSlot = m_gapSlot = nullptr;
    if (m_table.hand.isEmpty()) {
        auto* l = new QLabel(m_handLayer);
        l->setObjectName(QStringLiteral("noCards"));
        plain(l, HandTexts::noCards);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color:rgba(255,255,255,160);"));
        l->setGeometry(0, 0, int(area.width()), 96);
        l->show();
        m_emptyHand = l;
    }
    int position = 0;
    for (int r = 0; r < 2; ++r) {
        const QStringList& row = r == 0 ? m_rows.top : m_rows.bottom;
        QStringList shown = row;
        if (m_dragCard)
            shown.removeAll(*m_dragCard);
        const bool gap = m_dragging && m_hoverRow == r && m_hoverRowGap >= 0;
        const int n = int(shown.size());
        // What the row leaves free is split evenly left and right. At an area of 600, w = 60 and
        // five cards, the row takes 60 + 4 * 64 = 316 and starts at 142. An open gap counts as one
        // more card, and the start moves to 110.
        const qreal free = area.width() - (w + step * (n - 1 + (gap ? 1 : 0)));
        const qreal rowTop = r == 0 ? 0 : (topShows ? 0.46 * h : 0);
        if (r == 0 && topShows && row.isEmpty()) {
            auto* slot = new QLabel(m_handLayer);
            slot->setObjectName(QStringLiteral("topRowSlot"));
            plain(slot, HandTexts::raiseHere);
            slot->setAlignment(Qt::AlignCenter);
            slot->setStyleSheet(QStringLiteral("border:1.5px dashed rgba(255,255,255,120);color:white;border-radius:6px;"));
            slot->setGeometry(int((area.width() - w - 8) / 2), int(rowTop + 6), int(w + 8), int(h));
            slot->show();
            m_topRowSlot = slot;
        }
        if (gap) {
            auto* slot = new QWidget(m_handLayer);
            slot->setObjectName(QStringLiteral("rowGap"));
            slot->setAttribute(Qt::WA_StyledBackground);
            slot->setStyleSheet(QStringLiteral("border:2px solid #FFC83D;border-radius:6px;"));
            slot->setGeometry(int(m_hoverRowGap * step + free / 2), int(rowTop + 6), int(w), int(h));
            slot->show();
            m_gapSlot = slot;
        }
        // position counts on through the top row into the bottom one, including cards skipped by
        // continue, because groupedPositions numbers the whole arrangement. Counting only the
        // placed cards would shift the marks.
        for (int j = 0; j < row.size(); ++j, ++position) {
            PlayingCardView* card = m_handCards.value(row[j]);
            if (!card)
                continue;
            card->setCardWidth(int(w));
            card->setSelected(m_selected.contains(row[j]));
            card->setMarked(groupedSet.contains(position));
            card->setVisible(!m_hiddenHand.contains(row[j]));
            // The dragged card follows the mouse in eventFilter; placing it here would pull it
            // back to its row.
            if (m_dragCard == row[j] && m_dragging)
                continue;
            const int k = int(shown.indexOf(row[j]));
            // Cards from the gap onwards move one place on. With the gap at 2, the card at 1 stays
            // and the one at 2 goes to place 3.
            const int slotIndex = k + (gap && k >= m_hoverRowGap ? 1 : 0);
            const QPoint target(int(slotIndex * step + free / 2) - PlayingCardView::kShadowMargin,
                                int(rowTop + (m_selected.contains(row[j]) ? 0 : 6)) - PlayingCardView::kShadowMargin);
            card->resize(card->sizeHint());
            // A new card still sits at the origin and is put in place directly, or it would slide
            // in from the corner. Hidden cards jump too, so a flight finds its target at the final
            // place.
            if (animate && card->isVisible() && card->pos() != target && card->pos() != QPoint(0, 0)) {
                auto* a = new QPropertyAnimation(card, "pos", card);
                a->setDuration(180);
                a->setEndValue(target);
                a->start(QAbstractAnimation::DeleteWhenStopped);
            } else {
                card->move(target);
            }
        }
    }
    if (auto* hint = m_handLayer->findChild<FadingHintLabel*>(QStringLiteral("gestureHint"))) {
        hint->setGeometry(int(area.width()) - 260, int(area.height()) - 34, 256, 32);
        // Cards created above were added after the hint and would cover it.
        hint->raise();
    }
}

void HandGamePage::syncResults()
{
    if (!m_results) {
        delete m_resultsCard;
        m_resultsCard = nullptr;
        return;
    }
    // The card is built once and kept through later refreshes. It goes away when m_results is
    // cleared, which happens as soon as the status is playing.
    if (m_resultsCard)
        return;
    QPointer<GameClient> client = m_client;
    const auto results =
        HandResultsCard::read(*m_results, [client](const QString& uid) { return client ? client->nameOf(uid) : QString(); });
    GameSession* session = m_ctx.session;
    QPointer<HandGamePage> self(this);
    m_resultsCard = new HandResultsCard(
        results, m_client && m_client->isManager(),
        [self] {
            if (self && self->m_client)
                self->m_client->sendStartWithSeats(self->m_client->seatCount());
        },
        [self] {
            if (self)
                self->leaveGamePage();
        },
        [session](const QString& uid) { return session ? session->avatarOf(uid) : std::nullopt; }, m_ctx.images, this);
    m_resultsCard->setGeometry(rect());
    m_resultsCard->show();
}

void HandGamePage::syncReconnect()
{
    const bool lost = m_client && (m_client->connection() == GameConnection::error ||
                                   m_client->connection() == GameConnection::closed);
    // As soon as the connection is neither in error nor closed, the cover is removed. While it is
    // lost, the same widget is reused and only fitted to the page again.
    if (!lost) {
        delete m_reconnect;
        m_reconnect = nullptr;
        return;
    }
    if (!m_reconnect) {
        m_reconnect = new QWidget(this);
        m_reconnect->setObjectName(QStringLiteral("reconnectOverlay"));
        m_reconnect->setAttribute(Qt::WA_StyledBackground);
        m_reconnect->setStyleSheet(QStringLiteral("#reconnectOverlay{background:rgba(0,0,0,184);} QLabel{color:white;}"));
        auto* l = new QVBoxLayout(m_reconnect);
        l->addStretch();
        auto* icon = new QLabel(QStringLiteral("📡"));
        icon->setAlignment(Qt::AlignCenter);
        l->addWidget(icon);
        auto* text = new QLabel();
        plain(text, HandTexts::disconnected);
        text->setObjectName(QStringLiteral("reconnectText"));
        text->setAlignment(Qt::AlignCenter);
        l->addWidget(text);
        auto* button = new QPushButton(QString(QChar(0xE514)) + QLatin1Char(' ') + HandTexts::reconnect);
        button->setObjectName(QStringLiteral("reconnectButton"));
        connect(button, &QPushButton::clicked, this, [this] {
            if (m_client)
                m_client->reconnect();
        });
        l->addWidget(button, 0, Qt::AlignHCenter);
        l->addStretch();
    }
    m_reconnect->setGeometry(rect());
    m_reconnect->show();
}

}  // namespace kv::games
