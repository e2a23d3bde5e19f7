#include "core/nav/HomeTabs.h"

#include "core/nav/Router.h"

namespace kv::core {

void HomeTab::set(int index)
{
    if (index < 0 || index > 3 || index == m_index)
        return;
    m_index = index;
    Q_EMIT changed(index);
}

const Provider<HomeTab> homeTabProvider{"homeTab", [](Scope&) { return std::make_unique<HomeTab>(); }};

void switchHomeTab(HomeTab& tab, Router& router, int index)
{
    tab.set(index);
    router.go(QStringLiteral("/home"));
}

}  // namespace kv::core
