/*
 * Keeps a match's widgets in step with a GameClient. Each change of the client reaches
 * onStateChanged, which parses the snapshot into m_state and has rebuild recreate the player rows
 * and buttons from it; each event reaches onMessage, which starts short-lived overlays, notices or
 * the closing of the page. Clicks on the board and the game buttons only send requests through
 * m_client, and the match shown changes when the client reports back. m_strike and m_scoreDrop are
 * shared between both paths: while one is alive, the turn badge waits, and a result that arrives
 * then is delayed. Once m_closing is set, both entry points ignore whatever still comes in.
 * Callbacks handed to the scheduler hold a QPointer to the page, because they may fire after it is
 * destroyed.
 */
#include "games/war_drums/WarDrumsGamePage.h"

#include "core/ui/OverlaySheet.h"
#include "core/ui/RoomNoticeBanner.h"
#include "core/ui/Spinner.h"
#include "games/GameClient.h"
#include "games/war_drums/HitBurst.h"
#include "games/war_drums/ScoreDropLabel.h"
#include "games/war_drums/WarDrumsBoard.h"
#include "games/war_drums/WarDrumsCentreView.h"
#include "games/war_drums/WarDrumsTeamPanel.h"
#include "games/war_drums/WarDrumsTexts.h"
#include "games/war_drums/WarDrumsTurnBadge.h"
#include "games/war_drums/WarDrumsTurnBar.h"
#include "games/war_drums/WeaponStrike.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::games {

namespace {
constexpr QRgb kBackground = 0xFF12151C;
constexpr int kListWidth = 200;
// Fixed, so the board above keeps its height when rebuildControls changes which buttons the strip
// holds.
constexpr int kStripHeight = 34;

QString u8(const char* s) { return QString::fromUtf8(s); }

// Forces plain text because labels show player names: with QLabel's default of detecting the
// format, a name containing markup would be rendered as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

constexpr int kCornerButtonHeight = 22;
// With the corner row's margin of 4 this reaches 68 pixels in from the edge, inside the 74 pixel
// side padding the header has on a wide page.
constexpr int kCornerButtonWidth = 64;
constexpr int kCornerSpacing = 2;

// Empties a row before it is filled again. It handles widgets and stretches only: a nested layout
// would be deleted while its widgets stayed behind, so nested content has to be wrapped in a
// widget, as the corner's end column is.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deferred deletion matters twice: a rebuild reached from a button's own click does not
        // destroy that button under its handler, and rebuildPlayers can still read the old turn
        // bar after its row was cleared.
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}
}  // namespace

WarDrumsGamePage::WarDrumsGamePage(GameClient& client, core::Scheduler& scheduler, core::RoomNoticeCenter& notices,
                                   WarDrumsPageHost host, QWidget* parent)
    : QWidget(parent), m_client(client), m_scheduler(scheduler), m_host(std::move(host))
{
    setObjectName(QStringLiteral("warDrumsGamePage"));
    // Must exist before build, which places it beneath the centre view. It has no parent here and
    // gets one when it is added to that layout.
    m_banner = new core::RoomNoticeBanner(notices);
    build();
    connect(&m_client, &GameClient::changed, this, &WarDrumsGamePage::onStateChanged);
    connect(&m_client, &GameClient::event, this, &WarDrumsGamePage::onMessage);
    // The client may already hold a snapshot or a failed connection, so the page reads the present
    // state once instead of waiting for the next change. This needs the widgets from build.
    onStateChanged();
}

WarDrumsGamePage::~WarDrumsGamePage() = default;

