#pragma once

#include "core/nav/OrientationService.h"
#include "core/nav/Router.h"

namespace kv::app {

// Portrait for "/game:portrait" pages, landscape for other "/game" pages, portrait elsewhere;
// popups change nothing.
class OrientationRouteObserver final : public core::RouteObserver {
public:
    explicit OrientationRouteObserver(core::OrientationService& service) : m_service(service) {}

    void didPush(const core::RouteInfo& route, const core::RouteInfo* previous) override;
    void didPop(const core::RouteInfo& route, const core::RouteInfo* below) override;

    [[nodiscard]] static core::OrientationService::Orientation orientationFor(const QString& routeName);

private:
    void apply(const core::RouteInfo& route);
    core::OrientationService& m_service;
};

}  // namespace kv::app
