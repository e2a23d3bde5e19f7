/*
 * Lays a short-lived label straight onto the top-level window of a given widget and lets a timer
 * delete it.
 */
#include "games/GameSnackBar.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace kv::games {

void showGameSnackOver(QWidget* context, const QString& text, std::chrono::milliseconds duration)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    auto* snack = new QLabel(text, window);
    snack->setObjectName(QStringLiteral("gameSnack"));
    snack->setTextFormat(Qt::PlainText);
    snack->setAlignment(Qt::AlignCenter);
    snack->setStyleSheet(QStringLiteral("background: #323232; color: white; padding: 10px 18px; border-radius: 8px;"));
    snack->adjustSize();
    snack->move((window->width() - snack->width()) / 2, window->height() - snack->height() - 24);
    // Clicks go through to whatever lies beneath the label.
    snack->setAttribute(Qt::WA_TransparentForMouseEvents);
    snack->show();
    snack->raise();
    // The label is the timer's context object, so if the window is destroyed first and takes its
    // child along, the timer does nothing.
    QTimer::singleShot(duration, snack, &QObject::deleteLater);
}

}  // namespace kv::games
