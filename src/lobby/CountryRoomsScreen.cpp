/*
 * Shows one country's rooms between a header and the home bar, fetching them in a coroutine.
 * Refresh, retry and coming back to the page all lead to invalidate, which numbers the fetch; the
 * newest fetch fills the list and records its outcome, and render then picks what the status view
 * shows. A language change also passes through render, since the status texts are translated.
 */
#include "lobby/CountryRoomsScreen.h"

#include "core/api/UserErrorText.h"
#include "lobby/LobbyJson.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/ui/HomeBottomBar.h"
#include "core/nav/HomeTabs.h"
#include "core/nav/Router.h"
#include "core/async/Spawn.h"
#include "lobby/LobbyApi.h"
#include "lobby/LobbyBackdrop.h"
#include "lobby/LobbyHeader.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/LobbyStyle.h"
#include "lobby/RoomListView.h"

#include <QJsonArray>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv::lobby {

// The base class is initialised before the members, so it can still read context.settings; from
// m_ctx on, the context has been moved from and the later initialisers must use m_ctx.
CountryRoomsScreen::CountryRoomsScreen(LobbyContext context, QString countryId, QString name,
                                       std::optional<int> accent, QWidget* parent)
    : Page(context.settings, parent), m_ctx(std::move(context)), m_countryId(std::move(countryId)),
      m_name(std::move(name)), m_accent(accent), m_header(new LobbyHeader(this)), m_status(new LobbyStatusView(this)),
      m_list(new RoomListView(m_ctx.favorites, false)), m_bar(new core::HomeBottomBar(0, translator(), this))
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(m_header);
    v->addWidget(m_status, 1);
    v->addWidget(m_bar);
    m_status->setContent(m_list);
    m_header->setRefreshAction([this] { invalidate(); });
    m_header->setBackAction([this] {
        // The router is looked up when the button is pressed, and without one the press does
        // nothing.
        if (m_ctx.router)
            m_ctx.router->pop();
    });
    if (m_accent)
        m_header->setAccent(LobbyStyle::accentPalette(*m_accent));
    connect(m_status, &LobbyStatusView::retryClicked, this, &CountryRoomsScreen::invalidate);
    connect(m_bar, &core::HomeBottomBar::tabTapped, this, [this](int i) {
        if (m_ctx.router)
            core::switchHomeTab(m_ctx.homeTab, *m_ctx.router, i);
    });
    connect(m_list, &RoomListView::enterRequested, this, [this](const QString& id, const QString& roomName) {
        if (m_ctx.openRoomEntry)
            m_ctx.openRoomEntry(this, id, roomName);
    });
    finishBuild();
    invalidate();
}

bool CountryRoomsScreen::dark() const { return m_ctx.settings.themeMode() == core::ThemeMode::dark; }

// Uses the bar, header and status view, so it must not run before the constructor has created
// them.
void CountryRoomsScreen::retranslate(const core::Translator& t)
{
    setLayoutDirection(t.textDirection());
    m_bar->setTranslator(t);
    // With an accent the title is white in both themes; otherwise the theme decides its colour.
    const QColor title = m_accent ? QColor(Qt::white) : (dark() ? LobbyStyle::kTitleDark : LobbyStyle::kTitleLight);
    m_header->setTitle(m_name, title);
    m_status->setDark(dark());
    render();
}

void CountryRoomsScreen::invalidate()
{
    // No render here: the current list or error stays in view while the request runs.
    m_fetching = true;
    // The raised number is both stored and passed on, so a fetch matches m_number until the next
    // invalidate.
    core::spawn(fetch(++m_number));
}

QCoro::Task<> CountryRoomsScreen::fetch(int number)
{
    QPointer<CountryRoomsScreen> self(this);
    const QString id = m_countryId;
    std::optional<QJsonArray> answer;
    QString error;
    std::exception_ptr failure;
    try {
        answer = co_await m_ctx.api.roomsByCountry(id);
    } catch (...) {
        error = core::currentExceptionText();
        failure = std::current_exception();
    }
    // The page may have been destroyed during the wait, so self is tested before m_number is read.
    // If fetch 1 answers after fetch 2 was started, 1 differs from 2 and its answer is dropped,
    // leaving m_fetching set for fetch 2.
    if (!self || number != m_number)
        co_return;
    m_fetching = false;
    // Set on failure too and never cleared, so the loading view appears only before the first
    // outcome.
    m_hasResult = true;
    if (answer) {
        std::vector<RoomRecord> rooms;
        for (const QJsonValue& v : *answer)
            if (auto r = RoomRecord::fromJson(v.toObject()))
                rooms.push_back(std::move(*r));
        // Counted before the move, after which the vector's size can no longer be relied on.
        m_count = rooms.size();
        m_list->setRooms(std::move(rooms));
        m_error.reset();
        m_failure = nullptr;
    } else {
        qCInfo(lcLobby) << "[rooms] fetch failed:" << error;
        // The earlier rooms and count stay as they were; render tests the error first, so they do
        // not show through.
        m_error = error;
        m_failure = failure;
    }
    // Runs before the signal, so listeners to fetchFinished find the view up to date.
    render();
    Q_EMIT fetchFinished();
}

void CountryRoomsScreen::render()
{
    const core::Translator t = translator();
    // The order matters: m_count is also 0 before any fetch has succeeded, so testing it earlier
    // would report no rooms while loading or after a failure.
    if (!m_hasResult)
        m_status->showLoading();
    else if (m_error)
        m_status->showError(t.tr("retry") + QStringLiteral(" — ") + core::userErrorText(m_failure, t), t.tr("retry"));
    else if (m_count == 0)
        m_status->showMessage(QString(), t.tr("no_rooms"));
    else
        m_status->showContent();
}

void CountryRoomsScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    LobbyBackdrop::paint(p, rect(), dark());
}

void CountryRoomsScreen::showEvent(QShowEvent* event)
{
    // Shown again after a page or sheet above it closed: the list may have changed.
    if (m_shownOnce && !event->spontaneous())
        invalidate();
    // The first show is passed over because the constructor has already started a fetch.
    m_shownOnce = true;
    Page::showEvent(event);
}

}  // namespace kv::lobby
