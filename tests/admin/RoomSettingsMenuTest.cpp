/*
 * Checks which settings pages a member is offered and what each page hands back to its caller once
 * it closes. The menu part is a pure table from a RoomAccess to a list of title keys and needs no
 * server. The page part starts a RoomSettingsPages coroutine, finds the page it opened under the
 * window, operates it, and waits for the coroutine to store its result. That result tells a saved
 * value from a page that was left.
 */
#include "admin/MediaSettingsFixture.h"

#include "admin/BarColorsEditor.h"
#include "admin/RoomLockDialog.h"
#include "admin/RoomSettingsMenu.h"
#include "admin/RoomSettingsPages.h"
#include "admin/WelcomeMessageEditor.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::RoomSettingsMenu;
using kv::admin::RoomSettingsPages;
using kv::core::RoomAccess;
using kv::test::waitUntil;

// One row of the menu table. The titles are compared as a list, so their order counts as well as
// their presence.
struct MenuCase {
    const char* name;
    const char* role;
    QStringList permissions;
    QStringList titles;
};

class MenuItems : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuItems, OffersEachPageItsRightAllows)
{
    RoomAccess access;
    access.role = QString::fromLatin1(GetParam().role);
    // GetParam returns a reference to the same stored row each time, so both iterators belong to
    // one list.
    access.permissions = QSet<QString>(GetParam().permissions.begin(), GetParam().permissions.end());
    QStringList titles;
    for (const auto& item : RoomSettingsMenu::itemsFor(access))
        titles << item.titleKey;
    EXPECT_EQ(titles, GetParam().titles);
}

// A master gets all seven pages without any key, and a guest gets none. A helper gets just the
// pages whose keys are held, and keys of other areas such as mic.give or user.kick add nothing.
INSTANTIATE_TEST_SUITE_P(
    Access, MenuItems,
    ::testing::Values(
        MenuCase{"guest", "guest", {}, {}},
        MenuCase{"master", "master", {},
                 {"cam_access_title", "pm_access_title", "room_lock_title", "mic_settings", "background_title",
                  "bar_colors_title", "welcome_msg_title"}},
        MenuCase{"lockOnly", "helper", {"room.lock"}, {"room_lock_title"}},
        MenuCase{"micTimesOnly", "helper", {"room.mic_times"}, {"mic_settings"}},
        MenuCase{"looks", "helper", {"room.background", "room.bar_colors", "room.welcome_msg"},
                 {"background_title", "bar_colors_title", "welcome_msg_title"}},
        MenuCase{"otherKeys", "helper", {"mic.give", "user.kick"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class RoomSettingsPagesTest : public kv::test::MediaSettingsFixture {
protected:
    // Waits for a page of the given type to appear under the window, as the coroutine may open it
    // later. It returns null if the wait runs out, so callers have to check before using it.
    template <class Page>
    Page* openedPage()
    {
        Page* page = nullptr;
        waitUntil([&] { return (page = window->findChild<Page*>()) != nullptr; });
        return page;
    }
};

TEST_F(RoomSettingsPagesTest, TheLockPageGivesTheSavedModeAndNoneWhenLeft)
{
    enterAs("master", {});
    // The outer optional is filled when the page has ended, the inner one only when a mode was
    // saved.
    std::optional<std::optional<kv::core::LockMode>> got;
    // Window, client and target are passed as parameters because the coroutine goes on after this
    // temporary lambda is gone.
    kv::core::spawn([](QWidget& w, kv::core::ApiClient& api, auto& out) -> QCoro::Task<> {
        out = co_await RoomSettingsPages::roomLock(w, api, "1001", "open", kv::core::AppLang::en);
    }(*window, client(), got));
    auto* page = openedPage<kv::admin::RoomLockDialog>();
    ASSERT_NE(page, nullptr);
    // Row 2 stands for "none", so the result must differ from the "open" the page started with.
    page->row(2)->click();
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, std::optional<QString>("none"));

    // Without the reset the next wait would end at once on the result of the first page.
    got.reset();
    kv::core::spawn([](QWidget& w, kv::core::ApiClient& api, auto& out) -> QCoro::Task<> {
        out = co_await RoomSettingsPages::roomLock(w, api, "1001", "none", kv::core::AppLang::en);
    }(*window, client(), got));
    ASSERT_TRUE(waitUntil([&] { return window->findChild<kv::admin::RoomLockDialog*>() != nullptr; }));
    window->findChild<kv::admin::RoomLockDialog*>()->leave();
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    // A page that is left gives no value at all. It was opened with "none", so handing back the
    // current mode would show up here.
    EXPECT_EQ(*got, std::nullopt);
}

TEST_F(RoomSettingsPagesTest, BarColoursSavedWithoutAValueLeaveTheRoomsColours)
{
    // The answer reports success but carries no value, the case in which the caller has nothing to
    // apply.
    admin().setRawAnswer("bar-colors", 200, R"({"ok":true})");
    // Three layers, from the outside in: the page has ended, the save succeeded, and there are
    // colours to apply. Merging the inner two would make this save look like a page that was left.
    std::optional<std::optional<std::optional<kv::core::BarColors>>> got;
    kv::core::spawn([](QWidget& w, kv::core::ApiClient& api, auto& out) -> QCoro::Task<> {
        out = co_await RoomSettingsPages::barColors(w, api, "1001", std::nullopt, kv::core::AppLang::en);
    }(*window, client(), got));
    auto* page = openedPage<kv::admin::BarColorsEditor>();
    ASSERT_NE(page, nullptr);
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);        // saved
    EXPECT_FALSE(**got);      // but no colours to apply
}

TEST_F(RoomSettingsPagesTest, TheWelcomePageGivesTheMessageItSaved)
{
    enterAs("master", {});
    std::optional<std::optional<kv::core::WelcomeMessage>> got;
    kv::core::spawn([](QWidget& w, kv::core::ApiClient& api, auto& out) -> QCoro::Task<> {
        // Named first: GCC 12 frees a braced temporary argument of co_await twice.
        kv::core::WelcomeMessage current{QStringLiteral("old"), std::nullopt, QStringLiteral("#FFD700")};
        out = co_await RoomSettingsPages::welcome(w, api, QStringLiteral("1001"), current, kv::core::AppLang::en);
    }(*window, client(), got));
    auto* page = openedPage<kv::admin::WelcomeMessageEditor>();
    ASSERT_NE(page, nullptr);
    // The spaces around the text are trimmed before saving, and the %NAME% placeholder stays as
    // typed.
    page->textField()->setPlainText("  Hi %NAME%  ");
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    EXPECT_EQ((*got)->text, "Hi %NAME%");
    // The colours are not touched on the page, so both come back as they were: no background, and
    // the foreground it was opened with.
    EXPECT_EQ((*got)->bg, std::nullopt);
    EXPECT_EQ((*got)->fg, std::optional<QString>("#FFD700"));
}

}  // namespace
