#include "core/nav/PageRouteObserver.h"

#include <algorithm>

namespace kv::core {

void PageRouteObserver::subscribe(QWidget* page, Listener listener)
{
    unsubscribe(page);
    m_subs.push_back({page, std::move(listener)});
}

void PageRouteObserver::unsubscribe(QWidget* page)
{
    std::erase_if(m_subs, [page](const Subscription& s) { return !s.page || s.page == page; });
}

PageRouteObserver::Subscription* PageRouteObserver::find(QWidget* page)
{
    for (auto& s : m_subs) {
        if (s.page && s.page == page)
            return &s;
    }
    return nullptr;
}

void PageRouteObserver::didPush(const RouteInfo& route, const RouteInfo* previous)
{
    if (route.popup || !previous)
        return;
    if (auto* s = find(previous->widget); s && s->listener.covered)
        s->listener.covered();
}

void PageRouteObserver::didPop(const RouteInfo& route, const RouteInfo* below)
{
    if (route.popup || !below)
        return;
    if (auto* s = find(below->widget); s && s->listener.uncovered)
        s->listener.uncovered();
}

}  // namespace kv::core
