/*
 * Searches rooms as the user types. A text change restarts the debounce timer, its timeout starts
 * a search, and the answer is stored and drawn by render. What is shown follows entirely from the
 * busy flag, the error and the results, so code that changes one of them calls render afterwards.
 * The request number and the current text together decide whether an answer still counts.
 */
#include "lobby/RoomSearchScreen.h"

#include "core/async/Spawn.h"
#include "lobby/LobbyApi.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/LobbyStyle.h"
#include "lobby/RoomListView.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::lobby {

RoomSearchScreen::RoomSearchScreen(LobbyContext& context, const core::Translator& t, bool dark, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_tr(t), m_field(new QLineEdit(this)), m_debounce(new QTimer(this)),
      m_status(new LobbyStatusView(this)), m_list(new RoomListView(context.favorites, false))
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* fieldRow = new QVBoxLayout;
    fieldRow->setContentsMargins(12, 12, 12, 6);
    fieldRow->addWidget(m_field);
    v->addLayout(fieldRow);
    v->addWidget(m_status, 1);

    const QColor fill = dark ? LobbyStyle::kFieldDark : LobbyStyle::kFieldLight;
    const QColor text = dark ? LobbyStyle::kTitleDark : QColor(0, 0, 0, 222);
    const QColor hint = dark ? LobbyStyle::kHintDark : LobbyStyle::kHintLight;
    m_field->setPlaceholderText(t.tr("search_rooms_hint"));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumHeight(48);
    m_field->addAction(new QAction(QStringLiteral("🔍"), m_field), QLineEdit::LeadingPosition);
    // HexArgb keeps the text colour's alpha, which plain name() would drop: (0, 0, 0, 222) becomes
    // #de000000.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 16px;"
                                          " padding: 0 12px; font-size: 15px; }")
                               .arg(fill.name(), text.name(QColor::HexArgb)));
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::PlaceholderText, hint);
    m_field->setPalette(pal);
    m_status->setDark(dark);
    m_status->setContent(m_list);

    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDebounceMs);
    // m_pending is read when the timer fires, so the search uses the last text typed.
    connect(m_debounce, &QTimer::timeout, this, [this] { core::spawn(runSearch(m_pending)); });
    connect(m_field, &QLineEdit::textChanged, this, &RoomSearchScreen::onQueryChanged);
    connect(m_list, &RoomListView::enterRequested, this, [this](const QString& id, const QString& name) {
        if (m_ctx.openRoomEntry)
            m_ctx.openRoomEntry(window(), id, name);
    });
    render();
}

void RoomSearchScreen::onQueryChanged(const QString& text)
{
    // Each change starts the wait anew: with changes at 0 and 200 ms, one search starts at 550 ms.
    m_debounce->stop();
    const QString trimmed = text.trimmed();
    m_current = trimmed;
    m_error.reset();
    if (!trimmed.isEmpty()) {
        // Busy from the keystroke on, not from the request, so that older results do not stay
        // visible during the wait.
        m_busy = true;
        m_pending = trimmed;
        m_debounce->start();
    } else {
        // Cleared: whatever is still on its way is not shown.
        ++m_request;
        m_results.reset();
        m_busy = false;
    }
    render();
}

QCoro::Task<> RoomSearchScreen::runSearch(QString query)
{
    QPointer<RoomSearchScreen> self(this);
    const int number = ++m_request;
    // Stays unset when the call throws, which tells a failure from an answer with no rooms.
    std::optional<QJsonArray> answer;
    try {
        answer = co_await m_ctx.api.searchRooms(query);
    } catch (...) {
    }
    // Gone, or a newer search started, or the field no longer holds this query.
    if (!self)
        co_return;
    // The number catches a newer search or a cleared field; the text catches a change still
    // waiting in the debounce, which has not taken a number yet. The busy flag is left alone, as
    // it now belongs to the newer query.
    if (number != m_request || m_current != query) {
        Q_EMIT searchFinished(false);
        co_return;
    }
    m_busy = false;
    if (answer) {
        std::vector<RoomRecord> rooms;
        // Entries that fromJson turns down are skipped, so one bad entry does not cost the rest.
        // If none remain, the outcome reads as no results.
        for (const QJsonValue& v : *answer)
            if (auto r = RoomRecord::fromJson(v.toObject()))
                rooms.push_back(std::move(*r));
        m_results = std::move(rooms);
    } else {
        m_error = m_tr.tr("search_failed");
    }
    render();
    Q_EMIT searchApplied();
    Q_EMIT searchFinished(true);
}

// The order of the tests matters: results of an earlier query may still be held while a search
// runs or after it failed, so busy and error come first. Unset results mean nothing was searched
// yet or the field was cleared; an empty list means nothing was found.
void RoomSearchScreen::render()
{
    if (m_busy) {
        m_status->showLoading();
    } else if (m_error) {
        m_status->showMessage(QString(), *m_error);
    } else if (!m_results) {
        m_status->showMessage(QStringLiteral("🔍"), m_tr.tr("search_rooms_hint"));
    } else if (m_results->empty()) {
        m_status->showMessage(QStringLiteral("🚫"), m_tr.tr("search_no_results"));
    } else {
        m_list->setRooms(*m_results);
        m_status->showContent();
    }
}

}  // namespace kv::lobby