// Creates the fixed skeleton once. The placeholder and m_main share the root layout and
// onStateChanged shows one of them at a time. The corner buttons, veil, result and removal notice
// are direct children outside any layout, so they can lie over the match, and their geometry has
// to be set by hand in resizeEvent and layoutCorner.
void WarDrumsGamePage::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    m_placeholder = new QWidget(this);
    auto* ph = new QVBoxLayout(m_placeholder);
    ph->addStretch();
    m_placeholderSpinner = new core::Spinner(36, m_placeholder);
    ph->addWidget(m_placeholderSpinner, 0, Qt::AlignCenter);
    m_placeholderError = plainLabel(QStringLiteral("⚠️"), m_placeholder);
    ph->addWidget(m_placeholderError);
    m_placeholderText = plainLabel({}, m_placeholder);
    m_placeholderText->setObjectName(QStringLiteral("connectionText"));
    ph->addWidget(m_placeholderText);
    m_reconnect = new QPushButton(u8(wd_texts::reconnect), m_placeholder);
    connect(m_reconnect, &QPushButton::clicked, this, [this] { m_client.reconnect(); });
    ph->addWidget(m_reconnect, 0, Qt::AlignCenter);
    ph->addStretch();
    root->addWidget(m_placeholder);

    m_main = new QWidget(this);
    auto* col = new QVBoxLayout(m_main);
    col->setContentsMargins(6, 6, 6, 6);
    col->setSpacing(6);
    m_header = new QWidget(m_main);
    m_headerRow = new QHBoxLayout(m_header);
    // Starting values only; layoutHeader replaces the side margins according to the page width.
    m_headerRow->setContentsMargins(74, 0, 74, 0);
    m_red = new WarDrumsTeamPanel(QStringLiteral("red"), m_header);
    m_blue = new WarDrumsTeamPanel(QStringLiteral("blue"), m_header);
    m_headerRow->addWidget(m_red);
    m_headerRow->addWidget(plainLabel(QStringLiteral("⚔️"), m_header));
    m_headerRow->addWidget(m_blue);
    col->addWidget(m_header);
    m_turnLine = plainLabel({}, m_main);
    m_turnLine->setObjectName(QStringLiteral("turnLine"));
    col->addWidget(m_turnLine);

    auto* body = new QHBoxLayout();
    // Takes the pointer by reference so that one call both sets m_redList or m_blueList and
    // returns the box to place. The box, as the layout's parent widget, later becomes the parent
    // of the rows.
    auto makeList = [this](QVBoxLayout*& list) {
        auto* box = new QWidget(m_main);
        box->setFixedWidth(kListWidth);
        list = new QVBoxLayout(box);
        list->setContentsMargins(4, 4, 4, 4);
        return box;
    };
    body->addWidget(makeList(m_redList));
    m_board = new WarDrumsBoard(m_main);
    m_board->setPickCallback([this](int cell, QPoint centre) { onPick(cell, centre); });
    auto* centre = new QWidget();
    auto* cv = new QVBoxLayout(centre);
    cv->setContentsMargins(0, 0, 0, 0);
    m_centre = new WarDrumsCentreView(centre);
    cv->addWidget(m_centre, 1);
    cv->addWidget(m_banner);
    m_board->setCentreView(centre);
    body->addWidget(m_board, 1);
    body->addWidget(makeList(m_blueList));
    col->addLayout(body, 1);

    auto* strip = new QWidget(m_main);
    strip->setFixedHeight(kStripHeight);
    m_controls = new QHBoxLayout(strip);
    m_controls->setContentsMargins(0, 0, 0, 0);
    col->addWidget(strip);
    root->addWidget(m_main);

    // Corner buttons sit over the header's ends.
    auto* corner = new QWidget(this);
    corner->setObjectName(QStringLiteral("cornerButtons"));
    m_corner = new QHBoxLayout(corner);
    m_corner->setContentsMargins(4, 4, 4, 4);

    m_pausedVeil = plainLabel(QStringLiteral("⏸️\n") + u8(wd_texts::pausedVeil), this);
    m_pausedVeil->setObjectName(QStringLiteral("pausedVeil"));
    m_pausedVeil->setStyleSheet(QStringLiteral("background: rgba(0,0,0,150); color: white; font-size: 20px;"));
    m_pausedVeil->hide();

    m_result = new QWidget(this);
    m_result->setObjectName(QStringLiteral("resultOverlay"));
    // The selector keeps the dark background on the overlay itself; without it the label and
    // buttons inside would inherit the rule and darken a second time.
    m_result->setStyleSheet(QStringLiteral("#resultOverlay { background: rgba(0,0,0,170); }"));
    auto* rv = new QVBoxLayout(m_result);
    rv->addStretch();
    m_resultLabel = plainLabel({}, m_result);
    m_resultLabel->setStyleSheet(QStringLiteral("color: white; font-size: 30px; font-weight: bold;"));
    rv->addWidget(m_resultLabel);
    m_resultButtons = new QHBoxLayout();
    rv->addLayout(m_resultButtons);
    rv->addStretch();
    m_result->hide();

    m_removal = plainLabel({}, this);
    m_removal->setObjectName(QStringLiteral("removalNotice"));
    m_removal->setStyleSheet(QStringLiteral("background: rgba(183,28,28,220); color: white; padding: 8px; border-radius: 10px;"));
    m_removal->hide();
}

void WarDrumsGamePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kBackground));
}

// Also called directly with a null event by rebuild and showRemoval to place everything again, so
// the body must not use its argument.
void WarDrumsGamePage::resizeEvent(QResizeEvent*)
{
    layoutHeader();
    layoutCorner();
    // The header's geometry is relative to m_main, which equals page coordinates because the root
    // layout has no margins and m_main starts at its origin. The veil begins below the header, so
    // the pause and leave buttons stay reachable during a pause.
    const int top = m_header->geometry().bottom() + 6;
    m_pausedVeil->setGeometry(0, top, width(), height() - top);
    m_result->setGeometry(rect());
    // The notice is sized to its text first, since centring depends on the resulting width.
    m_removal->adjustSize();
    m_removal->move((width() - m_removal->width()) / 2, top + 40);
    // Running effects always cover the whole page. The casts give the list one element type, and
    // an entry is null when that effect is not on show.
    for (QWidget* w : {static_cast<QWidget*>(m_strike.data()), static_cast<QWidget*>(m_hitBurst.data()),
                       static_cast<QWidget*>(m_scoreDrop.data()), static_cast<QWidget*>(m_badge.data())}) {
        if (w)
            w->setGeometry(rect());
    }
}

