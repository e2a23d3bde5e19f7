#pragma once

#include <QMainWindow>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QStackedWidget;

namespace kv::core {
class OrientationService;
class PageRouteObserver;
class QtTranslations;
class Router;
class Scope;
}  // namespace kv::core

namespace kv::app {

class OrientationRouteObserver;

// The client's one window: the router, the themes, the language and the wrappers every page
// sits in (text direction, then the update overlay, then the offline overlay).
class RootApp final : public QMainWindow {
    Q_OBJECT
public:
    // Runs before the window closes; when it says a room is open, the close waits for leave().
    struct CloseHook {
        std::function<bool()> pending;
        std::function<QCoro::Task<>()> leave;
    };

    explicit RootApp(core::Scope& scope, QWidget* parent = nullptr);
    ~RootApp() override;

    static constexpr const char* kTitle = "Rovod Iruvi";

    [[nodiscard]] core::Router& router() { return *m_router; }
    [[nodiscard]] core::OrientationService& orientation() { return *m_orientation; }
    [[nodiscard]] core::PageRouteObserver& pageRouteObserver() { return *m_pageObserver; }
    // The widget whose direction follows the language.
    [[nodiscard]] QWidget* pageFrame() const { return m_frame; }

    void setCloseHook(CloseHook hook) { m_closeHook = std::move(hook); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyLanguage();
    void applyTheme();
    QCoro::Task<> leaveThenClose();

    core::Scope& m_scope;
    QWidget* m_frame = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::unique_ptr<core::OrientationService> m_orientation;
    std::unique_ptr<core::PageRouteObserver> m_pageObserver;
    std::unique_ptr<OrientationRouteObserver> m_orientationObserver;
    std::unique_ptr<core::Router> m_router;
    std::unique_ptr<core::QtTranslations> m_qtTranslations;
    CloseHook m_closeHook;
    bool m_leaving = false;
    bool m_closeAllowed = false;
};

}  // namespace kv::app
