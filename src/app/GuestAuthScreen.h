#pragma once

#include "core/ui/Page.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class AuthService;
class Router;
}  // namespace kv::core

namespace kv::app {

class GateStatusView;

// The page on "/auth": once shown, makes sure an anonymous session exists and goes to
// "/home". A failure shows its text with "retry"; a retry shows the spinner again.
class GuestAuthScreen final : public core::Page {
    Q_OBJECT
public:
    static constexpr int kMargin = 24;

    GuestAuthScreen(const core::AppSettingsNotifier& settings, core::AuthService& auth, core::Router& router,
                    QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& error() const;
    [[nodiscard]] GateStatusView* statusView() const { return m_view; }

    // Runs the entry (once after the first show, and on "retry"); ignored while one runs.
    void enter();

protected:
    void retranslate(const core::Translator& t) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> runEntry();

    core::AuthService& m_auth;
    core::Router& m_router;
    GateStatusView* m_view;
    bool m_started = false;
    bool m_entering = false;
};

}  // namespace kv::app
