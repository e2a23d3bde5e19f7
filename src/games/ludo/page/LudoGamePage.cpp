/*
 * Shows a ludo match and passes the player's taps to the client. Snapshots arrive through
 * onStateChanged and become m_game; events arrive through onMessage and bring notices, exits and
 * moves. Moves are queued and played step by step on the scheduler by changing m_state.displayed,
 * which is what rebuild draws, until finishQueue copies the snapshot's pieces back. A tap only
 * sends a request, so the game itself changes when the next snapshot comes. Once m_gone is set the
 * page is on its way out and its callbacks return early.
 */
#include "games/ludo/page/LudoGamePage.h"

#include "core/nav/Router.h"
#include "core/ui/OverlaySheet.h"
#include "games/GameClient.h"
#include "games/GameNavigation.h"
#include "games/GameSession.h"
#include "games/ludo/LudoBoard.h"
#include "games/ludo/LudoDice.h"
#include "games/ludo/LudoGeometry.h"
#include "games/ludo/LudoLog.h"
#include "games/ludo/page/LudoDialogs.h"
#include "games/ludo/page/LudoSeatAvatar.h"
#include "games/ludo/page/LudoSeatTile.h"
#include "games/ludo/page/LudoTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {

// QLabel would otherwise detect rich text by itself, and many of these labels hold player names.
QLabel* plainLabel(const QString& text, QWidget* parent, const QString& style = QStringLiteral("color: white;"))
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

QToolButton* headerButton(const QString& text, QWidget* parent, const QString& colour = QStringLiteral("white"))
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(text);
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; padding: 6px; }")
                         .arg(colour));
    return b;
}

// Takes a panel's old content away without deleting a button inside its own click.
void clearPanel(QWidget* panel)
{
    if (QLayout* old = panel->layout()) {
        while (QLayoutItem* item = old->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setObjectName({});  // only the new content answers to its names
                w->deleteLater();
            }
            delete item;
        }
        // A widget accepts a new layout only once the old one is gone, and the callers create
        // theirs right after this.
        delete old;
    }
}

// Shows a panel's new children at once (a visible parent would show them only later).
void showNewChildren(QWidget* panel)
{
    for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->testAttribute(Qt::WA_WState_ExplicitShowHide))
            c->show();
}

}  // namespace

LudoPageState ludoStateDefaults() { return LudoPageState{}; }