// Fits both team panels and the sign between them into the page width, giving up side padding
// first and panel width second.
void WarDrumsGamePage::layoutHeader()
{
    const int w = width();
    // The two branches meet at 624, where (624 - 476) / 2 is also 74. At 560 the padding is 42,
    // and from 485 downwards it stays at 4.
    const int padding = w >= 624 ? 74 : std::clamp((w - 476) / 2, 4, 74);
    const int space = w - 2 * padding - 41;
    // A 400 pixel page has padding 4 and space 400 - 8 - 41 = 351, so each panel gets 175. From a
    // space of 436 the panels stay at 218, and they never go below 120, even if the page is then
    // too narrow for both.
    const int panel = space < 436 ? std::clamp(space / 2, 120, 218) : 218;
    m_headerRow->setContentsMargins(padding, 0, padding, 0);
    m_red->setFixedSize(panel, 56);
    m_blue->setFixedSize(panel, 56);
}

// Null for anything but the two team names; panelPoint relies on that for its fallback.
WarDrumsTeamPanel* WarDrumsGamePage::panel(const QString& team) const
{
    return team == QLatin1String("red") ? m_red : team == QLatin1String("blue") ? m_blue : nullptr;
}

void WarDrumsGamePage::onStateChanged()
{
    if (m_closing)
        return;
    const auto& snapshot = m_client.snapshot().snapshot();
    m_placeholder->setVisible(!snapshot);
    m_main->setVisible(snapshot.has_value());
    // Without a snapshot the function returns before m_lastStatus is touched. A finished match
    // that comes back after a lost connection is therefore not seen as newly ended, and its result
    // is not announced again.
    if (!snapshot) {
        const GameConnection c = m_client.connection();
        // Only these two states offer the reconnect button; the others show the spinner, as the
        // connection is still under way.
        const bool down = c == GameConnection::closed || c == GameConnection::error;
        m_placeholderSpinner->setVisible(!down);
        m_placeholderError->setVisible(down);
        m_reconnect->setVisible(down);
        const char* text = c == GameConnection::connecting ? wd_texts::connecting
                           : c == GameConnection::open     ? wd_texts::waitingState
                           : c == GameConnection::closed   ? wd_texts::closed
                                                           : wd_texts::failed;
        m_placeholderText->setText(u8(text));
        findChild<QWidget*>(QStringLiteral("cornerButtons"))->hide();
        return;
    }
    findChild<QWidget*>(QStringLiteral("cornerButtons"))->show();
    m_state = WarDrumsGameState::fromJson(*snapshot);
    const QString status = m_state.status;
    // Runs on the change into "ended" only, not on later changes within it, so a result that has
    // already hidden itself does not reappear when, say, a player switches team.
    if (status == QLatin1String("ended") && m_lastStatus != QLatin1String("ended")) {
        m_resultVisible = true;
        m_resultDelay.reset();
        m_resultHide.reset();
        // The last hit may still be playing. The result then waits for a delay, chosen by whether
        // a weapon strike is among the effects, instead of covering them.
        const bool effectOnShow = m_strike || m_scoreDrop || m_hitBurst;
        if (!effectOnShow) {
            onResultReady();
        } else {
            m_resultReady = false;
            QPointer<WarDrumsGamePage> self(this);
            m_resultDelay = m_scheduler.after(m_strike ? kResultDelayStrike : kResultDelay, [self] {
                if (self)
                    self->onResultReady();
            });
        }
    } else if (status != QLatin1String("ended") && m_lastStatus == QLatin1String("ended")) {
        m_resultDelay.reset();
        m_resultHide.reset();
        m_resultReady = false;
    }
    m_lastStatus = status;
    // Forgetting the key lets the first turn of the next match show its badge even if its key
    // equals the last one seen. A badge still waiting belongs to a match that is no longer running
    // and is dropped.
    if (status != QLatin1String("playing")) {
        m_turnKey.clear();
        m_pendingBadge.reset();
    }
    rebuild();
}

// Starts the time the result stays up, either at once or after the delay for effects. Hiding only
// clears m_resultVisible; the match stays ended, and the manager finds the same choices in the
// control strip.
void WarDrumsGamePage::onResultReady()
{
    m_resultDelay.reset();
    m_resultReady = true;
    QPointer<WarDrumsGamePage> self(this);
    m_resultHide = m_scheduler.after(kResultShown, [self] {
        if (!self)
            return;
        self->m_resultVisible = false;
        self->rebuild();
    });
    rebuild();
}

