/*
 * Connects a room's screen to its game: it polls for the active game, feeds the banner and runs
 * the coroutines behind the picker, the banner and the bubble. A successful join builds a
 * GameClient, hands it to the GameSession and opens the game page; while the session already holds
 * a client, opening or joining turns into reopen(). This object can be destroyed during a
 * co_await, so the coroutines copy what they need into locals and test self and m_screen before
 * they go on with members.
 */
#include "games/RoomGames.h"

#include "core/async/Spawn.h"
#include "games/GameBubble.h"
#include "games/GameClient.h"
#include "games/GameNavigation.h"
#include "games/GamePickerData.h"
#include "games/GamePickerSheet.h"
#include "games/GameRoomHost.h"
#include "games/GameSession.h"
#include "games/GameSocketUrl.h"
#include "games/GameTexts.h"
#include "games/GamesApi.h"
#include "games/OngoingGameBanner.h"

#include <QLoggingCategory>

namespace kv::games {

Q_LOGGING_CATEGORY(lcRoomGames, "kv.games.room")

namespace {
// No game counts as a value of its own: a game that ends clears the banner, a first one shows it.
std::optional<QString> matchIdOf(const std::optional<QJsonObject>& game)
{
    if (!game)
        return std::nullopt;
    // A game without a matchId gives an empty text, which still differs from no game, so it is
    // shown. Two such games in a row count as the same one.
    return game->value(QLatin1String("matchId")).toString();
}
}  // namespace

// The room id is copied once, so the destructor can name the room without asking the host. The
// screen is the parent and deletes this object.
RoomGames::RoomGames(GameRoomHost& host, QWidget* screen, Services services)
    : QObject(screen), m_host(host), m_screen(screen), m_services(services), m_roomId(host.gameRoomId()),
      m_sessionAlive(&services.session)
{
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] { core::spawn(pollGame()); });
}

RoomGames::~RoomGames()
{
    m_poll.stop();
    // Leaving the room ends its game.
    if (m_sessionAlive)
        m_sessionAlive->endIfRoom(m_roomId);
}

void RoomGames::attach(QWidget* chatArea, QWidget* page)
{
    m_banner = new OngoingGameBanner(m_services.session, chatArea);
    // Hands over a game that a poll found before the banner existed; pollGame() would not report
    // it again while its match id stays the same.
    m_banner->setActiveGame(m_activeGame);
    connect(m_banner, &OngoingGameBanner::tapped, this, &RoomGames::enterActiveGame);
    m_bubble = new GameBubble(m_services.session, page);
    connect(m_bubble, &GameBubble::tapped, this, [this] { core::spawn(reopen()); });
}

void RoomGames::startPolling()
{
    // The first poll runs at once, because the timer fires only after a full interval.
    core::spawn(pollGame());
    m_poll.start();
}

// A poll already under way still finishes and may change m_activeGame.
void RoomGames::stopPolling() { m_poll.stop(); }

void RoomGames::openGamesPicker() { core::spawn(runGamesPicker()); }

void RoomGames::enterActiveGame() { core::spawn(runEnterActiveGame()); }

// Someone who may not start games still gets the entry while a game runs.
bool RoomGames::showsGamesEntry() const { return m_host.canStartGames() || m_activeGame.has_value(); }

void RoomGames::snack(const QString& text) { m_host.showGameSnack(text, kSnack); }

// Nothing here touches this object after the wait, so it may be destroyed in the meantime.
QCoro::Task<> RoomGames::reopen()
{
    QPointer<RoomGames> self(this);
    core::Router& router = m_services.router;
    GameSession& session = m_services.session;
    const GamePages& pages = m_services.pages;
    const QPointer<QWidget> screen = m_screen;
    co_await reopenGamePage(router, session, pages, screen);
}

QCoro::Task<> RoomGames::runGamesPicker()
{
    QPointer<RoomGames> self(this);
    core::ApiClient& api = m_services.api;
    const QString roomId = m_roomId;
    QJsonObject status;
    // Only the status request is guarded here; applyPick() catches the failures of its own
    // requests.
    try {
        status = co_await GamesApi(api).getGameStatus(roomId, false);
    } catch (...) {
        qCWarning(lcRoomGames).noquote() << "[game] games action failed:" << core::currentExceptionText();
        co_return;
    }
    if (!self || !m_screen)
        co_return;
    const GamePickerData data = GamePickerData::fromStatus(status, m_host.canStartGames());
    QWidget* context = m_screen;
    const std::optional<GamePick> pick = co_await GamePickerSheet::ask(context, data);
    // The room can be left while the sheet is open, so both pointers are tested again. Without a
    // pick nothing is sent.
    if (!self || !m_screen || !pick)
        co_return;
    co_await applyPick(*pick);
}

