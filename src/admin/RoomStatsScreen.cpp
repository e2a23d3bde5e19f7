/*
 * Keeps a room's statistics page in step with its requests: a load marks the state busy, redraws,
 * asks the server and redraws with the figures or an error. Drawing goes from m_state through
 * rebuild(), which replaces the whole scroll body, so code that changes the state must call it
 * afterwards. m_serial numbers the loads, and an answer whose number is no longer the newest
 * changes nothing. Buttons inside the body reach load() through the event loop, since the redraw
 * deletes them; the refresh button sits outside and calls it directly.
 */
#include "admin/RoomStatsScreen.h"

#include "admin/RoomStatsApi.h"
#include "admin/StaffPageChrome.h"
#include "admin/StatsBarChart.h"
#include "admin/StatsFigures.h"
#include "admin/StatsTile.h"
#include "core/async/Spawn.h"
#include "core/ui/PullToRefresh.h"
#include "core/ui/Spinner.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kPurple(0x7C, 0x3A, 0xED);
const QColor kBlue(0x25, 0x63, 0xEB);
const QColor kAmber(0xF5, 0x9E, 0x0B);
const QColor kTeal(0x0D, 0x94, 0x88);

QLabel* heading(const QString& text, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("font-size:15px;font-weight:800;"));
    return l;
}

// The widget becomes a child of the returned box through the layout. The style rule names the box
// by its object name, so the border doesn't spread to the widgets inside.
QWidget* card(QWidget* inside)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("statsCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#statsCard{border:1px solid rgba(0,0,0,24);border-radius:12px;}"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(inside);
    return box;
}

// A key missing from the answer arrives here as an undefined value, so statsNumber() decides what
// is shown for it.
QString number(const QJsonValue& v) { return QString::number(statsNumber(v)); }

}  // namespace

