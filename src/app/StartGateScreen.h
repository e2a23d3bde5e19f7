#pragma once

#include "core/ui/Page.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class AuthService;
class Preferences;
class Router;
}  // namespace kv::core

namespace kv::app {

class GateStatusView;

// The page on "/": once shown, decides the first real page. A valid session goes to "/home";
// otherwise "/auth" when the welcome page was accepted, else "/welcome". A failure shows its
// text with "retry"; a retry keeps that text on screen until the new decision ends.
class StartGateScreen final : public core::Page {
    Q_OBJECT
public:
    StartGateScreen(const core::AppSettingsNotifier& settings, core::AuthService& auth, core::Preferences& prefs,
                    core::Router& router, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& error() const;
    [[nodiscard]] GateStatusView* statusView() const { return m_view; }
    [[nodiscard]] bool isDeciding() const { return m_deciding; }

    // Runs the decision (once after the first frame, and on "retry"); ignored while one runs.
    void decide();

    // A window that is never painted (minimised at start) decides after this long.
    static constexpr int kFirstFrameLimitMs = 250;

protected:
    void retranslate(const core::Translator& t) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> runDecision();
    void decideAfterFirstFrame();

    core::AuthService& m_auth;
    core::Preferences& m_prefs;
    core::Router& m_router;
    GateStatusView* m_view;
    bool m_started = false;
    bool m_awaitingFrame = false;
    bool m_deciding = false;
};

}  // namespace kv::app
