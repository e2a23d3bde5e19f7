#include "admin/RoomSettingsMenu.h"

#include "admin/CameraAccessDialog.h"
#include "admin/PrivateAccessDialog.h"
#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoomScreen.h"

#include <QPointer>

namespace kv::admin {

const QList<RoomSettingsMenu::Item>& RoomSettingsMenu::items()
{
    static const QList<Item> all{{QStringLiteral("cam_access_title"), QStringLiteral("room.access_control")},
                                 {QStringLiteral("pm_access_title"), QStringLiteral("room.access_control")}};
    return all;
}

QList<RoomSettingsMenu::Item> RoomSettingsMenu::itemsFor(const core::RoomAccess& access)
{
    QList<Item> out;
    for (const Item& item : items()) {
        if (access.allows(item.permission))
            out.append(item);
    }
    return out;
}

void RoomSettingsMenu::open(QWidget& window, core::ApiClient& api, room::RoomScreen& screen, core::AppLang language)
{
    const core::Translator t(language);
    // The list reads a copy of my access, as it was when it opened.
    const QList<Item> offered = itemsFor(screen.access());
    QList<room::RoomChoiceDialog::Action> actions;
    for (const Item& item : offered)
        actions.append({t.tr(item.titleKey), {}, false});
    QPointer<QWidget> windowGuard(&window);
    QPointer<room::RoomScreen> screenGuard(&screen);
    new room::RoomChoiceDialog(window, {QStringLiteral("roomSettings"), std::nullopt, {}, t.tr("room_settings"), {}, actions},
                               [windowGuard, screenGuard, &api, language, offered](int i) {
                                   if (!windowGuard || !screenGuard || i < 0 || i >= offered.size())
                                       return;
                                   core::spawn(runPage(*windowGuard, api, *screenGuard, language, offered.at(i).titleKey));
                               });
}

QCoro::Task<> RoomSettingsMenu::runPage(QWidget& window, core::ApiClient& api, room::RoomScreen& screen,
                                        core::AppLang language, QString titleKey)
{
    QPointer<room::RoomScreen> self(&screen);
    SettingsPage* page = nullptr;
    const bool camera = titleKey == QLatin1String("cam_access_title");
    if (camera)
        page = new CameraAccessDialog(window, api, screen.roomId(), screen.settings().accessCamera, language);
    else
        page = new PrivateAccessDialog(window, api, screen.roomId(), screen.settings().accessPrivate, language);
    page->show();
    const std::optional<QVariant> saved = co_await page->result();
    if (!self || !saved)
        co_return;
    if (camera)
        self->setCameraAccess(saved->toString());
    else
        self->setPrivateAccess(saved->toString());
}

}  // namespace kv::admin
