/*
 * Maps each page key to a small coroutine that opens the matching screen and finishes without a
 * result. None of them awaits anything, so a caller gets its empty result as soon as the screen
 * has been opened.
 */
#include "admin/StaffPageOpeners.h"

#include "admin/BannedListScreen.h"
#include "admin/EntryExitLogScreen.h"
#include "admin/ModerationReportsScreen.h"
#include "admin/RoomBackupScreen.h"
#include "admin/RoomStatsScreen.h"

namespace kv::admin {

QHash<QString, RoomManagementSheet::PageOpener> StaffPageOpeners::openers() const
{
    using Call = RoomManagementSheet::PageCall;
    using Result = QCoro::Task<std::optional<QVariant>>;
    // The lambdas capture this pointer and copies rather than the struct itself, so the map may
    // outlive the struct but not the ApiClient. Captures live in the lambda object, not in the
    // coroutine's frame; an await added to one would need them copied into locals first.
    core::ApiClient* client = &api;
    const core::AppLang lang = language;
    const auto colors = roleColors;
    const auto uid = myUid;
    QHash<QString, RoomManagementSheet::PageOpener> pages;
    // The colours are fetched when the page opens, with defaults if no source was given. A missing
    // "canClear" reads as false. Without a window nothing opens, and the call still completes.
    pages.insert(QStringLiteral("mod_reports"), [client, lang, colors](Call c) -> Result {
        if (c.window)
            ModerationReportsScreen::open(*c.window, *client, c.roomId,
                                          c.input.toMap().value(QStringLiteral("canClear")).toBool(),
                                          colors ? colors() : room::RoleColors(), lang);
        co_return std::nullopt;
    });
    // With no myUid function the log opens without a user id, just as when the function returns
    // none.
    pages.insert(QStringLiteral("exit_log"), [client, lang, uid](Call c) -> Result {
        const QVariantMap in = c.input.toMap();
        if (c.window)
            EntryExitLogScreen::open(*c.window, *client, c.roomId, in.value(QStringLiteral("role")).toString(),
                                     in.value(QStringLiteral("canClear")).toBool(), uid ? uid() : std::nullopt, lang);
        co_return std::nullopt;
    });
    pages.insert(QStringLiteral("banned_list"), [client, lang](Call c) -> Result {
        if (c.window)
            BannedListScreen::open(*c.window, *client, c.roomId, lang);
        co_return std::nullopt;
    });
    pages.insert(QStringLiteral("room_backup_title"), [client, lang](Call c) -> Result {
        if (c.window)
            RoomBackupScreen::open(*c.window, *client, c.roomId, lang);
        co_return std::nullopt;
    });
    pages.insert(QStringLiteral("room_stats"), [client, lang](Call c) -> Result {
        if (c.window)
            RoomStatsScreen::open(*c.window, *client, c.roomId, lang);
        co_return std::nullopt;
    });
    return pages;
}

}  // namespace kv::admin