// A pick with an empty game closes the running one; a pick with a game joins or opens it,
// depending on pick.join.
QCoro::Task<> RoomGames::applyPick(GamePick pick)
{
    QPointer<RoomGames> self(this);
    core::ApiClient& api = m_services.api;
    const QString roomId = m_roomId;
    try {
        if (!pick.game.isEmpty()) {
            // The session holds one client at a time. While it has one, of whatever kind or room,
            // the pick only brings its page back and sends no request.
            if (m_services.session.client()) {
                co_await reopen();
                co_return;
            }
            if (!pick.join) {
                const QJsonObject answer = co_await GamesApi(api).openGame(roomId, pick.game);
                if (!self || !m_screen)
                    co_return;
                snack(answer.value(QLatin1String("ok")) == QJsonValue(true)
                          ? GameTexts::opened
                          : gameErrorText(answer.value(QLatin1String("reason"))));
                // Opening does not join. This poll puts the new game on the banner without waiting
                // for the timer, and the user enters from there.
                co_await pollGame();
                co_return;
            }
            co_await joinRoomGame(pick.game);
        } else {
            const QJsonObject answer = co_await GamesApi(api).closeGame(roomId);
            if (!self || !m_screen)
                co_return;
            snack(answer.value(QLatin1String("ok")) == QJsonValue(true) ? GameTexts::closed : GameTexts::closeFailed);
        }
    } catch (...) {
        // A transport failure ends the action; no message.
        qCWarning(lcRoomGames).noquote() << "[game] game action failed:" << core::currentExceptionText();
        co_return;
    }
    // joinRoomGame() also returns normally when this object went away during its wait, so the test
    // is needed before the next member call.
    if (!self || !m_screen)
        co_return;
    co_await pollGame();
}

// Lets a failed request through as an exception; applyPick() and runEnterActiveGame() catch and
// log it. A refusal is shown as a snack and returns normally.
QCoro::Task<> RoomGames::joinRoomGame(QString kind)
{
    QPointer<RoomGames> self(this);
    core::ApiClient& api = m_services.api;
    const QString roomId = m_roomId;
    const QJsonObject answer = co_await GamesApi(api).joinGame(roomId, kind);
    if (!self || !m_screen)
        co_return;
    const QJsonValue token = answer.value(QLatin1String("token"));
    // An ok answer without a text token counts as refused too; if it has no reason,
    // gameErrorText() gives its generic message.
    if (answer.value(QLatin1String("ok")) != QJsonValue(true) || !token.isString()) {
        snack(gameErrorText(answer.value(QLatin1String("reason"))));
        co_return;
    }
    const QString wsUrl = answer.value(QLatin1String("wsUrl")).toString();
    // The URL built here serves only as a check and is dropped; the client receives the plain
    // address and the token.
    if (wsUrl.isEmpty() || !gameSocketUrl(wsUrl, token.toString())) {
        // A missing address shows the same snack but is not logged, since no address was refused.
        if (!wsUrl.isEmpty())
            qCWarning(lcRoomGames).noquote() << "[game] refused a game server address that is not wss or loopback";
        snack(GameTexts::notConfigured);
        co_return;
    }
    auto client = std::make_unique<GameClient>(token.toString(), wsUrl, m_services.scheduler);
    // The client must be started before begin() takes it, because the local pointer is empty after
    // the move.
    client->start();
    GameSession& session = m_services.session;
    session.begin(kind, roomId, std::move(client));
    GameRoomHost* host = &m_host;
    // The session keeps this lookup and can call it after the room is gone. self is therefore
    // tested before host is used, and an avatar is then simply not found.
    session.setAvatarLookup([self, host](const QString& uid) -> std::optional<QString> {
        return self ? host->avatarOf(uid) : std::nullopt;
    });
    if (!m_screen)
        co_return;
    core::Router& router = m_services.router;
    const GamePages& pages = m_services.pages;
    const QPointer<QWidget> screen = m_screen;
    co_await openGamePage(router, session, pages, screen, kind);
}

QCoro::Task<> RoomGames::pollGame()
{
    QPointer<RoomGames> self(this);
    core::ApiClient& api = m_services.api;
    const QString roomId = m_roomId;
    try {
        const QJsonObject status = co_await GamesApi(api).getGameStatus(roomId, true);
        if (!self || !m_screen)
            co_return;
        const QJsonValue a = status.value(QLatin1String("active"));
        const std::optional<QJsonObject> active = a.isObject() ? std::optional<QJsonObject>(a.toObject()) : std::nullopt;
        // While the match id stays the same nothing is stored or emitted, so changes in other
        // fields of a running match are not taken over.
        if (matchIdOf(active) == matchIdOf(m_activeGame))
            co_return;
        // Stored before the signal, so that a slot calling showsGamesEntry() already sees the new
        // state.
        m_activeGame = active;
        if (m_banner)
            m_banner->setActiveGame(m_activeGame);
        Q_EMIT activeGameChanged();
    } catch (...) {
        // A failed request leaves the last known game and its banner as they are; a running timer
        // asks again.
        qCWarning(lcRoomGames).noquote() << "🎮 تعذّر استطلاع اللعبة: " + core::currentExceptionText();
    }
}

QCoro::Task<> RoomGames::runEnterActiveGame()
{
    QPointer<RoomGames> self(this);
    if (!m_activeGame)
        co_return;
    // The kind is copied out, because a poll may replace or clear m_activeGame while the join
    // waits.
    const QString kind = m_activeGame->value(QLatin1String("game")).toString();
    if (kind.isEmpty())
        co_return;
    if (m_services.session.client()) {
        co_await reopen();
        co_return;
    }
    try {
        co_await joinRoomGame(kind);
    } catch (...) {
        qCWarning(lcRoomGames).noquote() << "[game] joining the running game failed:" << core::currentExceptionText();
        co_return;
    }
    if (!self || !m_screen)
        co_return;
    // This also runs after a refused join, so the banner of a game that has ended goes away
    // without waiting for the timer.
    co_await pollGame();
}

}  // namespace kv::games
