/*
 * Puts the header, one tab body and the bottom bar in a column and swaps the body when the
 * selected tab changes. A tap on the bar changes the shared home tab, whose changed signal leads
 * to showTab; that replaces the body, the header's refresh action and the bar together. Changes of
 * theme or language go through showTab too, after clearing the shown index.
 */
#include "lobby/HomeScreen.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/ui/HomeBottomBar.h"
#include "core/nav/HomeTabs.h"
#include "lobby/CountriesStore.h"
#include "lobby/CountriesTab.h"
#include "lobby/FavoritesTab.h"
#include "lobby/LobbyBackdrop.h"
#include "lobby/LobbyHeader.h"
#include "lobby/MoreTab.h"
#include "lobby/RoomSearchScreen.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace kv::lobby {

// The base reads context.settings before the context is moved. The bar then reads m_ctx, which is
// declared, and so initialised, ahead of it.
HomeScreen::HomeScreen(LobbyContext context, QWidget* parent)
    : Page(context.settings, parent), m_ctx(std::move(context)), m_header(new LobbyHeader(this)),
      m_bar(new core::HomeBottomBar(m_ctx.homeTab.index(), translator(), this))
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(m_header);
    v->addStretch(1);
    v->addWidget(m_bar);
    connect(&m_ctx.homeTab, &core::HomeTab::changed, this, &HomeScreen::showTab);
    connect(&m_ctx.settings, &core::AppSettingsNotifier::themeModeChanged, this, [this] {
        const int tab = m_shownTab;
        // Without this reset showTab would return early, as the tab itself has not changed.
        m_shownTab = -1;
        showTab(tab);
        update();
    });
    finishBuild();
}

bool HomeScreen::dark() const { return m_ctx.settings.themeMode() == core::ThemeMode::dark; }

void HomeScreen::retranslate(const core::Translator& t)
{
    setLayoutDirection(t.textDirection());
    m_bar->setTranslator(t);
    // Texts live in the tab bodies; build the shown one again in the new language.
    const int tab = m_shownTab < 0 ? m_ctx.homeTab.index() : m_shownTab;
    m_shownTab = -1;
    showTab(tab);
}

void HomeScreen::showTab(int index)
{
    if (index == m_shownTab)
        return;
    auto* v = static_cast<QVBoxLayout*>(layout());
    // The old body leaves the layout now but is deleted later, since one of its own handlers may
    // still be running.
    if (m_body) {
        v->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    const core::Translator t = translator();
    m_shownTab = index;
    FavoritesTab* favorites = nullptr;
    switch (index) {
    case 1: m_body = favorites = new FavoritesTab(m_ctx, t, dark(), this); break;
    case 2: m_body = new RoomSearchScreen(m_ctx, t, dark(), this); break;
    case 3: m_body = new MoreTab(m_ctx, t, this); break;
    default: m_body = new CountriesTab(m_ctx, t, this); break;
    }
    // The column is now header 0, body 1, the constructor's stretch 2, bar 3. Setting the stretch
    // item to 0 gives the body all the spare height.
    v->insertWidget(1, m_body, 1);
    v->setStretch(2, 0);
    switch (index) {
    case 0: m_header->setRefreshAction([this] { m_ctx.countries.invalidate(); }); break;
    case 1: {
        // The header outlives the tab body and keeps this action, so the pointer must turn null
        // when the tab is deleted.
        QPointer<FavoritesTab> tab(favorites);
        m_header->setRefreshAction([tab] {
            if (tab)
                tab->refreshCounts();
        });
        break;
    }
    default: m_header->setRefreshAction({}); break;
    }
    // The bar is stateless: a new one shows the new selection.
    auto* bar = new core::HomeBottomBar(index, t, this);
    // replaceWidget hands back the old layout item, which the caller owns, but leaves the widget
    // alone. The old bar is deleted later because its tabTapped may have led here.
    delete v->replaceWidget(m_bar, bar);
    m_bar->deleteLater();
    m_bar = bar;
    // Every new bar needs its own connection; the old one goes with the old bar.
    connect(m_bar, &core::HomeBottomBar::tabTapped, this, [this](int i) {
        if (m_ctx.router)
            core::switchHomeTab(m_ctx.homeTab, *m_ctx.router, i);
        else
            m_ctx.homeTab.set(i);
    });
}

void HomeScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    LobbyBackdrop::paint(p, rect(), dark());
}

}  // namespace kv::lobby