// Builds the fixed widgets once; from then on rebuild only fills, shows and hides them. The client
// is connected before the first onStateChanged, which draws whatever snapshot it already holds.
LudoGamePage::LudoGamePage(GameClient& client, Services services, QWidget* parent)
    : QWidget(parent), m_client(&client), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ludoGamePage"));
    // The board's corners carry meaning: the page keeps left-to-right whatever the app's direction.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    content->setMaximumWidth(520);
    outer->addWidget(content, 1, Qt::AlignHCenter);
    content->setMinimumWidth(340);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 4, 8, 4);

    // Header.
    auto* header = new QHBoxLayout();
    m_leave = headerButton(LudoTexts::leave, content, QStringLiteral("#FF5252"));
    m_minimize = headerButton(LudoTexts::minimize, content);
    auto* title = plainLabel(LudoTexts::title, content, QStringLiteral("color: white; font-weight: bold; font-size: 16px;"));
    title->setObjectName(QStringLiteral("ludoTitle"));
    m_presenceButton = headerButton(LudoTexts::presence, content);
    m_pause = headerButton(LudoTexts::pause, content);
    // Takes the pause button's place whenever that button is hidden, so the title does not jump
    // sideways. rebuild shows exactly one of the two.
    m_pauseGap = new QWidget(content);
    m_pauseGap->setFixedWidth(40);
    header->addWidget(m_leave);
    header->addWidget(m_minimize);
    header->addStretch(1);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(m_presenceButton);
    header->addWidget(m_pause);
    header->addWidget(m_pauseGap);
    column->addLayout(header);
    connect(m_leave, &QToolButton::clicked, this, &LudoGamePage::openLeaveDialog);
    connect(m_minimize, &QToolButton::clicked, this, &LudoGamePage::minimize);
    connect(m_presenceButton, &QToolButton::clicked, this, &LudoGamePage::openPresenceSheet);
    connect(m_pause, &QToolButton::clicked, this, [this] {
        if (!m_client || m_gone)
            return;
        if (m_client->isPaused())
            m_client->sendResume();
        else
            m_client->sendPause();
    });

    m_connecting = plainLabel(LudoTexts::connecting, content);
    m_connecting->setAlignment(Qt::AlignCenter);
    column->addWidget(m_connecting, 1);

    // Body.
    m_body = new QWidget(content);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    m_notice = plainLabel({}, m_body,
                          QStringLiteral("color: #F7DE8B; font-size: 13px; font-weight: bold; background: rgba(0,0,0,128);"
                                         " border-radius: 13px; padding: 2px 10px;"));
    m_notice->setObjectName(QStringLiteral("ludoNoticePill"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMinimumHeight(26);
    body->addWidget(m_notice);
    body->addStretch(1);
    // Tiles are indexed by screen corner, clockwise from the top left: 0 top left, 1 top right, 2
    // bottom right, 3 bottom left. That is why the bottom row below adds tile 3 before tile 2.
    // Which seat a corner shows is decided in rebuild.
    for (int corner = 0; corner < 4; ++corner) {
        m_tiles[corner] = new LudoSeatTile(m_body);
        m_tiles[corner]->setObjectName(QStringLiteral("ludoSeatTile%1").arg(corner));
        m_tiles[corner]->setOnSit([this](int seat) {
            if (m_client && !m_gone)
                m_client->sendSit(seat);
        });
    }
    auto* top = new QHBoxLayout();
    top->addWidget(m_tiles[0]);
    top->addStretch(1);
    top->addWidget(m_tiles[1]);
    body->addLayout(top);

    auto* stack = new QWidget(m_body);
    auto* grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    m_board = new LudoBoard(stack);
    m_board->setMinimumSize(300, 300);
    m_board->setOnMove([this](int piece) {
        // Checked again at the tap, because the turn may have passed or a pause begun since the
        // board got its legal pieces.
        if (m_client && !m_gone && canMove())
            m_client->sendMove(piece);
    });
    grid->addWidget(m_board, 0, 0);
    m_lobby = new QWidget(stack);
    m_lobby->setObjectName(QStringLiteral("ludoLobbyPanel"));
    m_lobby->setMaximumWidth(260);
    m_lobby->setStyleSheet(QStringLiteral("#ludoLobbyPanel { background: rgba(21,12,36,230); border-radius: 16px; }"));
    m_lobby->setAttribute(Qt::WA_StyledBackground);
    // The lobby, the results and the paused badge share the board's grid cell, so they lie over
    // it. They are created after the board, which puts them above it in the stacking order.
    grid->addWidget(m_lobby, 0, 0, Qt::AlignCenter);
    m_results = new QWidget(stack);
    m_results->setObjectName(QStringLiteral("ludoResultsPanel"));
    m_results->setMaximumWidth(260);
    m_results->setStyleSheet(QStringLiteral("#ludoResultsPanel { background: rgba(21,12,36,230); border-radius: 16px; }"));
    m_results->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(m_results, 0, 0, Qt::AlignCenter);
    m_paused = plainLabel(LudoTexts::paused, stack,
                          QStringLiteral("color: white; background: rgba(0,0,0,170); border-radius: 12px; padding: 8px 14px;"));
    m_paused->setObjectName(QStringLiteral("ludoPausedBadge"));
    grid->addWidget(m_paused, 0, 0, Qt::AlignCenter);
    body->addWidget(stack, 0);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(m_tiles[3]);
    bottom->addStretch(1);
    bottom->addWidget(m_tiles[2]);
    body->addLayout(bottom);
    body->addStretch(1);
    m_status = plainLabel({}, m_body, QStringLiteral("color: white; font-size: 13px;"));
    m_status->setObjectName(QStringLiteral("ludoStatusLine"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFixedHeight(24);
    body->addWidget(m_status);
    column->addWidget(m_body, 1);

    // The one dice, moved into the slot of the seat in turn.
    m_dice = new LudoDice(m_body, &m_services.scheduler);
    m_dice->hide();
    m_dice->setOnTap([this] {
        if (m_client && !m_gone && canRoll())
            m_client->sendRoll();
    });

    // The reconnect veil over the whole screen.
    m_veil = new QWidget(this);
    m_veil->setObjectName(QStringLiteral("ludoReconnectVeil"));
    m_veil->setAttribute(Qt::WA_StyledBackground);
    m_veil->setStyleSheet(QStringLiteral("#ludoReconnectVeil { background: rgba(0,0,0,184); }"));
    auto* veil = new QVBoxLayout(m_veil);
    veil->addStretch(1);
    auto* lost = plainLabel(LudoTexts::disconnected, m_veil, QStringLiteral("color: white; font-size: 15px;"));
    lost->setAlignment(Qt::AlignCenter);
    veil->addWidget(lost);
    auto* again = new QPushButton(LudoTexts::reconnect, m_veil);
    veil->addWidget(again, 0, Qt::AlignCenter);
    veil->addStretch(1);
    connect(again, &QPushButton::clicked, this, [this] {
        if (m_client && !m_gone)
            m_client->reconnect();
    });
    m_veil->hide();

    connect(m_client, &GameClient::changed, this, &LudoGamePage::onStateChanged);
    connect(m_client, &GameClient::event, this, &LudoGamePage::onMessage);
    armRefresh();
    // Gives each seat of the still empty game an entry in displayed before anything is drawn.
    syncPieces();
    onStateChanged();
}

LudoGamePage::~LudoGamePage()
{
    // Set before the rest of the teardown, so a callback set off by closing the sheet finds the
    // page gone and does nothing.
    m_gone = true;
    if (m_client)
        disconnect(m_client, nullptr, this, nullptr);
    if (m_presence)
        m_presence->closeSheet();
}

bool LudoGamePage::isMine(const QString& uid) const
{
    // An empty uid is nobody's, even if the client's own uid were empty too.
    return m_client && m_client->myUid() && *m_client->myUid() == uid && !uid.isEmpty();
}

std::optional<int> LudoGamePage::mySeat() const
{
    if (!m_client || !m_client->myUid())
        return std::nullopt;
    return m_game.seatOf(*m_client->myUid());
}

// Brings the player's own colour to the bottom left corner. Corners are (colour + turns) % 4, so 3
// - colour always gives corner 3: colour 1 needs 2 turns, colour 3 none. A spectator, or a seat
// without a valid colour, sees the board unturned.
int LudoGamePage::quarterTurns() const
{
    const auto seat = mySeat();
    if (!seat)
        return 0;
    const auto colour = m_game.seats[*seat].colour;
    return colour ? 3 - *colour : 0;
}

// Besides turn and phase, this waits for the move animation, since until then the pawns on screen
// lag behind the snapshot. canMove follows the same rule, and the phase lets at most one of the
// two be true.
bool LudoGamePage::canRoll() const
{
    return m_client && m_game.turn && isMine(m_game.turn->uid) && m_game.turn->phase == QLatin1String("roll") &&
           !m_client->isPaused() && !m_state.animating;
}

bool LudoGamePage::canMove() const
{
    return m_client && m_game.turn && isMine(m_game.turn->uid) && m_game.turn->phase == QLatin1String("move") &&
           !m_client->isPaused() && !m_state.animating;
}

QString LudoGamePage::statusLine() const
{
    if (m_game.status != QLatin1String("playing"))
        return {};
    if (canRoll())
        return LudoTexts::yourRoll;
    if (canMove())
        return LudoTexts::pickPawn;
    if (!mySeat())
        return LudoTexts::watching;
    // A seated player waiting for others gets an empty line; the ring on the tile in turn shows
    // whose move it is.
    return {};
}

// The part of the turn still left, for the rings: 5000 ms of 20000 gives 0.25. A duration below 1
// ms returns early, which also rules out dividing by zero.
double LudoGamePage::turnFraction() const
{
    if (!m_game.turn || m_game.turn->durationMs < 1 || !m_client)
        return 0.0;
    const double duration = double(m_game.turn->durationMs);
    double f = 0.0;
    if (m_client->isPaused())
        f = m_client->pausedRemainingMs() / duration;
    else if (m_state.turnDeadline)
        f = double(*m_state.turnDeadline - m_services.scheduler.nowMs()) / duration;
    return std::clamp(f, 0.0, 1.0);
}

std::optional<int> LudoGamePage::countdown() const
{
    if (!m_client)
        return std::nullopt;
    const auto at = m_client->autoStartAt();
    if (!at)
        return std::nullopt;
    const double left = double(*at - m_services.scheduler.nowMs()) / 1000.0;
    // Rounded up, so 2.3 seconds left reads 3 and 0 appears only at the start time or after it.
    // More than 10 seconds is shown as 10.
    return int(std::clamp(std::ceil(left), 0.0, 10.0));
}

void LudoGamePage::showNotice(const QString& text)
{
    // The text is stored as well as shown, because each rebuild writes the label again from
    // m_state.notice.
    m_state.notice = text;
    m_notice->setText(text);
    m_noticeTimer = m_services.scheduler.after(std::chrono::milliseconds(kNoticeMs), [this] {
        m_state.notice.reset();
        m_notice->clear();
    });
}

// Sorts the client's messages into a notice, an exit or a ludo event. A match that ends for a
// reason other than the host closing it does not leave the page; its results appear when a
// snapshot brings the status "ended".
void LudoGamePage::onMessage(const GameEvent& event)
{
    if (m_gone || !m_client)
        return;
    const QString& type = event.type;
    if (type == QLatin1String("rejected")) {
        showNotice(ludoRejectText(event.data.value(QLatin1String("reason"))));
    } else if (type == QLatin1String("kicked") || type == QLatin1String("banned")) {
        leaveGamePage(LudoTexts::kickedOut);
    } else if (type == QLatin1String("matchEnd")) {
        if (event.data.value(QLatin1String("reason")).toString() == QLatin1String("host_ended"))
            leaveGamePage(LudoTexts::hostEnded);
    } else if (type == QLatin1String("event")) {
        onLudoEvent(event.data);
    }
}

// Events supply what a snapshot cannot show, namely how a change came about. They never touch
// m_game: a roll advances a counter, a move joins the queue, and the remaining kinds only raise a
// notice, some of them just for the player concerned.
void LudoGamePage::onLudoEvent(const QJsonObject& message)
{
    const QString kind = message.value(QLatin1String("kind")).toString();
    const QString uid = message.value(QLatin1String("uid")).toString();
    const QJsonObject data = message.value(QLatin1String("data")).toObject();
    const bool mine = isMine(uid);
    if (kind == QLatin1String("rolled")) {
        // The counter makes two equal rolls in a row differ in the dice's inputs.
        ++m_state.rollCounter;
        if (data.value(QLatin1String("forfeited")).toBool() == true && data.value(QLatin1String("forfeited")).isBool())
            showNotice(mine ? QStringLiteral("ثلاث ستّات متتالية — أُلغي دورك")
                            : QStringLiteral("ثلاث ستّات متتالية — أُلغي دور ") + m_client->nameOf(uid));
        rebuild();
    } else if (kind == QLatin1String("skipped")) {
        if (mine)
            showNotice(QStringLiteral("لا حركة ممكنة"));
    } else if (kind == QLatin1String("moved")) {
        // A move that cannot be read is dropped without harm to later ones; syncPieces puts the
        // pawn on its cell from the snapshot.
        if (const auto move = LudoMove::fromJson(data)) {
            m_state.queue.append(*move);
            playMoveQueue();
        }
    } else if (kind == QLatin1String("timeout")) {
        if (mine)
            showNotice(QStringLiteral("انتهى وقتك — لُعب عنك"));
    } else if (kind == QLatin1String("paused")) {
        showNotice(QStringLiteral("أوقف المشرف المباراة مؤقّتًا"));
    } else if (kind == QLatin1String("resumed")) {
        showNotice(QStringLiteral("استُؤنفت المباراة"));
    } else if (kind == QLatin1String("hostChanged")) {
        if (mine)
            showNotice(QStringLiteral("صرتَ مدير اللعبة"));
    }
}

void LudoGamePage::onStateChanged()
{
    if (m_gone || !m_client)
        return;
    const auto& raw = m_client->snapshot().snapshot();
    // Without a snapshot the game falls back to an empty state, and rebuild shows the connecting
    // text in place of the body.
    m_game = raw ? LudoGameState::fromJson(*raw) : LudoGameState{};
    QString key;
    if (m_game.turn)
        key = QString::number(m_game.turn->seat) + QLatin1Char('|') + m_game.turn->phase + QLatin1Char('|') +
              (m_game.turn->endsAt ? QString::number(*m_game.turn->endsAt) : QString());
    // The key names one phase of one turn by seat, phase and end time. Only a new key restarts the
    // deadline, so further snapshots within the same turn do not refill the ring. The deadline is
    // the local time of arrival plus the duration, so the ring does not depend on the local clock
    // agreeing with endsAt.
    if (key != m_state.turnKey) {
        m_state.turnKey = key;
        if (m_game.turn)
            m_state.turnDeadline = m_services.scheduler.nowMs() + m_game.turn->durationMs;
        else
            m_state.turnDeadline.reset();
    }
    // While moves are playing or waiting, displayed must keep the old positions, or pawns would
    // jump to the end before their steps are shown. finishQueue does the sync then.
    if (!m_state.animating && m_state.queue.isEmpty())
        syncPieces();
    rebuild();
    rebuildPresence();
}

// Makes the board show the last snapshot exactly. Clearing first drops entries for seats that are
// no longer there.
void LudoGamePage::syncPieces()
{
    m_state.displayed.clear();
    for (int i = 0; i < m_game.seats.size(); ++i)
        m_state.displayed.insert(i, m_game.seats[i].pieces);
}

// Brings the widgets in line with m_game, m_state and the client. It can be called as often as
// needed, and the other methods call it after changing state instead of touching the board or
// tiles themselves.
void LudoGamePage::rebuild()
{
    if (m_gone || !m_client)
        return;
    ++m_rebuilds;
    const bool hasSnapshot = m_client->snapshot().snapshot().has_value();
    m_connecting->setVisible(!hasSnapshot);
    m_body->setVisible(hasSnapshot);
    const bool playing = m_game.status == QLatin1String("playing");
    const bool lobby = m_game.status == QLatin1String("lobby");
    const bool manager = m_client->isManager();
    const bool paused = m_client->isPaused();
    m_pause->setVisible(manager && playing);
    m_pauseGap->setVisible(!(manager && playing));
    m_pause->setText(paused ? LudoTexts::resume : LudoTexts::pause);
    m_pause->setToolTip(m_pause->text());
    const GameConnection c = m_client->connection();
    m_veil->setVisible(c == GameConnection::closed || c == GameConnection::error);
    if (m_veil->isVisible()) {
        m_veil->setGeometry(rect());
        m_veil->raise();
    }

    // Board.
    const auto seat = mySeat();
    const int turns = quarterTurns();
    LudoBoardInputs in;
    in.quarterTurns = turns;
    for (int i = 0; i < m_game.seats.size(); ++i) {
        const auto colour = m_game.seats[i].colour;
        if (!colour)
            continue;
        // A colour counts as in use even in the lobby, where no pawns are drawn yet.
        in.coloursInUse.insert(*colour);
        if (lobby)
            continue;
        // Taken from displayed and not from the seat, so a pawn under way is drawn at its current
        // step.
        const QList<int> pieces = m_state.displayed.value(i, QList<int>{-1, -1, -1, -1});
        for (int p = 0; p < 4 && p < pieces.size(); ++p)
            in.pieces.append(LudoPiece{i, *colour, p, pieces[p]});
    }
    in.mySeat = seat;
    // Legal pieces are passed on only when the player may move now, so no pawn is offered during
    // an animation, a pause or another player's turn.
    if (canMove())
        for (int p : m_game.turn->legal)
            in.myLegal.insert(p);
    in.turnColour = m_game.turnColour();
    m_board->setInputs(in);

    // Seat tiles by corner.
    LudoSeatTile::Data corners[4];
    for (int i = 0; i < m_game.seats.size(); ++i) {
        const LudoSeat& s = m_game.seats[i];
        if (!s.colour)
            continue;
        // Turns the seats along with the board. For a player of colour 1, turns is 2: the own seat
        // lands on corner 3 and colour 2 on corner (2 + 2) % 4 = 0, the top left.
        const int corner = (*s.colour + turns) % 4;
        LudoSeatTile::Data d;
        d.seat = i;
        d.colour = QColor::fromRgba(ludoColors[size_t(*s.colour)]);
        d.occupied = s.uid.has_value();
        d.canSit = lobby && m_client->isConfigured();
        d.name = s.uid ? m_client->nameOf(*s.uid) : QString();
        d.avatarFallback = LudoSeatAvatar::fallbackFor(d.name, s.isBot);
        // One line has to serve three purposes, so the order matters: a final rank comes before
        // absence, and absence before the count of pawns at home. In the lobby a seat with neither
        // shows nothing.
        if (s.rank >= 1)
            d.below = ludoMedal(s.rank);
        else if (s.autoPlay)
            d.below = LudoTexts::absent;
        else if (!lobby)
            d.below = LudoSeatTile::homeDots(s.home);
        d.inTurn = playing && m_game.turn && m_game.turn->seat == i;
        // Corners 1 and 2 are the right-hand ones.
        d.mirrored = corner == 1 || corner == 2;
        corners[corner] = d;
    }
    LudoSeatTile* diceTile = nullptr;
    for (int corner = 0; corner < 4; ++corner) {
        m_tiles[corner]->setData(corners[corner]);
        if (corners[corner].inTurn)
            diceTile = m_tiles[corner];
    }
    // diceTile is set only for a tile in turn, so m_game.turn is known to hold a value in this
    // branch. A seat in turn without a valid colour has no tile, and the dice stays hidden.
    if (diceTile) {
        if (m_dice->parentWidget() != diceTile->diceSlot()) {
            // Changing the parent hides a widget in Qt, so the show below is needed even if the
            // dice was visible before. The parent is left alone while the turn stays on the same
            // tile.
            m_dice->setParent(diceTile->diceSlot());
            m_dice->move(0, 0);
        }
        const bool mineInTurn = seat && m_game.turn && *seat == m_game.turn->seat;
        m_dice->setInputs(m_game.turn->dice, m_state.rollCounter, canRoll() && mineInTurn);
        m_dice->show();
    } else {
        m_dice->hide();
    }
    updateRings();

    // Panels.
    m_lobby->setVisible(lobby && hasSnapshot);
    if (lobby)
        rebuildLobby();
    // The results wait until the last move has been played; finishQueue calls rebuild again, and
    // then they appear.
    const bool ended = m_game.status == QLatin1String("ended") && !m_state.animating;
    m_results->setVisible(ended);
    if (ended)
        rebuildResults();
    m_paused->setVisible(playing && paused);
    m_status->setText(statusLine());
    m_notice->setText(m_state.notice.value_or(QString()));
}

void LudoGamePage::updateRings()
{
    const double f = turnFraction();
    // A tile not in turn gets no value at all, which differs from 0, the ring of a turn that has
    // run out.
    for (LudoSeatTile* t : m_tiles)
        t->avatar()->setRing(t->data().inTurn ? std::optional<double>(f) : std::nullopt);
}

void LudoGamePage::updateCountdown()
{
    // The label exists only while the lobby shows its waiting form, yet the refresh tick calls
    // this at other times too.
    if (!m_countdown)
        return;
    const auto n = countdown();
    m_countdown->setVisible(n.has_value());
    if (n)
        m_countdown->setText(QStringLiteral("تبدأ خلال ") + QString::number(*n));
}

void LudoGamePage::armRefresh()
{
    m_refresh = m_services.scheduler.after(std::chrono::milliseconds(kRefreshMs), [this] { refreshTick(); });
}

// The timer fires once and is armed again at the end of each tick. A tick that finds the page gone
// does not rearm, which ends the chain.
void LudoGamePage::refreshTick()
{
    if (m_gone)
        return;
    // Only what moves with the clock: the turn rings and the lobby countdown.
    updateRings();
    updateCountdown();
    armRefresh();
}

// Compares all that the lobby panel depends on with the last build, and stores the new key when it
// differs, so a second call in a row returns false. The countdown enters only as present or
// absent; its seconds change too often and are written by updateCountdown. Anything new the panel
// shows must join the key, or it will not refresh.
bool LudoGamePage::lobbyContentChanged()
{
    const bool manager = m_client->isManager();
    const QString key = QStringList{QString::number(m_client->isConfigured()), QString::number(manager),
                                    QString::number(m_state.editing), QString::number(m_client->seatCount()),
                                    m_game.policy, QString::number(mySeat().has_value()),
                                    QString::number(m_client->autoStartAt().has_value()),
                                    QString::number(m_state.draftSeats), m_state.draftPolicy,
                                    QString::number(std::any_of(m_game.seats.begin(), m_game.seats.end(),
                                                                [](const LudoSeat& s) { return s.uid.has_value(); }))}
                            .join(QLatin1Char('/'));
    if (key == m_lobbyKey)
        return false;
    m_lobbyKey = key;
    return true;
}

// Shows one of three forms: the waiting form once the game is configured, the setup form for a
// manager, or a line asking others to wait. Unchanged content keeps its widgets, so a button is
// not replaced between press and release.
void LudoGamePage::rebuildLobby()
{
    if (!lobbyContentChanged()) {
        updateCountdown();
        return;
    }
    clearPanel(m_lobby);
    // clearPanel has just scheduled the old label for deletion, so the pointer must not be used
    // again. Only the waiting form sets a new one.
    m_countdown = nullptr;
    auto* col = new QVBoxLayout(m_lobby);
    col->setContentsMargins(14, 12, 14, 12);
    const bool manager = m_client->isManager();
    const QString bold = QStringLiteral("color: white; font-weight: bold; font-size: 15px;");
    const QString soft = QStringLiteral("color: #DDD; font-size: 12px;");
    // The manager check also covers someone who loses that role while editing: they see the
    // waiting form even though the editing flag is still set.
    if (m_client->isConfigured() && (!m_state.editing || !manager)) {
        auto* title = plainLabel(mySeat() ? QStringLiteral("بانتظار البدء") : QStringLiteral("اختر مقعدك"), m_lobby, bold);
        title->setObjectName(QStringLiteral("lobbyTitle"));
        col->addWidget(title, 0, Qt::AlignHCenter);
        auto* line = plainLabel(QString::number(m_client->seatCount()) + QStringLiteral(" لاعبين · ") +
                                    (m_game.policy == QLatin1String("ranking") ? QStringLiteral("ترتيب المراكز")
                                                                               : QStringLiteral("أوّل فائز")) +
                                    QStringLiteral("\nالمقاعد الفارغة يملؤها بوت"),
                                m_lobby, soft);
        line->setObjectName(QStringLiteral("lobbyLine"));
        line->setAlignment(Qt::AlignCenter);
        col->addWidget(line);
        m_countdown = plainLabel({}, m_lobby, QStringLiteral("color: #F7DE8B; font-weight: bold;"));
        m_countdown->setObjectName(QStringLiteral("lobbyCountdown"));
        col->addWidget(m_countdown, 0, Qt::AlignHCenter);
        updateCountdown();
        if (manager) {
            auto* start = new QPushButton(QStringLiteral("ابدأ اللعب"), m_lobby);
            // Bots fill empty seats, but at least one seat must be taken before a start is
            // offered.
            start->setEnabled(std::any_of(m_game.seats.begin(), m_game.seats.end(),
                                          [](const LudoSeat& s) { return s.uid.has_value(); }));
            connect(start, &QPushButton::clicked, this, [this] {
                if (m_client && !m_gone)
                    m_client->sendStart();
            });
            auto* change = new QPushButton(QStringLiteral("تغيير الإعداد"), m_lobby);
            connect(change, &QPushButton::clicked, this, [this] {
                // The draft starts from the settings in force, held to what the chips offer: 2 to
                // 4 seats, and "first" for any policy other than "ranking".
                m_state.draftSeats = std::clamp(m_client ? m_client->seatCount() : 4, 2, 4);
                m_state.draftPolicy = m_game.policy == QLatin1String("ranking") ? m_game.policy : QStringLiteral("first");
                m_state.editing = true;
                rebuild();
            });
            col->addWidget(start);
            col->addWidget(change);
        }
    } else if (manager) {
        col->addWidget(plainLabel(QStringLiteral("عدد اللاعبين"), m_lobby, bold));
        auto* seats = new QHBoxLayout();
        for (int n : {2, 3, 4}) {
            auto* chip = new QPushButton(QString::number(n), m_lobby);
            chip->setCheckable(true);
            chip->setChecked(m_state.draftSeats == n);
            // A chip changes only the local draft; the client hears of it when the manager
            // confirms.
            connect(chip, &QPushButton::clicked, this, [this, n] {
                m_state.draftSeats = n;
                rebuild();
            });
            seats->addWidget(chip);
        }
        col->addLayout(seats);
        col->addWidget(plainLabel(QStringLiteral("نهاية اللعبة"), m_lobby, bold));
        auto* policies = new QHBoxLayout();
        for (const auto& [label, value] : {std::pair{QStringLiteral("أوّل فائز"), QStringLiteral("first")},
                                           std::pair{QStringLiteral("ترتيب المراكز"), QStringLiteral("ranking")}}) {
            auto* chip = new QPushButton(label, m_lobby);
            chip->setCheckable(true);
            chip->setChecked(m_state.draftPolicy == value);
            connect(chip, &QPushButton::clicked, this, [this, value] {
                m_state.draftPolicy = value;
                rebuild();
            });
            policies->addWidget(chip);
        }
        col->addLayout(policies);
        auto* confirm = new QPushButton(QStringLiteral("تأكيد"), m_lobby);
        connect(confirm, &QPushButton::clicked, this, [this] {
            // Lowered before the send, so a rebuild set off by that call no longer counts as
            // editing. For a game not yet configured the setup form stays until the client reports
            // it configured.
            m_state.editing = false;
            if (m_client && !m_gone)
                m_client->sendConfigure(m_state.draftSeats, m_state.draftPolicy);
            rebuild();
        });
        col->addWidget(confirm);
    } else {
        col->addWidget(plainLabel(QStringLiteral("بانتظار إعداد المشرف…"), m_lobby, bold));
    }
    showNewChildren(m_lobby);
}

void LudoGamePage::rebuildResults()
{
    // The ranking and the manager role decide the rows and the button, so the panel stays as it is
    // while both are the same.
    const QString key = m_game.ranking.join(QLatin1Char('/')) + QLatin1Char('#') +
                        QString::number(m_client->isManager());
    if (key == m_resultsKey && m_results->layout())
        return;
    m_resultsKey = key;
    clearPanel(m_results);
    auto* col = new QVBoxLayout(m_results);
    col->setContentsMargins(14, 12, 14, 12);
    col->addWidget(plainLabel(QStringLiteral("🏆 انتهت المباراة"), m_results,
                              QStringLiteral("color: white; font-weight: bold; font-size: 16px;")),
                   0, Qt::AlignHCenter);
    for (int i = 0; i < m_game.ranking.size(); ++i) {
        // The ranking is in finishing order and medals count from 1, hence i + 1.
        auto* row = plainLabel(ludoMedal(i + 1) + QStringLiteral("  ") + m_client->nameOf(m_game.ranking[i]), m_results);
        row->setObjectName(QStringLiteral("resultRow"));
        col->addWidget(row);
    }
    if (m_client->isManager()) {
        auto* again = new QPushButton(QStringLiteral("لعبة جديدة"), m_results);
        connect(again, &QPushButton::clicked, this, [this] {
            if (m_client && !m_gone)
                m_client->sendConfigure(std::clamp(m_client->seatCount(), 2, 4), m_game.policy);
        });
        col->addWidget(again);
    } else {
        col->addWidget(plainLabel(QStringLiteral("بانتظار المشرف للعبة جديدة"), m_results));
    }
    showNewChildren(m_results);
}

void LudoGamePage::openPresenceSheet()
{
    // m_presence also serves as the mark that the sheet is open, so a second tap does not stack
    // another one.
    if (m_gone || m_presence)
        return;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("ludoPresenceSheet"));
    m_presence = core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::bottom);
    rebuildPresence();
}

// Fills the open sheet from the current seats and spectators. onStateChanged calls it on each
// change, so people who come or go while the sheet is open are reflected; with no sheet it returns
// at once.
void LudoGamePage::rebuildPresence()
{
    if (!m_presence || !m_client)
        return;
    QWidget* content = m_presence->content();
    clearPanel(content);
    auto* col = new QVBoxLayout(content);
    col->addWidget(plainLabel(QStringLiteral("المتواجدون في اللعبة"), content, QStringLiteral("font-weight: bold;")));
    const bool manager = m_client->isManager();
    int rows = 0;
    auto addRow = [&](const QString& uid, const QString& role) {
        auto* row = new QHBoxLayout();
        auto* name = plainLabel(m_client->nameOf(uid) + QStringLiteral(" · ") + role, content, {});
        name->setObjectName(QStringLiteral("presenceRow"));
        row->addWidget(name, 1);
        // The manager gets no kick button on their own row.
        if (manager && !isMine(uid)) {
            auto* kick = new QPushButton(QStringLiteral("طرد من اللعبة"), content);
            // Copied, because uid refers into the seat list or the client's spectators, and the
            // next state can replace those before the button or the dialog is answered.
            const QString target = uid;
            const QString shown = m_client->nameOf(uid);
            connect(kick, &QPushButton::clicked, this, [this, target, shown] {
                ludoKickDialog(this, shown, [this, target] {
                    if (m_client && !m_gone)
                        m_client->sendKick(target);
                });
            });
            row->addWidget(kick);
        }
        col->addLayout(row);
        ++rows;
    };
    for (const LudoSeat& s : m_game.seats)
        if (s.uid && !s.isBot)
            addRow(*s.uid, QStringLiteral("لاعب"));
    for (const QString& uid : m_client->spectators())
        addRow(uid, QStringLiteral("مشاهد"));
    if (rows == 0)
        col->addWidget(plainLabel(QStringLiteral("لا أحد"), content, {}));
    if (manager) {
        auto* close = new QPushButton(QStringLiteral("إغلاق اللعبة"), content);
        connect(close, &QPushButton::clicked, this, [this] {
            ludoCloseGameDialog(this, [this] {
                // The presence sheet is closed first, since ending the game can make the page
                // leave.
                if (m_presence)
                    m_presence->closeSheet();
                if (m_client && !m_gone)
                    m_client->sendEnd();
            });
        });
        col->addWidget(close);
    }
    showNewChildren(content);
}

void LudoGamePage::openLeaveDialog()
{
    if (m_gone)
        return;
    // The text about a bot taking over fits only a seated player in a running match; in the lobby,
    // after the end or as a spectator the short text is used.
    const bool seated = m_game.status == QLatin1String("playing") && mySeat().has_value();
    ludoLeaveDialog(this, seated, [this] { leaveGamePage(std::nullopt); });
}

// Leaves the screen but not the game: unlike leaveGamePage it neither ends the session nor lets go
// of the client. The page marks itself gone only when it is the router's top page and about to be
// popped; otherwise it stays in use.
void LudoGamePage::minimize()
{
    if (m_gone)
        return;
    if (m_services.router && m_services.router->topPage() == this) {
        m_gone = true;
        m_services.session.minimize();
        QPointer<core::Router> router(m_services.router);
        // Later, so nothing of the page runs after it is popped.
        QTimer::singleShot(0, router, [router] {
            if (router)
                router->pop();
        });
    } else {
        m_services.session.minimize();
    }
}

void LudoGamePage::keyPressEvent(QKeyEvent* event)
{
    // Both keys minimize and do not leave, so a stray press never gives up the seat.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        minimize();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LudoGamePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
}

void LudoGamePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(0xFF150C24));
}

