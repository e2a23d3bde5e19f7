#pragma once

#include "core/async/Scope.h"

#include <QObject>

namespace kv::core {

class Router;

// The lobby's selected tab (0 countries, 1 favourites, 2 search, 3 more), kept for the
// whole run so every way back to "/home" lands on the tab last chosen.
class HomeTab final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] int index() const { return m_index; }
    void set(int index);

Q_SIGNALS:
    void changed(int index);

private:
    int m_index = 0;
};

extern const Provider<HomeTab> homeTabProvider;

// Selects the tab, then goes to "/home" with the page stack replaced.
void switchHomeTab(HomeTab& tab, Router& router, int index);

}  // namespace kv::core
