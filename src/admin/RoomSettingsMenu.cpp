/*
 * Offers the settings pages my access allows and runs the chosen one. open shows the permitted
 * items in a choice dialog and starts runPage for the picked index; runPage first lets
 * runMediaPage try the title key and handles the camera and private access pages itself. The title
 * key is thus both the label to translate and the value that selects the page. The user may leave
 * the room while a page is open, so a saved result is handed over only if a QPointer shows that
 * the room screen still exists.
 */
#include "admin/RoomSettingsMenu.h"

#include "admin/CameraAccessDialog.h"
#include "admin/PrivateAccessDialog.h"
#include "admin/RoomSettingsPages.h"
#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoomScreen.h"

#include <QPointer>

namespace kv::admin {

// Built on the first call and shared from then on. The first two items have the same permission,
// so they are offered or hidden together.
const QList<RoomSettingsMenu::Item>& RoomSettingsMenu::items()
{
    static const QList<Item> all{{QStringLiteral("cam_access_title"), QStringLiteral("room.access_control")},
                                 {QStringLiteral("pm_access_title"), QStringLiteral("room.access_control")},
                                 {QStringLiteral("room_lock_title"), QStringLiteral("room.lock")},
                                 {QStringLiteral("mic_settings"), QStringLiteral("room.mic_times")},
                                 {QStringLiteral("background_title"), QStringLiteral("room.background")},
                                 {QStringLiteral("bar_colors_title"), QStringLiteral("room.bar_colors")},
                                 {QStringLiteral("welcome_msg_title"), QStringLiteral("room.welcome_msg")}};
    return all;
}

// Keeps the order of items(); access that allows none of the keys gives an empty list.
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
    // actions and offered must stay the same length and order, since the dialog answers with an
    // index that is looked up in offered.
    for (const Item& item : offered)
        actions.append({t.tr(item.titleKey), {}, false});
    // The choice comes after open has returned, when the window or the screen may be gone. The
    // client has no such guard and must outlive the dialog.
    QPointer<QWidget> windowGuard(&window);
    QPointer<room::RoomScreen> screenGuard(&screen);
    new room::RoomChoiceDialog(window, {QStringLiteral("roomSettings"), std::nullopt, {}, t.tr("room_settings"), {}, actions},
                               [windowGuard, screenGuard, &api, language, offered](int i) {
                                   // An index outside the list, such as -1, opens nothing.
                                   if (!windowGuard || !screenGuard || i < 0 || i >= offered.size())
                                       return;
                                   // runPage takes the title key by value, so it does not need
                                   // this callback or its list once it is waiting.
                                   core::spawn(runPage(*windowGuard, api, *screenGuard, language, offered.at(i).titleKey));
                               });
}

QCoro::Task<> RoomSettingsMenu::runPage(QWidget& window, core::ApiClient& api, room::RoomScreen& screen,
                                        core::AppLang language, QString titleKey)
{
    QPointer<room::RoomScreen> self(&screen);
    // False comes back before any page was awaited, so window and screen are still valid for the
    // page made below.
    if (co_await runMediaPage(window, api, screen, language, titleKey))
        co_return;
    SettingsPage* page = nullptr;
    // A new key in items() needs a branch of its own: any key that gets this far and is not the
    // camera's opens the private access page.
    const bool camera = titleKey == QLatin1String("cam_access_title");
    if (camera)
        page = new CameraAccessDialog(window, api, screen.roomId(), screen.settings().accessCamera, language);
    else
        page = new PrivateAccessDialog(window, api, screen.roomId(), screen.settings().accessPrivate, language);
    page->show();
    const std::optional<QVariant> saved = co_await page->result();
    // Checked after the wait: the screen may have gone meanwhile, or the page was left without
    // saving.
    if (!self || !saved)
        co_return;
    if (camera)
        self->setCameraAccess(saved->toString());
    else
        self->setPrivateAccess(saved->toString());
}

QCoro::Task<bool> RoomSettingsMenu::runMediaPage(QWidget& window, core::ApiClient& api, room::RoomScreen& screen,
                                                core::AppLang language, QString titleKey)
{
    QPointer<room::RoomScreen> self(&screen);
    const QString roomId = screen.roomId();
    // A copy, so the pages start from the settings as they were at opening and do not depend on
    // the screen's own record while they wait.
    const core::RoomSettings current = screen.settings();
    if (titleKey == QLatin1String("room_lock_title")) {
        const std::optional<core::LockMode> saved =
            co_await RoomSettingsPages::roomLock(window, api, roomId, current.lockMode, language);
        if (self && saved)
            self->setLockMode(*saved);
    } else if (titleKey == QLatin1String("mic_settings")) {
        // Runs while the page is still open, once for each level it reports, so nothing is left to
        // hand over after the await. It holds the QPointer by value and does nothing once the
        // screen is gone.
        std::function<void(const core::AccessLevel&)> onAccessChanged = [self](const core::AccessLevel& level) {
            if (self)
                self->setMicAccess(level);
        };
        co_await RoomSettingsPages::micSettings(window, api, roomId, current.accessMic, language,
                                                std::move(onAccessChanged));
    } else if (titleKey == QLatin1String("background_title")) {
        const std::optional<QString> saved = co_await RoomSettingsPages::background(
            window, api, roomId, current.background, screen.pictureCache(), language);
        if (self && saved)
            self->setBackground(*saved);
    } else if (titleKey == QLatin1String("bar_colors_title")) {
        // The outer optional tells whether the page saved at all, the inner one whether that save
        // brought colours.
        const std::optional<std::optional<core::BarColors>> saved =
            co_await RoomSettingsPages::barColors(window, api, roomId, current.barColors, language);
        // Saved without a "value": the room keeps its colours until the server's packet.
        if (self && saved && *saved)
            self->setBarColors(*saved);
    } else if (titleKey == QLatin1String("welcome_msg_title")) {
        const std::optional<core::WelcomeMessage> saved =
            co_await RoomSettingsPages::welcome(window, api, roomId, current.welcomeMessage, language);
        if (self && saved)
            self->setWelcome(*saved);
    } else {
        co_return false;
    }
    // True means that the key was one of these pages, not that anything was saved.
    co_return true;
}

}  // namespace kv::admin
