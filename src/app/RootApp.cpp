/*
 * Assembles the main window: the page stack goes into the overlays, and the router, its observers
 * and the close hook are wired before the first navigation. Changes of language and theme arrive
 * as signals from the settings and are applied to the whole application. While the close hook
 * reports something pending, closing takes two steps: the close event is refused and starts a
 * leave coroutine, which then queues a second close that is let through.
 */
#include "app/RootApp.h"

#include "app/AppRoutes.h"
#include "app/OrientationRouteObserver.h"
#include "core/ui/NoInternetOverlay.h"
#include "core/nav/OrientationService.h"
#include "core/nav/PageRouteObserver.h"
#include "core/i18n/QtTranslations.h"
#include "core/nav/Router.h"
#include "core/api/ServiceProviders.h"
#include "core/settings/SettingsProviders.h"
#include "core/async/Spawn.h"
#include "core/ui/Theme.h"
#include "core/i18n/Translator.h"
#include "updater/UpdateConfig.h"
#include "updater/UpdateOverlay.h"
#include "core/async/QtScheduler.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "room/WindowCloseHook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kv::app {

RootApp::RootApp(core::Scope& scope, QWidget* parent)
    : QMainWindow(parent),
      m_scope(scope),
      m_orientation(std::make_unique<core::OrientationService>()),
      m_pageObserver(std::make_unique<core::PageRouteObserver>()),
      m_qtTranslations(std::make_unique<core::QtTranslations>())
{
    setWindowTitle(QString::fromLatin1(kTitle));
    resize(440, 820);
    // Static, so the fonts are loaded once per process however many windows are built; an empty
    // family keeps the default font.
    static const QString family = core::Theme::loadFonts();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family));

    // Outside in: direction, update overlay, offline overlay, the pages.
    m_stack = new QStackedWidget;
    auto& settings = m_scope.read(core::appSettingsProvider);
    auto& monitor = m_scope.read(core::connectivityProvider);
    monitor.startWatching(m_scope.read(core::connectivitySourceProvider));
    auto* offline = new core::NoInternetOverlay(monitor, settings, m_stack);
    auto* update = new updater::UpdateOverlay(offline, settings, m_scope.read(updater::updateConfigProvider));
    m_frame = new QWidget(this);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(update);
    setCentralWidget(m_frame);

    m_orientation->attach(this);
    m_orientation->request(core::OrientationService::Orientation::portraitUp);
    m_orientationObserver = std::make_unique<OrientationRouteObserver>(*m_orientation);
    m_router = std::make_unique<core::Router>(*m_stack);
    // The router gets plain pointers. Both observers are declared before it in the class, so they
    // are destroyed after it; keep that order.
    m_router->addObserver(m_orientationObserver.get());
    m_router->addObserver(m_pageObserver.get());
    registerAppRoutes(*m_router, m_scope);
    // Closing inside a room leaves it first, within the hook's own limit.
    m_closeHook.pending = [] { return room::RoomSessionController::current() != nullptr; };
    m_closeHook.leave = [this] {
        return room::onWindowCloseInRoom(m_scope.read(core::schedulerProvider), m_scope.read(core::pendingLeaveProvider));
    };

    connect(&settings, &core::AppSettingsNotifier::languageChanged, this, [this] { applyLanguage(); });
    connect(&settings, &core::AppSettingsNotifier::themeModeChanged, this, [this] { applyTheme(); });
    // The signals tell only of later changes, so the current theme and language are applied once
    // by hand, before the first page opens.
    applyTheme();
    applyLanguage();

    m_router->go(QStringLiteral("/"));
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
RootApp::~RootApp() = default;

void RootApp::applyLanguage()
{
    const auto lang = m_scope.read(core::appSettingsProvider).language();
    const core::Translator t(lang);
    m_qtTranslations->apply(lang);
    QApplication::setLayoutDirection(t.textDirection());
    // Child widgets without a direction of their own take the frame's.
    m_frame->setLayoutDirection(t.textDirection());
    // The title is the product's fixed name in every language.
    setWindowTitle(QString::fromLatin1(kTitle));
}

void RootApp::applyTheme()
{
    const auto theme = core::Theme::forMode(m_scope.read(core::appSettingsProvider).themeMode());
    // The whole application follows, dialogs included.
    QApplication::setPalette(theme.palette());
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(theme.styleSheet());
}

void RootApp::closeEvent(QCloseEvent* event)
{
    // Closes at once when the leave is over, when no hook is set, or when the hook has nothing
    // pending.
    if (m_closeAllowed || !m_closeHook.pending || !m_closeHook.pending()) {
        event->accept();
        return;
    }
    event->ignore();
    // Another close request during the leave must not start a second one.
    if (!m_leaving) {
        m_leaving = true;
        core::spawn(leaveThenClose());
    }
}

QCoro::Task<> RootApp::leaveThenClose()
{
    // The window may be destroyed while the leave is awaited; nothing of it may be touched then.
    QPointer<RootApp> self(this);
    try {
        if (m_closeHook.leave)
            co_await m_closeHook.leave();
    } catch (...) {
        // Leaving is best effort; the window closes anyway.
    }
    if (!self)
        co_return;
    // Must be set before the queued close arrives: if the leave threw and the room still counts as
    // open, closeEvent() would refuse again, and with m_leaving set nothing would retry.
    m_closeAllowed = true;
    // Not from inside the close event that started the leave.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace kv::app