// A move that arrives during an animation stays in the queue, where nextMove picks it up later.
// The rebuild after raising the flag takes away the dice tap and the legal pieces before the first
// step.
void LudoGamePage::playMoveQueue()
{
    if (m_state.animating)
        return;
    m_state.animating = true;
    rebuild();
    nextMove();
}

// Starts the next playable move and returns; its timers lead back here through afterCapture. Moves
// for an unknown seat or piece are passed over in the loop, so they cannot stall the queue. An
// empty queue ends the animation.
void LudoGamePage::nextMove()
{
    while (!m_gone && !m_state.queue.isEmpty()) {
        const LudoMove move = m_state.queue.takeFirst();
        if (!m_state.displayed.contains(move.seat) || move.piece < 0 || move.piece > 3) {
            qCInfo(lcLudo) << "[ludo] move of an unknown seat or piece skipped";
            continue;
        }
        m_current = move;
        m_steps = move.steps();
        nextStep();
        return;
    }
    finishQueue();
}

// Shows one progress value per call and schedules itself again. A move from 3 to 6 with a capture
// shows 4, 5 and 6, each followed by kStepMs, then sends the captured pawns to the yard, waits
// kCaptureMs and goes on to afterCapture. Without a capture it goes there directly.
void LudoGamePage::nextStep()
{
    if (m_gone || !m_current)
        return;
    if (!m_steps.isEmpty()) {
        QList<int>& pieces = m_state.displayed[m_current->seat];
        // Fills a short list up with yard positions, so the index below is valid for pieces 0 to
        // 3, the range nextMove has checked.
        while (pieces.size() < 4)
            pieces.append(-1);
        pieces[m_current->piece] = std::clamp(m_steps.takeFirst(), -1, kLudoFinished);
        rebuild();
        m_wait = m_services.scheduler.after(std::chrono::milliseconds(kStepMs), [this] { nextStep(); });
        return;
    }
    if (!m_current->captured.isEmpty()) {
        ludoCapturePieces(m_current->captured);
        rebuild();
        showNotice(LudoTexts::captured);
        m_wait = m_services.scheduler.after(std::chrono::milliseconds(kCaptureMs), [this] { afterCapture(); });
        return;
    }
    afterCapture();
}