// Brings every widget in line with m_state and the client. It is run for any change, however
// small, so it must give the same picture when called repeatedly with the same state.
void WarDrumsGamePage::rebuild()
{
    const bool playing = m_state.status == QLatin1String("playing");
    const QString turnTeam = m_state.turn ? m_state.turn->team : QString();
    m_red->setTeam(m_state.red, playing && turnTeam == QLatin1String("red"));
    m_blue->setTeam(m_state.blue, playing && turnTeam == QLatin1String("blue"));
    m_board->setBoard(m_client.board());
    // A paused match may still count as interactive here; it is the veil lying over the board that
    // keeps taps away from it.
    m_board->setInteractive(playing && m_client.isMyTurnByPlayerUid());
    // Restores the last revealed weapon on each rebuild during play, since m_lastEffect outlives
    // the event that set it. Outside play the centre is cleared.
    m_centre->setWeapon(playing && m_lastEffect ? m_lastEffect->weaponId : std::nullopt);

    if (!playing)
        m_turnLine->setText({});
    else if (m_client.isMyTurnByPlayerUid())
        m_turnLine->setText(u8(wd_texts::myTurn));
    else
        m_turnLine->setText(u8(wd_texts::turnOf) + m_client.nameOf(m_state.turn ? m_state.turn->playerUid : QString()));

    rebuildPlayers(m_redList, m_state.red);
    rebuildPlayers(m_blueList, m_state.blue);
    rebuildControls();
    m_pausedVeil->setVisible(playing && m_state.paused);
    if (m_pausedVeil->isVisible())
        m_pausedVeil->raise();

    const bool ended = m_state.status == QLatin1String("ended");
    if (ended) {
        QString text;
        // Tested before the winner, so a match stopped by the host shows that text even when a
        // winner is set.
        if (m_state.reason == QLatin1String("host_ended"))
            text = u8(wd_texts::hostEnded);
        else if (!m_state.winner)
            text = u8(wd_texts::draw);
        else
            text = u8(wd_texts::won) + m_state.teamOf(*m_state.winner)->name;
        m_resultLabel->setText(text);
        clearLayout(m_resultButtons);
        if (m_client.isManager()) {
            m_resultButtons->addStretch();
            (void)addButton(m_resultButtons, u8(wd_texts::newMatch), [this] { m_client.sendStart(); });
            (void)addButton(m_resultButtons, u8(wd_texts::closeGame), [this] { m_client.sendEnd(); });
            m_resultButtons->addStretch();
        }
    }
    // Needs all three: the match is over, the effects had their time, and the display time has not
    // run out.
    m_result->setVisible(ended && m_resultReady && m_resultVisible);
    if (m_result->isVisible()) {
        m_result->setGeometry(rect());
        m_result->raise();
    }
    resizeEvent(nullptr);
}

// Fills one team's column from scratch. The "row" property holds the text shown, which playerRows
// reads back, and it also marks name buttons so that buttonTexts can leave them out.
void WarDrumsGamePage::rebuildPlayers(QVBoxLayout* list, const WarDrumsTeam& team)
{
    clearLayout(list);
    if (team.players.isEmpty()) {
        auto* empty = plainLabel(u8(wd_texts::noPlayers), list->parentWidget());
        empty->setProperty("row", empty->text());
        list->addWidget(empty);
        list->addStretch();
        return;
    }
    const bool playing = m_state.status == QLatin1String("playing");
    const bool manager = m_client.isManager();
    for (const QString& uid : team.players) {
        const bool inTurn = playing && m_state.turn && m_state.turn->playerUid == uid;
        auto* row = new QWidget(list->parentWidget());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        const QString text = (inTurn ? QStringLiteral("▸ ") : QString()) + m_client.nameOf(uid);
        auto* name = new QPushButton(text, row);
        name->setFlat(true);
        name->setStyleSheet(QStringLiteral("color: white; text-align: right; font-size: 14px;") +
                            (inTurn ? QStringLiteral("font-weight: bold;") : QString()));
        row->setProperty("row", text);
        // Only a manager's clicks do anything, and not on their own name, so managers cannot kick
        // or ban themselves from here.
        if (manager && uid != m_client.myUid())
            connect(name, &QPushButton::clicked, this, [this, uid] { openPlayerActions(uid); });
        h->addWidget(name, 1);
        if (inTurn) {
            auto* bar = new WarDrumsTurnBar(row);
            // The key tells turns apart. A rebuild in the middle of a turn finds the same key on
            // the previous bar and copies its elapsed time, so a turn 4 seconds old goes on from 4
            // seconds; a new key starts from the beginning.
            const QString key = m_state.turn->key();
            // The same turn keeps its running chip.
            if (m_turnBar && m_turnBar->property("turnKey").toString() == key) {
                // The restart has to come before the time is copied, as it would otherwise discard
                // the copied position.
                bar->restart(m_state.turn->durationMs);
                bar->animation().setCurrentTime(m_turnBar->animation().currentTime());
            } else {
                bar->restart(m_state.turn->durationMs);
            }
            bar->setProperty("turnKey", key);
            m_turnBar = bar;
            h->addWidget(bar);
        }
        list->addWidget(row);
    }
    list->addStretch();
}

