#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace kv::games {

// A snack bar at the foot of the window for the given time: a game's last word (closed,
// banned) after its page is gone. Nothing without a window.
void showGameSnackOver(QWidget* context, const QString& text, std::chrono::milliseconds duration);

}  // namespace kv::games
