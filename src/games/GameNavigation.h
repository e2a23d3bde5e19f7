#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QDialog;

namespace kv::core {
class Router;
}

namespace kv::games {

class GamePages;
class GameSession;

// Pushes the session's game page under gameRouteName(kind) when the session holds a client and
// the screen is still shown, and waits until the page is gone.
QCoro::Task<> openGamePage(core::Router& router, GameSession& session, const GamePages& pages,
                           QPointer<QWidget> screen, QString kind);
// restore(), then openGamePage with the session's kind; nothing without a client.
QCoro::Task<> reopenGamePage(core::Router& router, GameSession& session, const GamePages& pages,
                             QPointer<QWidget> screen);
// minimize(), then pops the game page.
void minimizeGamePage(core::Router& router, GameSession& session);

// Waits until the object is destroyed (at once when it already is).
QCoro::Task<> untilDestroyed(QPointer<QObject> object);

// The confirmation dialogs' helpers.
void popDialogTrue(QDialog& dialog);
void popDialogFalse(QDialog& dialog);
void popRoute(core::Router& router);
[[nodiscard]] QJsonObject asJsonMap(const QVariant& decoded);

}  // namespace kv::games
