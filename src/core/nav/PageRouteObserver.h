#pragma once

#include "core/nav/Router.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace kv::core {

// Lets a page know when another page covers it or when it is uncovered again.
class PageRouteObserver final : public RouteObserver {
public:
    struct Listener {
        std::function<void()> covered;
        std::function<void()> uncovered;
    };

    // The subscription ends with the page or with unsubscribe().
    void subscribe(QWidget* page, Listener listener);
    void unsubscribe(QWidget* page);

    void didPush(const RouteInfo& route, const RouteInfo* previous) override;
    void didPop(const RouteInfo& route, const RouteInfo* below) override;

private:
    struct Subscription {
        QPointer<QWidget> page;
        Listener listener;
    };
    Subscription* find(QWidget* page);
    std::vector<Subscription> m_subs;
};

}  // namespace kv::core
