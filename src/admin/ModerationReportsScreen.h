#pragma once

#include "admin/ListPage.h"
#include "room/screen/RoleColors.h"

namespace kv::admin {

// What the room's staff did, newest as the server orders it; owners may clear it.
class ModerationReportsScreen final : public ListPage {
    Q_OBJECT
public:
    ModerationReportsScreen(QWidget& window, core::ApiClient& api, QString roomId, bool canClear,
                            room::RoleColors colors, core::AppLang language);

    // Opens the page over the window and starts its load.
    static ModerationReportsScreen* open(QWidget& window, core::ApiClient& api, QString roomId, bool canClear,
                                         room::RoleColors colors, core::AppLang language);

    // The clear sequence (the title bar's action): asks, then clears.
    void clearLog();

protected:
    QCoro::Task<QList<QJsonObject>> fetch(core::ApiClient& api) override;
    [[nodiscard]] LogCard present(const QJsonObject& row) const override;
    [[nodiscard]] bool offersAction() const override { return m_canClear; }
    void onAction() override { clearLog(); }

private:
    bool m_canClear;
    room::RoleColors m_colors;
};

}  // namespace kv::admin
