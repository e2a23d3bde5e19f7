/*
 * Shows, reopens and minimizes the page of the session's game through the router. The opening
 * functions are coroutines that end when the pushed page widget is destroyed, so their caller can
 * await the page's whole life. A few small dialog and JSON helpers stand beside them.
 */
#include "games/GameNavigation.h"

#include "core/nav/Router.h"
#include "games/GameClient.h"
#include "games/GamePages.h"
#include "games/GameRoute.h"
#include "games/GameSession.h"

#include <QDialog>
#include <QJsonDocument>

#include <coroutine>
#include <memory>

namespace kv::games {

QCoro::Task<> untilDestroyed(QPointer<QObject> object)
{
    if (!object)
        co_return;
    struct State {
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    // Shared by the signal handler and the awaiter, so it lives as long as either needs it.
    auto state = std::make_shared<State>();
    QObject::connect(object.data(), &QObject::destroyed, [state] {
        state->done = true;
        // The handle is taken out before resuming, so the coroutine cannot be resumed twice
        // through it.
        if (auto h = std::exchange(state->waiter, {}))
            h.resume();
    });
    struct Awaiter {
        std::shared_ptr<State> state;
        // If the object went away before the await, there is no suspension.
        [[nodiscard]] bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
        void await_resume() const noexcept {}
    };
    Awaiter awaiter{state};
    co_await awaiter;
}

QCoro::Task<> openGamePage(core::Router& router, GameSession& session, const GamePages& pages,
                           QPointer<QWidget> screen, QString kind)
{
    if (!session.client() || !screen)
        co_return;
    QWidget* page = pages.pageFor(kind, session.client());
    router.pushNamed(gameRouteName(kind), page);
    // A guarded pointer: if the page is already gone after the push, the wait ends at once.
    QPointer<QObject> watched(page);
    co_await untilDestroyed(watched);
}

QCoro::Task<> reopenGamePage(core::Router& router, GameSession& session, const GamePages& pages,
                             QPointer<QWidget> screen)
{
    if (!session.client())
        co_return;
    session.restore();
    // Without a kind the empty text is used, which gives the plain "/game" route.
    const QString kind = session.kind().value_or(QString());
    co_await openGamePage(router, session, pages, screen, kind);
}

void minimizeGamePage(core::Router& router, GameSession& session)
{
    // Marked first, so code that runs during the pop already finds a session with a client
    // minimized.
    session.minimize();
    router.pop();
}

void popDialogTrue(QDialog& dialog) { dialog.done(QDialog::Accepted); }
void popDialogFalse(QDialog& dialog) { dialog.done(QDialog::Rejected); }
void popRoute(core::Router& router) { router.pop(); }

QJsonObject asJsonMap(const QVariant& decoded)
{
    // canConvert alone would also accept a QVariantMap; the exact type test leaves maps to the
    // line below, where a value that is no map ends as an empty object.
    if (decoded.canConvert<QJsonObject>() && decoded.metaType() == QMetaType::fromType<QJsonObject>())
        return decoded.toJsonObject();
    return QJsonObject::fromVariantMap(decoded.toMap());
}

}  // namespace kv::games
