#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace kv::admin {

// What the room's staff pages share around their body: a panel filling the page, a title bar
// with the back button (Escape presses it) and the title, and the column below it.
struct StaffPageChrome {
    QWidget* panel = nullptr;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* bar = nullptr;  // actions go at its end
    QLabel* title = nullptr;

    [[nodiscard]] static StaffPageChrome build(QWidget& page, const QString& title, std::function<void()> back);
};

}  // namespace kv::admin