QStringList WarDrumsGamePage::playerRows(const QString& team) const
{
    QVBoxLayout* list = team == QLatin1String("red") ? m_redList : m_blueList;
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        // The stretch at the end of the column is an item without a widget and is skipped.
        if (QWidget* w = list->itemAt(i)->widget())
            rows.append(w->property("row").toString());
    }
    return rows;
}

QPushButton* WarDrumsGamePage::addButton(QHBoxLayout* row, const QString& text, std::function<void()> action)
{
    // For a layout nested in another, such as the result's button row, parentWidget gives the
    // widget of the outer layout. The page is the fallback for a layout not attached to anything.
    auto* b = new QPushButton(text, row->parentWidget() ? row->parentWidget() : this);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    row->addWidget(b);
    return b;
}

// Decides which actions exist for this viewer now. Teams can be joined or left only outside play,
// and starting, ending and pausing are for the manager. sendEnd serves two buttons: it stands
// behind "end match" during play and "close game" afterwards.
void WarDrumsGamePage::rebuildControls()
{
    clearLayout(m_controls);
    const bool playing = m_state.status == QLatin1String("playing");
    const bool ended = m_state.status == QLatin1String("ended");
    const bool manager = m_client.isManager();
    const auto myTeam = m_client.myTeam();
    m_controls->addStretch();
    if (!playing) {
        for (const char* key : {"red", "blue"}) {
            const QString team = QLatin1String(key);
            QPushButton* b = addButton(m_controls, u8(team == QLatin1String("red") ? wd_texts::joinRed : wd_texts::joinBlue),
                                       [this, team] { m_client.sendJoinTeam(team); });
            // Without a team myTeam is empty and equals neither name, so neither button is
            // highlighted.
            if (myTeam == team)
                b->setStyleSheet(QStringLiteral("border: 2px solid white; font-weight: bold;"));
        }
        if (myTeam)
            (void)addButton(m_controls, u8(wd_texts::leaveTeam), [this] { m_client.sendWatch(); });
        if (manager)
            (void)addButton(m_controls, u8(ended ? wd_texts::newMatch : wd_texts::start), [this] { m_client.sendStart(); });
        if (manager && ended)
            (void)addButton(m_controls, u8(wd_texts::closeGame), [this] { m_client.sendEnd(); });
    } else if (manager) {
        (void)addButton(m_controls, u8(wd_texts::endMatch), [this] { m_client.sendEnd(); });
    }
    // The text constant stops before the number; the count and the closing bracket are added here.
    const QString count = QString::number(m_client.spectators().size());
    (void)addButton(m_controls, u8(wd_texts::spectatorsButton) + count + QLatin1Char(')'), [this] { openSpectators(); });
    m_controls->addStretch();

    clearLayout(m_corner);
    // Small buttons in the header's side padding: minimise at one end, leave over pause at the other.
    auto compact = [](QPushButton* b) {
        b->setFixedHeight(kCornerButtonHeight);
        b->setMaximumWidth(kCornerButtonWidth);
        b->setStyleSheet(QStringLiteral("padding: 1px 4px; font-size: 11px;"));
        return b;
    };
    compact(addButton(m_corner, u8(wd_texts::minimize), [this] {
        if (m_host.minimize)
            m_host.minimize();
    }));
    m_corner->addStretch();
    // Leave and pause are stacked in a widget of their own rather than in a nested layout, so that
    // clearLayout removes both and layoutCorner can count them.
    auto* end = new QWidget(m_corner->parentWidget());
    end->setObjectName(QStringLiteral("cornerEnd"));
    auto* column = new QVBoxLayout(end);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCornerSpacing);
    auto* leave = new QPushButton(u8(wd_texts::leave), end);
    leave->setCursor(Qt::PointingHandCursor);
    connect(leave, &QPushButton::clicked, this, [this] { confirmLeave(); });
    column->addWidget(compact(leave));
    if (manager && playing) {
        auto* pause = new QPushButton(m_state.paused ? u8(wd_texts::resume) : QStringLiteral("⏸️"), end);
        pause->setCursor(Qt::PointingHandCursor);
        // Looks at the pause flag when clicked, not when the button was made, so the request fits
        // the latest state.
        connect(pause, &QPushButton::clicked, this, [this] {
            if (m_state.paused)
                m_client.sendResume();
            else
                m_client.sendPause();
        });
        pause->setToolTip(u8(m_state.paused ? wd_texts::resumeTip : wd_texts::pauseTip));
        column->addWidget(compact(pause));
    }
    m_corner->addWidget(end, 0, Qt::AlignTop);
    layoutCorner();
}

