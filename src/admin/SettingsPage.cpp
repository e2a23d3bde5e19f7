/*
 * Builds the settings page frame, runs one save at a time and turns the page's end into a
 * coroutine result. Save goes through save(), which checks and then spawns runSave(); that awaits
 * the subclass's sendSave() and either hands the value to end() or shows a message and lets the
 * user try again. Leaving reaches end() without a value. Both end() and the destructor mark the
 * shared Outcome done and wake the coroutines suspended in result(). Those hold the Outcome by
 * shared pointer, so they can finish after the widget is gone.
 */
#include "admin/SettingsPage.h"

#include "core/api/ApiClient.h"
#include "core/api/ApiError.h"
#include "core/async/Spawn.h"
#include "core/net/NetworkException.h"
#include "core/ui/HeaderBackButton.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"
#include "core/ui/Spinner.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QEvent>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <coroutine>

namespace kv::admin {

SettingsPage::SettingsPage(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
    : core::ModalOverlay(&window), m_api(api), m_roomId(std::move(roomId)), m_language(language), m_t(language)
{
    setObjectName(QStringLiteral("settingsPage"));
    setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("settingsPagePanel"));
    m_panel->setAutoFillBackground(true);
    setModalCard(m_panel);
    outer->addWidget(m_panel);
    auto* col = new QVBoxLayout(m_panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* bar = new QWidget(m_panel);
    bar->setObjectName(QStringLiteral("settingsPageTitleBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 8, 8);
    auto* back = new core::HeaderBackButton([this] { leave(); }, bar);
    back->setObjectName(QStringLiteral("settingsPageBack"));
    markCancel(back);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("settingsPageTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    barRow->addWidget(back);
    barRow->addSpacing(8);
    barRow->addWidget(m_title, 1);
    col->addWidget(bar);

    m_scroll = new QScrollArea(m_panel);
    // The content follows the viewport's width, so wrapping labels wrap instead of widening the
    // column.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(m_scroll);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(0);
    // The layout is already on the content widget here; QScrollArea needs it set before
    // setWidget().
    m_scroll->setWidget(content);
    col->addWidget(m_scroll, 1);

    // The filter reacts only to later resizes, so the first size has to be taken by hand.
    setGeometry(window.rect());
    window.installEventFilter(this);
}

namespace {

// Waits for the page's end; the waiters resume from the application's queue, never from
// inside the page, and whatever happens to the page afterwards.
struct OutcomeAwaiter {
    std::shared_ptr<SettingsPage::Outcome> outcome;
    // On a page that has already ended, result() goes on without suspending.
    bool await_ready() const noexcept { return outcome->done; }
    void await_suspend(std::coroutine_handle<> waiter) { outcome->waiters.push_back(waiter); }
    void await_resume() const noexcept {}
};

// Each handle may be resumed only once, so the list is emptied before anything is queued. The
// timers hang on qApp: with the page as their context, its destruction would drop them and the
// waiters would stay suspended for good.
void resumeWaiters(const std::shared_ptr<SettingsPage::Outcome>& outcome)
{
    auto waiters = std::move(outcome->waiters);
    outcome->waiters.clear();
    for (std::coroutine_handle<> h : waiters)
        QTimer::singleShot(0, qApp, [h] { h.resume(); });
}

}  // namespace

// After end() the Outcome is already done, so finished() is not emitted a second time. When it is
// emitted from here, the subclass part is already destroyed, and receivers must not reach into it.
SettingsPage::~SettingsPage()
{
    // A page taken down from outside still ends its awaiters, without a result.
    if (!m_outcome->done) {
        m_outcome->done = true;
        resumeWaiters(m_outcome);
        Q_EMIT finished();
    }
}

void SettingsPage::setTitleKey(const char* key) { m_title->setText(m_t.tr(key)); }

// The label is created without a parent; the caller owns it until a layout on a widget takes it
// in.
QLabel* SettingsPage::plainLabel(const QString& text, const QString& name, const char* style)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (style)
        l->setStyleSheet(QLatin1String(style));
    return l;
}

// The closing stretch takes the spare height and keeps Save right under the rows; anything added
// to the column later lands below that stretch. Until this has run, saveButton() returns null.
void SettingsPage::addSaveButton()
{
    m_save = new QPushButton(m_t.tr("save"), m_column->parentWidget());
    m_save->setObjectName(QStringLiteral("settingsPageSave"));
    m_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &SettingsPage::save);
    // While a save runs, a small spinner stands where the icon is.
    m_saveSpinner = new core::Spinner(18, m_save);
    m_saveSpinner->setObjectName(QStringLiteral("settingsPageSaveSpinner"));
    m_saveSpinner->hide();
    m_column->addWidget(m_save);
    m_column->addStretch(1);
}

// The shared pointer is copied into the coroutine's frame before the first suspension, so nothing
// after the await touches the page. The value is copied out, not moved, because several callers
// may await the same Outcome.
QCoro::Task<std::optional<QVariant>> SettingsPage::result()
{
    const std::shared_ptr<Outcome> outcome = m_outcome;
    OutcomeAwaiter ending{outcome};
    co_await ending;
    co_return outcome->value;
}

void SettingsPage::leave() { end(std::nullopt); }

// The first call wins. The value is stored before the waiters are queued, since they read it on
// resuming. Deletion is deferred because this runs inside the page's own click handlers and inside
// runSave(), which still need the object when it returns.
void SettingsPage::end(std::optional<QVariant> value)
{
    if (m_outcome->done)
        return;
    m_outcome->done = true;
    m_outcome->value = std::move(value);
    hide();
    deleteLater();
    resumeWaiters(m_outcome);
    Q_EMIT finished();
}

void SettingsPage::save()
{
    // runSave() sets m_busy before its first await, so a second click during a save stops here.
    if (m_busy || ended())
        return;
    if (!readyToSave())
        return;
    core::spawn(runSave());
}

QCoro::Task<> SettingsPage::runSave()
{
    m_busy = true;
    showBusy(true);
    // The page may be destroyed during the await, so what is needed afterwards is copied into
    // locals first, and the page is then reached only through this guarded pointer.
    QPointer<SettingsPage> self(this);
    QWidget* window = parentWidget();
    const QPointer<QWidget> windowGuard(window);
    const core::AppLang language = m_language;
    const core::Translator t = m_t;
    QJsonObject answer;
    // The error text is only stored in the handlers; it is shown after the check that the page
    // still stands.
    std::optional<QString> raised;
    try {
        answer = co_await sendSave(m_api);
    } catch (const core::ApiError& e) {
        raised = e.text();
    } catch (const core::NetworkException& e) {
        raised = e.text();
    } catch (const std::exception& e) {
        raised = QString::fromUtf8(e.what());
    }
    // Closed meanwhile: nothing more, even when the server stored the value.
    if (!self || self->ended())
        co_return;
    // The comparison includes the JSON type: 1, "true" and a missing "ok" all count as not saved.
    if (!raised && answer.value(QLatin1String("ok")) == QJsonValue(true)) {
        // The value is read before end(), and the notice goes on the window because the page is
        // about to hide.
        const QVariant value = self->savedResult();
        if (windowGuard)
            core::Snackbar::show(*windowGuard, t.tr("saved"));
        self->end(value);
        co_return;
    }
    // Only "ok" exactly true is a success: a refusal, or an answer without the mark, stays here.
    const QString text = raised ? *raised
                                : t.tr("action_failed") + QStringLiteral(": ") +
                                      answer.value(QLatin1String("reason")).toString();
    // A refusal with reason "full" reads as the translated "action_failed" followed by ": full";
    // without a reason, nothing follows the colon.
    core::showMessageDialog(windowGuard, text, language);
    self->m_busy = false;
    self->showBusy(false);
}

void SettingsPage::showBusy(bool busy)
{
    if (!m_save)
        return;
    m_save->setEnabled(!busy);
    m_save->setIcon(busy ? QIcon() : style()->standardIcon(QStyle::SP_DialogSaveButton));
    if (busy) {
        const QFontMetrics fm(m_save->font());
        const int textWidth = fm.horizontalAdvance(m_save->text());
        // Places the 18 px spinner 8 px before the centred text. With a 200 px button and 40 px of
        // text, the text starts at 80 and the spinner at 54; on a narrow button it stops at 4.
        const int x = std::max(4, (m_save->width() - textWidth) / 2 - 18 - 8);
        m_saveSpinner->move(x, (m_save->height() - 18) / 2);
    }
    m_saveSpinner->setVisible(busy);
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The page covers its whole window.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed, and the base class decides whether the event is consumed.
    return core::ModalOverlay::eventFilter(watched, event);
}

// Fills the whole page with the window colour, so what lies beneath does not show through.
void SettingsPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

}  // namespace kv::admin
