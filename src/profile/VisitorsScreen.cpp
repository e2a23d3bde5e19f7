/*
 * Builds the visitors page empty and fills it from one request. The constructor lays out the bar,
 * the spinner, the hidden "no_visitors" text and a scrolled column that ends in a stretch; load()
 * then awaits the list and inserts its rows above that stretch. A shared flag, cleared by the
 * destructor, tells the resumed load() whether the page still exists.
 */
#include "profile/VisitorsScreen.h"

#include "core/ui/Spinner.h"
#include "profile/ProfileApi.h"
#include "profile/ProfilePageBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::profile {

VisitorsScreen::VisitorsScreen(const ProfileContext& context, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("visitorsScreen"));
    const core::Translator& t = m_context.translator;
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ProfilePageBar(t.tr("visitors"), std::move(onBack), this));
    m_spinner = new core::Spinner(core::Spinner::kDefaultSize, this);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_empty = new QLabel(t.tr("no_visitors"), this);
    m_empty->setObjectName(QStringLiteral("no_visitors"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    column->addWidget(m_empty);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    // Keeps few rows at the top. It must stay the last item, because load() inserts at count() -
    // 1.
    m_rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

VisitorsScreen::~VisitorsScreen()
{
    *m_alive = false;
}

QCoro::Task<> VisitorsScreen::load()
{
    // The coroutine's own share of the flag outlives the page, so the check after the await reads
    // no deleted member.
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    m_spinner->show();
    // Stays empty when the request throws, which then shows "no_visitors" as an empty list does.
    QList<QVariantMap> maps;
    try {
        maps = co_await ProfileApi(api).getMyVisitors();
    } catch (...) {
    }
    if (!*alive)
        co_return;
    m_spinner->hide();
    m_visitors = ProfileVisitor::listOf(maps);
    m_empty->setVisible(m_visitors.isEmpty());
    for (int i = 0; i < m_visitors.size(); ++i) {
        // The line goes before each row but the first: three visitors give row, line, row, line,
        // row.
        if (i > 0) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFixedHeight(1);
            m_rows->insertWidget(m_rows->count() - 1, line);
        }
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("visitorRow"));
        auto* h = new QHBoxLayout(row);
        auto* name = new QLabel(m_visitors[i].name, row);
        name->setObjectName(QStringLiteral("visitorName"));
        // Names come from other members, so markup in them is shown as typed.
        name->setTextFormat(Qt::PlainText);
        auto* date = new QLabel(m_visitors[i].date, row);
        date->setObjectName(QStringLiteral("visitedAt"));
        date->setTextFormat(Qt::PlainText);
        h->addWidget(name, 1);
        h->addWidget(date);
        m_rows->insertWidget(m_rows->count() - 1, row);
    }
}

}  // namespace kv::profile