void WarDrumsGamePage::layoutCorner()
{
    // As tall as its buttons, counted here: they show only after the event loop, and a row's
    // own hint leaves hidden ones out, which would clip them to nothing.
    auto* corner = findChild<QWidget*>(QStringLiteral("cornerButtons"), Qt::FindDirectChildrenOnly);
    if (!corner)
        return;
    // A widget with a layout counts as a stack of that many buttons. Leave with pause gives 2 * 22
    // + 2 = 46, and with margins of 4 above and below 54, just under the 56 pixel panels; leave
    // alone gives 30.
    int stacked = 1;
    for (int i = 0; i < m_corner->count(); ++i) {
        if (QWidget* w = m_corner->itemAt(i)->widget(); w && w->layout())
            stacked = std::max(stacked, int(w->layout()->count()));
    }
    const int h = stacked * kCornerButtonHeight + (stacked - 1) * kCornerSpacing;
    const QMargins m = m_corner->contentsMargins();
    corner->setGeometry(0, 0, width(), h + m.top() + m.bottom());
}

QStringList WarDrumsGamePage::buttonTexts() const
{
    QStringList out;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->isVisibleTo(this) && b->parentWidget() && b->parentWidget()->property("row").isNull())
            out.append(b->text());
    }
    return out;
}

// Returns the first visible match, so when two buttons carry the same text the order of the
// children decides.
QPushButton* WarDrumsGamePage::button(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->text() == text && b->isVisibleTo(this))
            return b;
    }
    return nullptr;
}

// These effect accessors give null when no such effect is running, so callers have to test the
// result.
WeaponStrike* WarDrumsGamePage::strike() const { return m_strike; }
ScoreDropLabel* WarDrumsGamePage::scoreDrop() const { return m_scoreDrop; }
HitBurst* WarDrumsGamePage::hitBurst() const { return m_hitBurst; }
WarDrumsTurnBadge* WarDrumsGamePage::turnBadge() const { return m_badge; }
WarDrumsTurnBar* WarDrumsGamePage::turnBar() const { return m_turnBar; }

QString WarDrumsGamePage::turnLine() const { return m_turnLine->text(); }
QString WarDrumsGamePage::resultText() const { return m_result->isVisible() ? m_resultLabel->text() : QString(); }
// isVisibleTo asks whether the overlay would show if the page did, so the answer holds while the
// page itself is hidden.
bool WarDrumsGamePage::isResultShown() const { return m_result->isVisibleTo(this); }
QString WarDrumsGamePage::removalNotice() const { return m_removal->isVisibleTo(this) ? m_removal->text() : QString(); }
bool WarDrumsGamePage::isPlaceholderShown() const { return m_placeholder->isVisibleTo(this); }
QString WarDrumsGamePage::placeholderText() const { return m_placeholderText->text(); }

void WarDrumsGamePage::onPick(int cell, QPoint centre)
{
    // Kept in page coordinates until the reveal arrives as a separate event; that is where the hit
    // burst is then placed.
    m_lastTap = m_board->mapTo(this, centre);
    m_client.sendPick(cell);
}

QPoint WarDrumsGamePage::panelPoint(const QString& team) const
{
    WarDrumsTeamPanel* p = panel(team);
    // An effect may name a team that has no panel; the score drop then starts from the middle of
    // the page.
    return p ? p->mapTo(this, p->rect().center()) : rect().center();
}

void WarDrumsGamePage::onMessage(const GameEvent& e)
{
    if (m_closing)
        return;
    const QString type = e.type;
    if (type == QLatin1String("cell_revealed")) {
        const WarDrumsEffect fx = WarDrumsEffect::fromJson(e.data.value(QLatin1String("effect")).toObject(),
                                                           e.data.value(QLatin1String("weaponId")));
        m_lastEffect = fx;
        const auto mine = m_client.myTeam();
        // The burst is for the player who made the pick, and only when the damage goes to another
        // team. With team "red" a hit on "blue" bursts and one on "red" does not; a viewer without
        // a team differs from either.
        if (m_client.myUid() == fx.byUid && fx.damage > 0 && fx.target && fx.target != mine) {
            delete m_hitBurst.data();
            m_hitBurst = new HitBurst(m_lastTap, this);
            connect(m_hitBurst, &WarDrumsOverlay::done, this, &WarDrumsGamePage::onOverlayDone);
        }
        // Small hits stay quiet: damage 9 shows at most the burst, while 10 also drops the score
        // and, if the weapon is known, plays the strike.
        if (fx.damage > 9 && fx.target) {
            if (fx.weaponId) {
                // A second reveal may come while the first still plays. The old overlay is removed
                // so that one of each kind exists; deleting null does nothing.
                delete m_strike.data();
                m_strike = new WeaponStrike(*fx.weaponId, this);
                connect(m_strike, &WarDrumsOverlay::done, this, &WarDrumsGamePage::onOverlayDone);
            }
            delete m_scoreDrop.data();
            m_scoreDrop = new ScoreDropLabel(fx.damage, panelPoint(*fx.target), this);
            connect(m_scoreDrop, &WarDrumsOverlay::done, this, &WarDrumsGamePage::onOverlayDone);
        }
        m_centre->setWeapon(fx.weaponId);
        // Has to follow the creation of the overlays, because the badge for the next turn checks
        // whether they exist before it appears.
        refreshTurn();
    } else if (type == QLatin1String("round_started")) {
        m_lastEffect.reset();
        m_centre->setWeapon(std::nullopt);
    } else if (type == QLatin1String("game_closed")) {
        endAndClose(u8(wd_texts::gameClosedSnack), std::chrono::milliseconds(2000));
    } else if (type == QLatin1String("banned")) {
        endAndClose(u8(wd_texts::bannedSnack), std::chrono::milliseconds(3000));
    } else if (type == QLatin1String("player_joined") || type == QLatin1String("spectator_joined")) {
        const QString uid = GameSnapshot::asText(e.data.value(QLatin1String("uid")));
        // Viewers are not told about their own joining.
        if (uid.isEmpty() || uid == m_client.myUid())
            return;
        const QString team = e.data.value(QLatin1String("team")).toString();
        const bool joined = type == QLatin1String("player_joined");
        // Any player whose team is not "red" gets the blue mark, including one whose event lacks a
        // team.
        const QString mark = !joined ? QStringLiteral("👁️") : team == QLatin1String("red") ? QStringLiteral("🔴") : QStringLiteral("🔵");
        showNotice(mark + QLatin1Char(' ') + m_client.nameOf(uid) + QLatin1Char(' ') +
                   u8(joined ? wd_texts::joinedTeam : wd_texts::watching));
    } else if (type == QLatin1String("player_kicked") || type == QLatin1String("player_banned")) {
        const QString uid = GameSnapshot::asText(e.data.value(QLatin1String("uid")));
        const WdNoticeKind kind = type == QLatin1String("player_kicked") ? WdNoticeKind::kicked : WdNoticeKind::banned;
        showRemoval(warDrumsRemovalText(kind, uid == m_client.myUid(), m_client.nameOf(uid)));
    } else if (type == QLatin1String("rejected")) {
        if (m_host.snack)
            m_host.snack(warDrumsRejectText(e.data.value(QLatin1String("reason")).toString()), std::chrono::milliseconds(2000));
    } else {
        refreshTurn();
    }
}