// The first picture is the spinner, because the state begins busy; no request goes out until
// load(). The refresh button and the scroll area must exist before rebuild(), which uses both
// without a check.
RoomStatsScreen::RoomStatsScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
    : core::ModalOverlay(&window), m_api(api), m_language(language), m_t(language)
{
    m_state.roomId = std::move(roomId);
    setObjectName(QStringLiteral("roomStatsScreen"));
    setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    const StaffPageChrome chrome = StaffPageChrome::build(*this, m_t.tr("room_stats"), [this] { leave(); });
    QWidget* panel = chrome.panel;
    setModalCard(panel);
    m_title = chrome.title;
    m_title->setObjectName(QStringLiteral("roomStatsTitle"));
    m_refresh = new QToolButton(panel);
    m_refresh->setObjectName(QStringLiteral("roomStatsRefresh"));
    m_refresh->setText(QStringLiteral("⟳"));
    connect(m_refresh, &QToolButton::clicked, this, &RoomStatsScreen::load);
    chrome.bar->addWidget(m_refresh);
    QVBoxLayout* col = chrome.column;
    m_scroll = new QScrollArea(panel);
    m_scroll->setObjectName(QStringLiteral("roomStatsBody"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* pull = new core::PullToRefresh(*m_scroll);
    connect(pull, &core::PullToRefresh::refreshRequested, this, &RoomStatsScreen::load);
    col->addWidget(m_scroll, 1);
    setGeometry(window.rect());
    window.installEventFilter(this);
    rebuild();
}

RoomStatsScreen::~RoomStatsScreen() = default;

RoomStatsScreen* RoomStatsScreen::open(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
{
    auto* page = new RoomStatsScreen(window, api, std::move(roomId), language);
    page->show();
    page->raise();
    page->load();
    return page;
}

void RoomStatsScreen::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    // Hidden at once but deleted from the event loop, so the signal handler that called this can
    // still finish. Until then the page exists, which is why runLoad() tests m_leaving beside the
    // pointer.
    hide();
    deleteLater();
}

const char* RoomStatsScreen::errorKey(const QString& reason)
{
    if (reason == QLatin1String("forbidden"))
        return "stats_forbidden";
    if (reason == QLatin1String("unavailable"))
        return "stats_unavailable";
    return "stats_failed";
}

void RoomStatsScreen::load()
{
    // State first, picture second: the spinner replaces the old figures and the refresh button is
    // disabled before the request starts.
    m_state.busy = true;
    m_state.error.reset();
    rebuild();
    // The number is raised before the coroutine starts, so a load still waiting is outdated at
    // once. Say load 1 asks for 7 days and load 2 for 30: when answer 1 arrives, 1 != 2 and it is
    // dropped, with busy left true for load 2.
    core::spawn(runLoad(++m_serial, m_state.days));
}

void RoomStatsScreen::selectDays(int days)
{
    // Other periods are ignored without a reload, since the buttons and headings know just these
    // two. Choosing the current period again does load afresh.
    if (days != 7 && days != 30)
        return;
    m_state.days = days;
    load();
}

QCoro::Task<> RoomStatsScreen::runLoad(quint64 serial, int days)
{
    // The page can be deleted while the request runs, so the client and the room are taken before
    // the wait, and after it the pointer is tested ahead of any member.
    QPointer<RoomStatsScreen> self(this);
    core::ApiClient& client = m_api;
    const QString room = m_state.roomId;
    const QJsonObject answer = co_await RoomStatsApi(client).roomStats(room, days);
    // A later load owns the page: this answer is for a period or moment no longer asked for.
    if (!self || m_leaving || serial != m_serial)
        co_return;
    m_state.busy = false;
    // Strict comparison: the number 1 or the text "true" in "ok" counts as a failure.
    if (answer.value(QLatin1String("ok")) == QJsonValue(true)) {
        m_state.stats = answer;
    } else {
        const QJsonValue reason = answer.value(QLatin1String("reason"));
        m_state.error = reason.isString() && !reason.toString().isEmpty() ? reason.toString() : QStringLiteral("failed");
    }
    rebuild();
    Q_EMIT loaded();
}

// The cases are tried in order: busy hides an error, and an error hides figures from an earlier
// load. If 7 days loaded and 30 days then failed, stats still holds the first answer, yet the
// error view is drawn.
void RoomStatsScreen::rebuild()
{
    m_refresh->setEnabled(!m_state.busy);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 16);
    if (m_state.busy) {
        auto* spinner = new core::Spinner(core::Spinner::kDefaultSize, body);
        spinner->setObjectName(QStringLiteral("roomStatsSpinner"));
        col->addStretch(1);
        col->addWidget(spinner, 0, Qt::AlignCenter);
        col->addStretch(1);
    } else if (m_state.error) {
        col->addStretch(1);
        auto* icon = new QLabel(QStringLiteral("📉"), body);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("font-size:40px;color:#9CA3AF;"));
        auto* message = new QLabel(m_t.tr(errorKey(*m_state.error)), body);
        message->setObjectName(QStringLiteral("roomStatsError"));
        message->setTextFormat(Qt::PlainText);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        auto* retry = new QPushButton(m_t.tr("retry"), body);
        retry->setObjectName(QStringLiteral("roomStatsRetry"));
        // Queued: the load rebuilds the body, this button with it.
        connect(retry, &QPushButton::clicked, this, &RoomStatsScreen::load, Qt::QueuedConnection);
        col->addWidget(icon);
        col->addWidget(message);
        col->addSpacing(12);
        col->addWidget(retry, 0, Qt::AlignCenter);
        col->addStretch(1);
    } else if (m_state.stats) {
        // buildStats() makes its own body and layout, so the empty one is freed here; it has no
        // parent that would do it.
        delete body;
        body = buildStats(*m_state.stats);
    } else {
        col->addStretch(1);
    }
    // The scroll area deletes the previous body with everything in it, so no pointer to a widget
    // in there may be kept across a rebuild.
    m_scroll->setWidget(body);
}

