/*
 * Runs the guest sign-in as a coroutine and passes its outcome to the status view. The first show
 * and the retry button both go through enter(), which lets one attempt run at a time; success
 * navigates away, failure shows a readable text and allows another attempt.
 */
#include "app/GuestAuthScreen.h"

#include "app/GateStatusView.h"
#include "core/api/UserErrorText.h"
#include "core/backend/AuthService.h"
#include "core/nav/Router.h"
#include "core/async/Spawn.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::app {

namespace {
Q_LOGGING_CATEGORY(lcGate, "kv.gate")
}  // namespace

GuestAuthScreen::GuestAuthScreen(const core::AppSettingsNotifier& settings, core::AuthService& auth,
                                 core::Router& router, QWidget* parent)
    : Page(settings, parent), m_auth(auth), m_router(router)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new GateStatusView(kMargin);
    layout->addWidget(m_view);
    connect(m_view, &GateStatusView::retryClicked, this, &GuestAuthScreen::enter);
    finishBuild();
}

const std::optional<QString>& GuestAuthScreen::error() const { return m_view->error(); }

void GuestAuthScreen::retranslate(const core::Translator& t) { m_view->retranslate(t); }

void GuestAuthScreen::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Deferred to the event loop, so that the entry does not start inside the show event;
    // m_started keeps later shows from starting it again.
    QTimer::singleShot(0, this, &GuestAuthScreen::enter);
}

void GuestAuthScreen::enter()
{
    if (m_entering)
        return;
    m_entering = true;
    core::spawn(runEntry());
}

QCoro::Task<> GuestAuthScreen::runEntry()
{
    // The page may be destroyed during the wait, so its members are reached only through this
    // pointer afterwards.
    QPointer<GuestAuthScreen> self(this);
    m_view->setError(std::nullopt);
    core::AuthService& auth = m_auth;
    QString failure;
    std::exception_ptr error;
    try {
        co_await auth.ensureGuestSession();
        if (self)
            self->m_router.go(QStringLiteral("/home"));
        // m_entering stays set after a success: a later enter() on this page does nothing.
        co_return;
    } catch (...) {
        failure = core::currentExceptionText();
        // Kept because the user's text is worked out from the exception after this handler has
        // ended.
        error = std::current_exception();
    }
    if (!self)
        co_return;
    // The user reads what happened and what to do; the log keeps the technical text.
    qCWarning(lcGate).noquote() << "[auth] failed:" << failure;
    failure = core::userErrorText(error, self->translator());
    self->m_entering = false;
    self->m_view->setError(failure);
}

}  // namespace kv::app
