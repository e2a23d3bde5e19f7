/*
 * Builds a scrolling column of eight menu rows and keeps the subtitles of the two rating rows up
 * to date. A tap is dispatched by row number to a route, the clipboard or the rating dialog.
 * Ratings arrive through a coroutine: fetchSummary() numbers each request, loadSummary() awaits it
 * and discards outdated answers, and applySubtitles() writes the stored summary into the rows.
 */
#include "lobby/MoreTab.h"

#include "BuildConfig.h"
#include "core/nav/Router.h"
#include "core/async/Spawn.h"
#include "core/ui/ScrollPane.h"
#include "lobby/LobbyApi.h"
#include "lobby/MoreMenuRow.h"
#include "lobby/RatingSubtitle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace kv::lobby {

namespace {
struct Entry {
    const char* labelKey;
    const char* icon;
};
// The position is the row's identity: the tap switch and applySubtitles() use the same numbers, so
// a reordering has to change all three places.
constexpr Entry kEntries[8] = {{"settings", "⚙"},    {"share_app", "⤴"}, {"rate_app", "★"},
                               {"rate_support", "🎧"}, {"about_us", "ℹ"},  {"faq", "❓"},
                               {"terms_of_use", "📄"}, {"privacy_policy", "🔐"}};
}  // namespace

MoreTab::MoreTab(LobbyContext& context, const core::Translator& t, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_tr(t)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new core::ScrollPane(this);
    auto* body = new QWidget(scroll);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 10, 0, 10);
    v->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        auto* row = new MoreMenuRow(i, QString::fromUtf8(kEntries[i].icon), body);
        row->setLabel(t.tr(kEntries[i].labelKey));
        v->addWidget(row);
        m_rows.push_back(row);
        connect(row, &MoreMenuRow::tapped, this, [this, i] {
            auto push = [this](const char* path) {
                if (m_ctx.router)
                    m_ctx.router->push(QString::fromLatin1(path));
            };
            switch (i) {
            case 0: push("/settings"); break;
            case 1: shareApp(); break;
            case 2: openRating(QStringLiteral("app")); break;
            case 3: openRating(QStringLiteral("support")); break;
            case 4: push("/about"); break;
            case 5: push("/faq"); break;
            case 6: push("/terms"); break;
            case 7: push("/privacy"); break;
            default: break;
            }
        });
    }
    v->addStretch();
    scroll->setContent(body);  // the home backdrop shows through
    outer->addWidget(scroll);
    // Runs after the loop because applySubtitles() indexes rows 2 and 3, which must exist however
    // soon the answer comes.
    fetchSummary();
}

void MoreTab::fetchSummary() { core::spawn(loadSummary(++m_number)); }

QCoro::Task<> MoreTab::loadSummary(int number)
{
    // The tab may be destroyed during the await, so members are read afterwards only once this
    // pointer has been checked.
    QPointer<MoreTab> self(this);
    std::optional<QJsonObject> answer;
    try {
        answer = co_await m_ctx.api.ratingsSummary();
    } catch (...) {
        // No subtitles then; the next showing or rating tries again.
    }
    // Only the latest request counts: if request 2 starts while 1 is pending, m_number is 2 and
    // the answer to 1 is dropped without a signal.
    if (!self || number != m_number)
        co_return;
    // After a failure the previous summary stays, and summaryFetched() is still emitted.
    if (answer)
        m_summary = std::move(answer);
    applySubtitles();
    Q_EMIT summaryFetched();
}

void MoreTab::applySubtitles()
{
    m_rows[2]->setSubtitle(ratingSubtitle(m_summary, QStringLiteral("app")));
    m_rows[3]->setSubtitle(ratingSubtitle(m_summary, QStringLiteral("support")));
}

void MoreTab::openRating(const QString& kind)
{
    QPointer<MoreTab> self(this);
    if (!m_ctx.openRating) {
        fetchSummary();
        return;
    }
    // The callback holds a QPointer because it can be called after the tab is gone.
    m_ctx.openRating(window(), kind, [self] {
        if (self)
            self->fetchSummary();
    });
}

void MoreTab::shareApp()
{
    const QString text = m_tr.tr("share_text") + QLatin1Char('\n') + QString::fromUtf8(build::kDownloadSite);
    QGuiApplication::clipboard()->setText(text);
    if (m_ctx.showInfo)
        m_ctx.showInfo(window(), m_tr.tr("share_copied"));
}

}  // namespace kv::lobby