// Announces a turn once. It asks the client rather than m_state, which is renewed only in
// onStateChanged and may still describe the turn before this event. Events that leave the turn as
// it was end at the key comparison.
void WarDrumsGamePage::refreshTurn()
{
    if (m_client.status() != QLatin1String("playing"))
        return;
    const auto turn = m_client.turn();
    if (!turn)
        return;
    const WarDrumsTurn t = WarDrumsTurn::fromJson(*turn);
    if (t.key() == m_turnKey)
        return;
    m_turnKey = t.key();
    m_pendingBadge = std::make_pair(t.team, t.playerUid);
    showPendingBadge();
}

// Called when a turn begins and again whenever an overlay finishes; whichever call first finds the
// strike and score drop gone shows the badge. The hit burst does not hold it back. A newer turn
// overwrites a waiting one, so only the latest is shown.
void WarDrumsGamePage::showPendingBadge()
{
    if (!m_pendingBadge || m_strike || m_scoreDrop)
        return;
    // Copied out first, since the reset destroys the stored pair.
    const auto [team, uid] = *m_pendingBadge;
    m_pendingBadge.reset();
    delete m_badge.data();
    m_badge = new WarDrumsTurnBadge(team, m_client.nameOf(uid), this);
}

void WarDrumsGamePage::onOverlayDone()
{
    // The overlay deletes itself after this; forget it now so the badge may come.
    QObject* gone = sender();
    if (gone == m_strike)
        m_strike = nullptr;
    if (gone == m_scoreDrop)
        m_scoreDrop = nullptr;
    if (gone == m_hitBurst)
        m_hitBurst = nullptr;
    showPendingBadge();
}

void WarDrumsGamePage::endAndClose(const QString& snack, std::chrono::milliseconds duration)
{
    if (m_closing)
        return;
    // Set before the host is called, so that events or state changes arriving while the page is
    // being left cannot trigger a second departure.
    m_closing = true;
    if (m_host.snack)
        m_host.snack(snack, duration);
    if (m_host.leave)
        m_host.leave();
}

void WarDrumsGamePage::showRemoval(const QString& text)
{
    m_removal->setText(text);
    m_removal->show();
    m_removal->raise();
    // Sizes and centres the notice again for its new text.
    resizeEvent(nullptr);
    QPointer<WarDrumsGamePage> self(this);
    m_noticeTimer = m_scheduler.after(kRemovalNotice, [self] {
        if (self)
            self->m_removal->hide();
    });
}

void WarDrumsGamePage::showNotice(const QString& text)
{
    // The token grows with each notice, so two with the same text still differ.
    m_banner->setPageNotice(text, ++m_noticeToken);
}

