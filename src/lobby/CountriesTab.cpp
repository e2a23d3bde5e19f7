/*
 * Shows the shared countries store as a loading, error, message or tile view, and opens a country
 * when its tile is tapped. The tab asks for data only through the store: refresh and retry call
 * invalidate, the store's changed signal runs render, and render chooses the view from the store's
 * state.
 */
#include "lobby/CountriesTab.h"

#include "core/api/UserErrorText.h"

#include "core/nav/Router.h"
#include "core/net/UrlPaths.h"
#include "lobby/CountriesStore.h"
#include "lobby/CountryListView.h"
#include "lobby/LobbyStatusView.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <QVariantMap>

namespace kv::lobby {

CountriesTab::CountriesTab(LobbyContext& context, const core::Translator& t, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_tr(t), m_status(new LobbyStatusView(this)),
      m_list(new CountryListView(context.pictures))
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_status);
    m_list->setRefreshable(true);
    m_status->setContent(m_list);
    connect(m_list, &LobbyListView::refreshRequested, this, [this] { m_ctx.countries.invalidate(); });
    connect(m_list, &CountryListView::countryTapped, this, &CountriesTab::openCountry);
    connect(m_status, &LobbyStatusView::retryClicked, this, [this] { m_ctx.countries.invalidate(); });
    connect(&m_ctx.countries, &CountriesStore::changed, this, &CountriesTab::render);
    // Connected first, because starting the first fetch emits changed at once. The render call
    // after it covers a store that already has its outcome and so emits nothing here.
    m_ctx.countries.ensureStarted();
    render();
}

void CountriesTab::render()
{
    const CountriesStore& s = m_ctx.countries;
    // Tested before fetching(), because the first fetch has no earlier content to keep on screen.
    if (!s.hasResult()) {
        m_status->showLoading();
        return;
    }
    if (s.fetching())
        return;  // a refresh keeps the current content until it ends
    if (s.error()) {
        m_status->showError(m_tr.tr("retry") + QStringLiteral(" — ") + core::userErrorText(s.failure(), m_tr),
                            m_tr.tr("retry"));
        return;
    }
    // The list can be dereferenced here: there is a result and it is not an error.
    m_list->setCountries(*s.list());
    if (s.list()->empty())
        m_status->showMessage(QString(), m_tr.tr("countries"));
    else
        m_status->showContent();
}

void CountriesTab::openCountry(int index)
{
    const auto& list = m_ctx.countries.list();
    // The row is checked against the store's present list, which a failed fetch removes, and
    // without a router a tap does nothing.
    if (!list || index < 0 || index >= int(list->size()) || !m_ctx.router)
        return;
    // The row number goes along as the accent, next to the name, so the page opened does not have
    // to look them up.
    const CountryRecord& c = (*list)[std::size_t(index)];
    // The id is one path segment, whatever it holds.
    m_ctx.router->push(QStringLiteral("/rooms/") + core::pathSegment(c.id),
                       QVariantMap{{QStringLiteral("name"), c.name}, {QStringLiteral("accent"), index}});
}

void CountriesTab::showEvent(QShowEvent* event)
{
    // Coming back to the tab after a page above it closed refreshes it.
    if (m_shownOnce && !event->spontaneous())
        m_ctx.countries.invalidate();
    // Set only now, so the first show does not repeat the fetch the constructor asked for.
    // Spontaneous shows, such as a window being restored, do not refetch either.
    m_shownOnce = true;
    QWidget::showEvent(event);
}

}  // namespace kv::lobby
