/*
 * Opens one settings page per call and turns what it saved into the type the caller works with.
 * Each function makes the page, shows it and awaits its result, an optional QVariant. Where a
 * result is returned, none means that the page was left and is passed on as nullopt; a filled one
 * is unpacked by the function, which must therefore match what its page packs.
 */
#include "admin/RoomSettingsPages.h"

#include "admin/BarColorsEditor.h"
#include "admin/MicSettingsDialog.h"
#include "admin/RoomBackgroundPicker.h"
#include "admin/RoomLockDialog.h"
#include "admin/WelcomeDraft.h"
#include "admin/WelcomeMessageEditor.h"

#include <QJsonValue>

namespace kv::admin {

QCoro::Task<std::optional<core::LockMode>> RoomSettingsPages::roomLock(QWidget& window, core::ApiClient& api,
                                                                       QString roomId, core::LockMode current,
                                                                       core::AppLang language)
{
    auto* page = new RoomLockDialog(window, api, std::move(roomId), current, language);
    page->show();
    // The page is not touched after this await, here or in the functions below; only the variant
    // it gave is used.
    const std::optional<QVariant> saved = co_await page->result();
    if (!saved)
        co_return std::nullopt;
    co_return saved->toString();
}

// Levels reach the caller through onAccessChanged while the page is open. The await only marks the
// page's end, so its result is dropped.
QCoro::Task<> RoomSettingsPages::micSettings(QWidget& window, core::ApiClient& api, QString roomId,
                                             core::AccessLevel current, core::AppLang language,
                                             std::function<void(const core::AccessLevel&)> onAccessChanged)
{
    auto* page = new MicSettingsDialog(window, api, std::move(roomId), std::move(current), language,
                                       std::move(onAccessChanged));
    page->show();
    (void)co_await page->result();
}

QCoro::Task<std::optional<QString>> RoomSettingsPages::background(QWidget& window, core::ApiClient& api,
                                                                  QString roomId, QString current,
                                                                  core::DiskImageCache* pictures,
                                                                  core::AppLang language)
{
    auto* page = new RoomBackgroundPicker(window, api, std::move(roomId), std::move(current), pictures, language);
    page->show();
    const std::optional<QVariant> saved = co_await page->result();
    if (!saved)
        co_return std::nullopt;
    // An empty string is still a saved result and differs from nullopt, so the caller applies it.
    co_return saved->toString();
}

// Three outcomes: nullopt when the page was left, a filled outer optional with an empty inner one
// when it saved without colours, and both filled when it saved with them.
QCoro::Task<std::optional<std::optional<core::BarColors>>> RoomSettingsPages::barColors(
    QWidget& window, core::ApiClient& api, QString roomId, std::optional<core::BarColors> current,
    core::AppLang language)
{
    auto* page = new BarColorsEditor(window, api, std::move(roomId), current, language);
    page->show();
    const std::optional<QVariant> saved = co_await page->result();
    if (!saved)
        co_return std::nullopt;
    // The inner type must be spelled out: a bare nullopt would empty the outer optional and read
    // as a page that was left.
    if (!saved->isValid())
        co_return std::optional<core::BarColors>();
    // toMap gives an empty map for a variant that holds no map, so the editor has to save one.
    co_return std::optional<core::BarColors>(saved->toMap());
}

QCoro::Task<std::optional<core::WelcomeMessage>> RoomSettingsPages::welcome(QWidget& window, core::ApiClient& api,
                                                                            QString roomId,
                                                                            core::WelcomeMessage current,
                                                                            core::AppLang language)
{
    auto* page = new WelcomeMessageEditor(window, api, std::move(roomId), current, language);
    page->show();
    const std::optional<QVariant> saved = co_await page->result();
    if (!saved)
        co_return std::nullopt;
    // The variant is turned back into JSON because WelcomeDraft reads that form; the draft then
    // makes the record the room page takes.
    co_return WelcomeDraft::fromJson(QJsonValue::fromVariant(*saved)).toWelcome();
}

}  // namespace kv::admin
