/*
 * Turns page pushes and pops into orientation requests, chosen by the prefix of the route's name.
 */
#include "app/OrientationRouteObserver.h"

namespace kv::app {

using Orientation = core::OrientationService::Orientation;

Orientation OrientationRouteObserver::orientationFor(const QString& routeName)
{
    // The longer prefix is tested first: "/game:portrait" also starts with "/game" and would
    // otherwise come out as landscape.
    if (routeName.startsWith(QLatin1String("/game:portrait")))
        return Orientation::portraitUp;
    if (routeName.startsWith(QLatin1String("/game")))
        return Orientation::landscape;
    return Orientation::portraitUp;
}

void OrientationRouteObserver::apply(const core::RouteInfo& route)
{
    if (route.popup)
        return;
    m_service.request(orientationFor(route.name));
}

void OrientationRouteObserver::didPush(const core::RouteInfo& route, const core::RouteInfo*) { apply(route); }

void OrientationRouteObserver::didPop(const core::RouteInfo& route, const core::RouteInfo* below)
{
    // The page uncovered by the pop decides; with none below, the last request stands.
    if (!route.popup && below)
        apply(*below);
}

}  // namespace kv::app
