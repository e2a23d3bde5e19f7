#include "app/StartGateScreen.h"

#include "app/GateStatusView.h"
#include "core/api/UserErrorText.h"
#include "core/backend/AuthService.h"
#include "core/settings/Preferences.h"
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

StartGateScreen::StartGateScreen(const core::AppSettingsNotifier& settings, core::AuthService& auth,
                                 core::Preferences& prefs, core::Router& router, QWidget* parent)
    : Page(settings, parent), m_auth(auth), m_prefs(prefs), m_router(router)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new GateStatusView(0);
    layout->addWidget(m_view);
    connect(m_view, &GateStatusView::retryClicked, this, &StartGateScreen::decide);
    finishBuild();
}

const std::optional<QString>& StartGateScreen::error() const { return m_view->error(); }

void StartGateScreen::retranslate(const core::Translator& t) { m_view->retranslate(t); }

void StartGateScreen::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The decision waits for the first frame: a timer posted now would run before it (the
    // window's first paint is a low-priority event) and the first page would be built first.
    m_awaitingFrame = true;
    QTimer::singleShot(kFirstFrameLimitMs, this, &StartGateScreen::decideAfterFirstFrame);
}

void StartGateScreen::paintEvent(QPaintEvent* event)
{
    Page::paintEvent(event);
    // Posted from inside the paint, it runs once the frame is flushed.
    if (m_awaitingFrame)
        QTimer::singleShot(0, this, &StartGateScreen::decideAfterFirstFrame);
}

void StartGateScreen::decideAfterFirstFrame()
{
    if (!m_awaitingFrame)
        return;
    m_awaitingFrame = false;
    decide();
}

void StartGateScreen::decide()
{
    if (m_deciding)
        return;
    m_deciding = true;
    m_view->setRetryEnabled(false);
    core::spawn(runDecision());
}

QCoro::Task<> StartGateScreen::runDecision()
{
    QPointer<StartGateScreen> self(this);
    core::AuthService& auth = m_auth;
    QString failure;
    std::exception_ptr error;
    try {
        const bool valid = co_await auth.hasValidSession();
        if (!self)
            co_return;
        if (valid) {
            self->m_router.go(QStringLiteral("/home"));
            co_return;
        }
        const bool accepted = self->m_prefs.boolean(QStringLiteral("welcome_accepted")).value_or(false);
        self->m_router.go(accepted ? QStringLiteral("/auth") : QStringLiteral("/welcome"));
        co_return;
    } catch (...) {
        failure = core::currentExceptionText();
        error = std::current_exception();
    }
    if (!self)
        co_return;
    // The user reads what happened and what to do; the log keeps the technical text.
    qCWarning(lcGate).noquote() << "[start] failed:" << failure;
    failure = core::userErrorText(error, self->translator());
    self->m_deciding = false;
    self->m_view->setRetryEnabled(true);
    self->m_view->setError(failure);
}

}  // namespace kv::app