// Closes a move whether or not it captured anything. The notice about reaching home comes last, so
// it replaces the capture notice if a move did both.
void LudoGamePage::afterCapture()
{
    if (m_gone || !m_current)
        return;
    if (m_current->reachedHome)
        showNotice(LudoTexts::reachedHome);
    m_current.reset();
    nextMove();
}

// The flag falls before the rebuild, so rolling, moving and the results become possible in that
// same pass. syncPieces first sets the pawns to the latest snapshot, which also corrects any that
// skipped or unreadable moves left behind.
void LudoGamePage::finishQueue()
{
    m_state.animating = false;
    m_wait.reset();
    if (m_gone)
        return;
    syncPieces();
    rebuild();
}

void LudoGamePage::ludoCapturePieces(const QList<QPair<int, int>>& captured)
{
    for (const auto& [seat, piece] : captured) {
        // The contains check matters because the access below would otherwise add an entry for an
        // unknown seat.
        if (!m_state.displayed.contains(seat) || piece < 0 || piece > 3)
            continue;
        QList<int>& pieces = m_state.displayed[seat];
        if (piece < pieces.size())
            pieces[piece] = -1;
    }
}

// Leaves for good, by the player's choice or because the server ended it. The timers, the signals
// and the client pointer are let go before the session ends, so whatever end sets off cannot reach
// a half closed page. m_gone makes a second call do nothing, so the message appears once.
void LudoGamePage::leaveGamePage(const std::optional<QString>& message)
{
    if (m_gone)
        return;
    // Once: nothing of the client reaches the page from here on.
    m_gone = true;
    m_wait.reset();
    m_noticeTimer.reset();
    m_refresh.reset();
    if (m_client)
        disconnect(m_client, nullptr, this, nullptr);
    m_client = nullptr;
    m_services.session.end();
    if (message && m_services.snack)
        m_services.snack(*message, kSnackMs);
    closePage();
}

// Runs from the event loop, because the caller may still be inside a button's click or a client
// signal. The page is popped if it is on top at that moment; if another page covers it or there is
// no router, it deletes itself, leaving the other page alone.
void LudoGamePage::closePage()
{
    QPointer<core::Router> router(m_services.router);
    QPointer<LudoGamePage> self(this);
    QTimer::singleShot(0, this, [router, self] {
        if (!self)
            return;
        if (router && router->topPage() == self)
            router->pop();
        else
            self->deleteLater();
    });
}

}  // namespace kv::games