// Returns a body without a parent; the scroll area takes it in rebuild(). A missing or mistyped
// object or array in the answer reads as an empty one, so a partial answer still gives a page with
// all its sections.
QWidget* RoomStatsScreen::buildStats(const QJsonObject& s)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("roomStatsContent"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);

    // The period choice.
    auto* choice = new QWidget(body);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    choiceRow->addStretch(1);
    auto* group = new QButtonGroup(choice);
    for (const auto& [days, key] : {std::pair{7, "stats_7d"}, std::pair{30, "stats_30d"}}) {
        auto* b = new QPushButton(m_t.tr(key), choice);
        b->setObjectName(QStringLiteral("statsDays%1").arg(days));
        b->setCheckable(true);
        b->setChecked(m_state.days == days);
        group->addButton(b, days);
        choiceRow->addWidget(b);
    }
    choiceRow->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, [this](int days) {
        // Queued, because selectDays() deletes the clicked button by rebuilding the body. With the
        // page as context, a call still pending when the page is deleted is discarded.
        QMetaObject::invokeMethod(this, [this, days] { selectDays(days); }, Qt::QueuedConnection);
    });
    col->addWidget(choice);

    auto tiles = [body](QList<StatsTile*> list) {
        auto* row = new QWidget(body);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        for (StatsTile* t : list)
            h->addWidget(t, 1);
        return row;
    };
    const QJsonObject today = s.value(QLatin1String("today")).toObject();
    col->addWidget(heading(m_t.tr("stats_today"), QStringLiteral("statsTodayHeading")));
    col->addWidget(tiles({new StatsTile(m_t.tr("stats_present_now"), number(s.value(QLatin1String("presentNow"))),
                                        QStringLiteral("👥"), kGreen),
                          new StatsTile(m_t.tr("stats_visits"), number(today.value(QLatin1String("visits"))),
                                        QStringLiteral("🚶"), kPurple),
                          new StatsTile(m_t.tr("stats_uniques"), number(today.value(QLatin1String("uniques"))),
                                        QStringLiteral("👤"), kBlue),
                          new StatsTile(m_t.tr("stats_peak"), number(today.value(QLatin1String("peak"))),
                                        QStringLiteral("📈"), kAmber)}));
    // m_state.days fits the figures here: selectDays() starts a load whenever it sets it, and
    // answers to earlier loads are dropped.
    col->addWidget(heading(m_t.tr(m_state.days == 7 ? "stats_last_7" : "stats_last_30"),
                           QStringLiteral("statsPeriodHeading")));
    col->addWidget(tiles({new StatsTile(m_t.tr("stats_total_visits"), number(s.value(QLatin1String("visits"))),
                                        QStringLiteral("🚶"), kPurple),
                          new StatsTile(m_t.tr("stats_avg_uniques"), number(s.value(QLatin1String("avgUniques"))),
                                        QStringLiteral("👤"), kBlue),
                          new StatsTile(m_t.tr("stats_max_peak"), number(s.value(QLatin1String("peak"))),
                                        QStringLiteral("📈"), kAmber)}));

    QList<int> dayValues;
    QStringList dayLabels;
    for (const QJsonValue& e : s.value(QLatin1String("list")).toArray()) {
        const QJsonObject o = e.toObject();
        dayValues << statsNumber(o.value(QLatin1String("visits")));
        dayLabels << statsDayLabel(o.value(QLatin1String("day")));
    }
    col->addWidget(heading(m_t.tr("stats_daily_visits"), QStringLiteral("statsDailyHeading")));
    auto* daily = new StatsBarChart(dayValues, dayLabels, kPurple, m_state.days <= 10 ? 1 : 5, std::nullopt);
    daily->setObjectName(QStringLiteral("statsDailyChart"));
    col->addWidget(card(daily));

    col->addWidget(heading(m_t.tr("stats_peak_hours"), QStringLiteral("statsHoursHeading")));
    const QJsonArray hoursArray = s.value(QLatin1String("hours")).toArray();
    QList<int> hours(24, 0);
    // The index is the hour, so an array of another length isn't used at all: 23 entries leave 24
    // zeros.
    if (hoursArray.size() == 24)
        for (int h = 0; h < 24; ++h)
            hours[h] = statsNumber(hoursArray.at(h));
    QStringList hourLabels;
    for (int h = 0; h < 24; ++h)
        hourLabels << QString::number(h);
    std::optional<int> peakHour;
    // Absent or null means no busiest hour: its label is left out and the chart gets none. A
    // number above 23 is lowered to 23, the last index of hours.
    if (const QJsonValue p = s.value(QLatin1String("peakHour")); p.isDouble())
        peakHour = std::min(23, statsNumber(p));
    auto* hoursBox = new QWidget;
    auto* hb = new QVBoxLayout(hoursBox);
    hb->setContentsMargins(0, 0, 0, 0);
    if (peakHour) {
        auto* busiest = new QLabel(m_t.tr("stats_busiest_hour") + QStringLiteral(": ") +
                                       statsHourLabel(m_t, *peakHour),
                                   hoursBox);
        busiest->setObjectName(QStringLiteral("statsBusiestHour"));
        busiest->setTextFormat(Qt::PlainText);
        busiest->setStyleSheet(QStringLiteral("font-weight:700;"));
        hb->addWidget(busiest);
    }
    auto* hourly = new StatsBarChart(hours, hourLabels, kGreen, 3, peakHour);
    hourly->setObjectName(QStringLiteral("statsHoursChart"));
    hb->addWidget(hourly);
    auto* note = new QLabel(m_t.tr("stats_hours_note"), hoursBox);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-size:11px;color:#6B7280;"));
    hb->addWidget(note);
    col->addWidget(card(hoursBox));

    col->addWidget(heading(m_t.tr("stats_top_mods"), QStringLiteral("statsModsHeading")));
    auto* mods = new QWidget;
    mods->setObjectName(QStringLiteral("statsMods"));
    auto* mb = new QVBoxLayout(mods);
    mb->setContentsMargins(0, 0, 0, 0);
    const QJsonArray modList = s.value(QLatin1String("mods")).toArray();
    if (modList.isEmpty()) {
        auto* none = new QLabel(m_t.tr("stats_no_mods"), mods);
        none->setObjectName(QStringLiteral("statsNoMods"));
        none->setAlignment(Qt::AlignCenter);
        mb->addWidget(none);
    }
    // The first entry's count sets the scale of the bars. The list is drawn in the order it came,
    // without sorting, and the number shown is the position in it.
    const int first = modList.isEmpty() ? 0 : statsNumber(modList.first().toObject().value(QLatin1String("count")));
    for (int i = 0; i < modList.size(); ++i) {
        const QJsonObject m = modList.at(i).toObject();
        const int count = statsNumber(m.value(QLatin1String("count")));
        auto* row = new QWidget(mods);
        row->setObjectName(QStringLiteral("statsModRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        auto* pos = new QLabel(QString::number(i + 1), row);
        pos->setStyleSheet(QStringLiteral("font-weight:800;"));
        auto* name = new QLabel(row);
        name->setObjectName(QStringLiteral("statsModName"));
        name->setTextFormat(Qt::PlainText);
        name->setText(m.value(QLatin1String("name")).toString());
        name->setStyleSheet(QStringLiteral("font-weight:600;"));
        name->setMinimumWidth(0);
        // The name's own length doesn't count for the layout, so a long one can't push the bar and
        // the count out of the row.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* progress = new QProgressBar(row);
        progress->setObjectName(QStringLiteral("statsModBar"));
        progress->setTextVisible(false);
        progress->setFixedHeight(8);
        progress->setRange(0, 1000);
        // Thousandths of the first count: with first 40, a count of 10 gives 10 * 1000 / 40 = 250,
        // a quarter of the bar. A larger later count, say 50, gives 1250 and is capped at 1000; a
        // first of 0 skips the division. The product is 64-bit because count * 1000 leaves the int
        // range from 2147484 on.
        progress->setValue(first < 1 ? 0 : int(std::min<qint64>(1000, qint64(count) * 1000 / first)));
        progress->setStyleSheet(QStringLiteral("QProgressBar{background:rgba(13,148,136,38);border:none;border-radius:4px;}"
                                               "QProgressBar::chunk{background:%1;border-radius:4px;}")
                                    .arg(kTeal.name()));
        auto* c = new QLabel(QString::number(count), row);
        c->setObjectName(QStringLiteral("statsModCount"));
        c->setStyleSheet(QStringLiteral("font-weight:700;"));
        c->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        h->addWidget(pos);
        h->addWidget(name, 3);
        h->addWidget(progress, 4);
        h->addWidget(c);
        mb->addWidget(row);
    }
    col->addWidget(card(mods));
    col->addStretch(1);
    return body;
}

bool RoomStatsScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the page as large as the window. The resize isn't consumed: it goes on to the base
    // filter like other events.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return core::ModalOverlay::eventFilter(watched, event);
}

// Fills the page with the palette's window colour, so the window underneath doesn't show through.
// The base class's painting isn't called.
void RoomStatsScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

}  // namespace kv::admin