void WarDrumsGamePage::openPlayerActions(const QString& uid)
{
    // Checked again at this point because the rows and the spectators sheet were wired earlier,
    // and the role may have changed since.
    if (!m_client.isManager())
        return;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("playerActions"));
    auto* v = new QVBoxLayout(content);
    v->addWidget(plainLabel(m_client.nameOf(uid), content));
    // Kicking is offered only for someone in a team; a spectator can only be banned.
    const bool isPlayer = m_state.red.players.contains(uid) || m_state.blue.players.contains(uid);
    QPointer<core::OverlaySheet> sheet;
    // Capturing by reference is fine for the helper itself, which is used only within this
    // function. The click handler outlives it and so owns its action and the content pointer by
    // value.
    auto row = [&](const char* title, const char* hint, std::function<void()> act) {
        auto* b = new QPushButton(u8(title) + QLatin1Char('\n') + u8(hint), content);
        connect(b, &QPushButton::clicked, content, [act = std::move(act), content] {
            act();
            if (auto* s = qobject_cast<core::OverlaySheet*>(content->parentWidget() ? content->window() : nullptr))
                s->closeSheet();
        });
        v->addWidget(b);
    };
    QPointer<WarDrumsGamePage> self(this);
    if (isPlayer)
        row(wd_texts::kick, wd_texts::kickHint, [self, uid] {
            if (self)
                self->m_client.sendKick(uid);
        });
    row(wd_texts::ban, wd_texts::banHint, [self, uid] {
        if (self)
            self->confirmBan(uid);
    });
    sheet = core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::bottom);
    // Connected after each row's own handler, and Qt calls slots in the order they were connected,
    // so the action runs first: for a ban the confirmation opens before this sheet closes. The
    // sheet may already be gone by then, hence the test.
    if (sheet) {
        for (QPushButton* b : content->findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, sheet, [sheet] {
                if (sheet)
                    sheet->closeSheet();
            });
    }
}

void WarDrumsGamePage::confirmBan(const QString& uid)
{
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("banConfirm"));
    auto* v = new QVBoxLayout(content);
    v->addWidget(plainLabel(u8(wd_texts::banTitle), content));
    auto* body = plainLabel(m_client.nameOf(uid) + u8(wd_texts::banBody), content);
    body->setWordWrap(true);
    v->addWidget(body);
    auto* h = new QHBoxLayout();
    auto* no = new QPushButton(u8(wd_texts::cancel), content);
    auto* yes = new QPushButton(u8(wd_texts::banYes), content);
    h->addWidget(no);
    h->addWidget(yes);
    v->addLayout(h);
    QPointer<core::OverlaySheet> sheet = core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::center);
    if (!sheet)
        return;
    QPointer<WarDrumsGamePage> self(this);
    // The sheet is the context of both connections, so they end with it and the handlers can use
    // it without a test. The page is not covered by that and is tested separately.
    connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->closeSheet(); });
    connect(yes, &QPushButton::clicked, sheet, [sheet, self, uid] {
        if (self)
            self->m_client.sendBan(uid);
        sheet->closeSheet();
    });
}

void WarDrumsGamePage::confirmLeave()
{
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("leaveConfirm"));
    auto* v = new QVBoxLayout(content);
    v->addWidget(plainLabel(u8(wd_texts::leaveTitle), content));
    auto* body = plainLabel(u8(wd_texts::leaveBody), content);
    body->setWordWrap(true);
    v->addWidget(body);
    auto* h = new QHBoxLayout();
    auto* no = new QPushButton(u8(wd_texts::cancel), content);
    auto* yes = new QPushButton(u8(wd_texts::leave), content);
    h->addWidget(no);
    h->addWidget(yes);
    v->addLayout(h);
    QPointer<core::OverlaySheet> sheet = core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::center);
    if (!sheet)
        return;
    QPointer<WarDrumsGamePage> self(this);
    connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->closeSheet(); });
    connect(yes, &QPushButton::clicked, sheet, [sheet, self] {
        // The sheet goes first, because leaving may tear down the page beneath it. m_closing is
        // tested as the game can close by itself while the question is still open, and the host
        // must be asked to leave only once.
        sheet->closeSheet();
        if (self && !self->m_closing && self->m_host.leave) {
            self->m_closing = true;
            self->m_host.leave();
        }
    });
}

void WarDrumsGamePage::openSpectators()
{
    // The sheet shows the list as it was when opened; later arrivals and departures do not alter
    // it.
    const QStringList spectators = m_client.spectators();
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("spectatorsSheet"));
    auto* v = new QVBoxLayout(content);
    v->addWidget(plainLabel(u8(wd_texts::spectatorsTitle) + QString::number(spectators.size()) + QLatin1Char(')'), content));
    if (spectators.isEmpty())
        v->addWidget(plainLabel(u8(wd_texts::noSpectators), content));
    QPointer<WarDrumsGamePage> self(this);
    for (const QString& uid : spectators) {
        auto* b = new QPushButton(m_client.nameOf(uid), content);
        b->setFlat(true);
        v->addWidget(b);
        if (m_client.isManager() && uid != m_client.myUid())
            connect(b, &QPushButton::clicked, this, [self, uid] {
                if (self)
                    self->openPlayerActions(uid);
            });
    }
    core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::bottom);
}

}  // namespace kv::games
