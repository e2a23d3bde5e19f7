// The room's options menu: which entries each member sees, the glyphs, and what each value opens.
#include "RoomPageFixture.h"

#include "RoomAdmin.h"

#include "admin/ReportRoomDialog.h"
#include "admin/RoomManagementSheet.h"
#include "admin/RoomOptionsMenu.h"
#include "admin/SelfPasswordDialog.h"
#include "admin/StatusChooser.h"
#include "core/records/RoomAccess.h"
#include "core/ui/MessageDialog.h"
#include "room/screen/RoomChoiceDialog.h"
#include "music/MusicNotAllowedDialog.h"
#include "music/MusicSheet.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include "../room/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using kv::admin::RoomOptionsMenu;
using kv::core::RoomAccess;
using kv::test::waitUntil;

// Rows of this struct are filled by position, and four bools stand side by side: identityKnown,
// royal, gameRunning, trackSet. Swapping two of them still compiles, so a new row has to be
// checked against this order.
struct MenuCase {
    // Ends up in the test's name through the lambda at the end of the instantiation, so it has to
    // be unique in the suite and made of letters, digits or underscores.
    const char* name;
    RoomAccess access;
    bool identityKnown;
    bool royal;
    bool gameRunning;
    bool trackSet;
    // Untranslated label keys in menu order.
    QStringList labels;
};

// What the room page hands the menu, for one member.
RoomOptionsMenu::State stateOf(const MenuCase& c)
{
    // myStatus isn't set here, so these rows say nothing about the status glyph.
    RoomOptionsMenu::State s;
    s.identityKnown = c.identityKnown;
    s.royal = c.royal;
    s.canOpenRoomSettings = c.access.canOpenRoomSettings();
    s.canStartGames = c.access.canStartGames();
    s.gameRunning = c.gameRunning;
    s.canManageMusic = c.access.canManageMusic();
    s.trackSet = c.trackSet;
    // Being royal counts only once the identity is known. RoyalConnected passes true and expects
    // no "change_password"; RoyalNotConnected passes false and expects the entry, with the same
    // role and colour key.
    s.canChangeOwnPassword = c.access.canChangeOwnPassword(c.identityKnown && c.royal);
    return s;
}

// Keeps the order of the entries, so comparing the result with a list checks order and number as
// well as presence.
QStringList labelsOf(const QList<RoomOptionsMenu::Entry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.labelKey;
    return out;
}

// Leaving out the colour key gives std::nullopt, a member without any colour key, which is not the
// same as an empty string.
RoomAccess access(const char* role, QSet<QString> keys = {}, std::optional<QString> colorKey = std::nullopt)
{
    return RoomAccess{QString::fromLatin1(role), std::move(keys), std::move(colorKey)};
}

// The baseline for a connected member with no extra rights. The OnlyMicKick row expects it too:
// holding "mic.kick" adds nothing to this menu.
const QStringList kGuest{"audio_settings", "settings", "status", "report_room", "leave"};

class MenuEntries : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuEntries, ShowsTheEntriesItsGatesAllowInOrder)
{
    const MenuCase& c = GetParam();
    EXPECT_EQ(labelsOf(RoomOptionsMenu::entriesFor(stateOf(c))), c.labels);
}

// Each row isolates one reason for an entry. A running game adds "games" and a set track adds
// "music_list" even for a plain guest. "room.lock" alone brings "room_settings" and
// "change_password", but neither "games" nor "music_list". Orange gets room settings, games and
// music, yet no password entry. In ColourKeyOrangeNoRole the colour key "orange" grants nothing by
// itself: only "games" is added, and that comes from the "game.start" key.
INSTANTIATE_TEST_SUITE_P(
    Members, MenuEntries,
    ::testing::Values(
        MenuCase{"Guest", access("guest"), true, false, false, false, kGuest},
        MenuCase{"GuestWhileAGameRuns", access("guest"), true, false, true, false,
                 {"audio_settings", "games", "settings", "status", "report_room", "leave"}},
        MenuCase{"GuestWhileATrackIsSet", access("guest"), true, false, false, true,
                 {"audio_settings", "music_list", "settings", "status", "report_room", "leave"}},
        MenuCase{"Orange", access("orange", {}, QStringLiteral("orange")), true, false, false, false,
                 {"audio_settings", "room_settings", "games", "music_list", "settings", "status", "report_room", "leave"}},
        MenuCase{"OnlyRoomLock", access("doorkeeper", {"room.lock"}, QStringLiteral("doorkeeper")), true, false, false,
                 false, {"audio_settings", "room_settings", "settings", "status", "change_password", "report_room", "leave"}},
        MenuCase{"OnlyMicKick", access("bouncer", {"mic.kick"}), true, false, false, false, kGuest},
        MenuCase{"Master", access("master", {}, QStringLiteral("master")), true, false, false, false,
                 {"audio_settings", "room_settings", "games", "music_list", "settings", "status", "change_password",
                  "report_room", "leave"}},
        MenuCase{"Support", access("support"), true, false, false, false,
                 {"audio_settings", "room_settings", "games", "music_list", "settings", "status", "change_password",
                  "report_room", "leave"}},
        MenuCase{"RoyalConnected", access("guest", {}, QStringLiteral("royal")), true, true, false, false,
                 {"audio_settings", "my_profile", "settings", "status", "report_room", "leave"}},
        MenuCase{"RoyalNotConnected", access("guest", {}, QStringLiteral("royal")), false, true, false, false,
                 {"audio_settings", "settings", "status", "change_password", "report_room", "leave"}},
        MenuCase{"ColourKeyOrangeNoRole", access("member", {"game.start"}, QStringLiteral("orange")), true, false, false,
                 false, {"audio_settings", "games", "settings", "status", "report_room", "leave"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the mapping from label key to value, which is easy to misread: "settings" is the value of
// the "room_settings" entry, but also the label key of the entry whose value is "user_settings".
// Code that handles a selection has to go by the value.
TEST(MenuEntriesTest, ValuesDifferFromLabelsForFourEntriesAndLeaveIsRed)
{
    RoomOptionsMenu::State s;
    // With these six gates open all ten entries appear together, including "my_profile" next to
    // "change_password", a pair that no member row above produces.
    s.identityKnown = s.royal = s.canOpenRoomSettings = s.canStartGames = s.canManageMusic = s.canChangeOwnPassword = true;
    const auto entries = RoomOptionsMenu::entriesFor(s);
    QStringList values;
    QStringList differing;
    for (const auto& e : entries) {
        values << e.value;
        // Collected as "label=value", for example "music_list=music", so a further entry whose two
        // keys drift apart makes the list longer and fails the last check.
        if (e.value != e.labelKey)
            differing << e.labelKey + "=" + e.value;
        // Comparing the two bools checks both directions: "leave" has to be red, and an entry with
        // another value must not be.
        EXPECT_EQ(e.red, e.value == "leave") << e.value.toStdString();
    }
    EXPECT_EQ(values, (QStringList{"audio_devices", "my_profile", "settings", "games", "music", "user_settings", "status",
                                   "change_password", "report_room", "leave"}));
    EXPECT_EQ(differing, (QStringList{"audio_settings=audio_devices", "room_settings=settings", "music_list=music",
                                      "settings=user_settings"}));
}

// An empty status stands for a member who hasn't chosen one; the None row expects the same green
// glyph as an explicit choice of green.
struct GlyphCase {
    const char* name;
    std::optional<QString> status;
    QString glyph;
};
class StatusGlyph : public ::testing::TestWithParam<GlyphCase> {};
TEST_P(StatusGlyph, IsMyStatusOrGreen)
{
    RoomOptionsMenu::State s;
    s.myStatus = GetParam().status;
    // Only the entry with the value "status" is compared, as the other glyphs don't depend on the
    // case under test.
    for (const auto& e : RoomOptionsMenu::entriesFor(s)) {
        if (e.value == "status") {
            EXPECT_EQ(e.glyph, GetParam().glyph);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Statuses, StatusGlyph,
                         ::testing::Values(GlyphCase{"None", std::nullopt, "🟢"}, GlyphCase{"Available", "🟢", "🟢"},
                                           GlyphCase{"Busy", "⏰", "⏰"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- on a room page

class RoomOptionsPage : public kv::test::RoomPageFixture {
protected:
    // Opens the drop-down as a click would, and gives the labels shown.
    QStringList openMenu()
    {
        // popup() returns at once, whereas exec() would hold the test in a nested event loop. The
        // wait is therefore needed before the labels are read.
        RoomOptionsMenu* menu = screen->optionsMenu();
        menu->dropDown()->popup(menu->mapToGlobal(QPoint(0, menu->height())));
        EXPECT_TRUE(waitUntil([&] { return menu->dropDown()->isVisible(); }));
        QStringList texts;
        // isVisibleTo() leaves out labels that are hidden inside the drop-down. The texts are the
        // translated ones, in the order in which findChildren() meets them.
        for (QLabel* l : menu->dropDown()->findChildren<QLabel*>(QStringLiteral("optionLabel")))
            if (l->isVisibleTo(menu->dropDown()))
                texts << l->text();
        return texts;
    }
    // Matches the translated text, so callers pass t.tr(...) and not the key. The action is
    // triggered directly, without a mouse click; if no text matches nothing happens, and the
    // caller notices only when its next wait runs out.
    void choose(const QString& label)
    {
        for (QAction* a : screen->optionsMenu()->dropDown()->actions())
            if (a->text() == label)
                a->trigger();
    }
    // Has to be the same language the fixture puts into the settings, or no label would match what
    // the page shows.
    kv::core::Translator t{kv::core::AppLang::en};
};

TEST_F(RoomOptionsPage, AGuestSeesFiveEntriesAndTheStatusGlyphFollowsItsChoice)
{
    open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    EXPECT_EQ(screen->optionsMenu()->toolTip(), t.tr("options"));
    // Room 1001 plays a track, so "music_list" is there too.
    QStringList want;
    for (const char* k : {"audio_settings", "music_list", "settings", "status", "report_room", "leave"})
        want << t.tr(k);
    EXPECT_EQ(openMenu(), want);
    // Only "leave" is drawn in red.
    for (QLabel* l : screen->optionsMenu()->dropDown()->findChildren<QLabel*>(QStringLiteral("optionLabel")))
        EXPECT_EQ(l->styleSheet().contains("#e53935"), l->text() == t.tr("leave")) << l->text().toStdString();
    choose(t.tr("status"));
    ASSERT_TRUE(waitUntil([&] { return !shown<kv::admin::StatusChooser>().isEmpty(); }));
    // The ASSERT above leaves the test if no chooser appeared, so first() isn't called on an empty
    // list.
    for (QToolButton* tile : shown<kv::admin::StatusChooser>().first()->tiles())
        if (kv::admin::StatusChooser::valueOf(tile) == "⏰")
            QTest::mouseClick(tile, Qt::LeftButton);
    // The chooser closing marks the end of the choice; only then is the session's status read.
    ASSERT_TRUE(waitUntil([&] { return shown<kv::admin::StatusChooser>().isEmpty(); }));
    EXPECT_EQ(screen->session().myStatus(), "⏰");
    // Opened again because the glyph is checked at the next opening. The returned labels aren't
    // needed here.
    openMenu();
    QStringList glyphs;
    // Unlike openMenu(), this search also takes in hidden labels, so a green glyph left over from
    // the first opening would fail the last check.
    for (QLabel* l : screen->optionsMenu()->dropDown()->findChildren<QLabel*>(QStringLiteral("optionGlyph")))
        glyphs << l->text();
    EXPECT_TRUE(glyphs.contains("⏰"));
    EXPECT_FALSE(glyphs.contains("🟢"));
}

// The menu's entries are a snapshot taken when it opens. The test opens it as a guest, grants
// "room.lock" under it, and expects "room_settings" only after closing and opening again.
TEST_F(RoomOptionsPage, ARoleUpdateWhileOpenShowsAtTheNextOpening)
{
    open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    EXPECT_FALSE(openMenu().contains(t.tr("room_settings")));
    // The role changes while the menu is open: the open menu stays as it was.
    kv::standin::RoomAdmin::of(standIn()).setMemberRole("1001", *screen->session().localIdentity(), "doorkeeper",
                                                        QJsonArray{"room.lock"}, std::nullopt);
    // Waits until the page itself knows about the new right. Without this, an unchanged menu could
    // simply mean that the update hadn't arrived yet.
    ASSERT_TRUE(waitUntil([&] { return screen->canOpenRoomSettings(); }));
    QStringList stillShown;
    for (const auto& e : screen->optionsMenu()->shownEntries())
        stillShown << e.labelKey;
    EXPECT_FALSE(stillShown.contains("room_settings"));
    screen->optionsMenu()->dropDown()->close();
    EXPECT_TRUE(openMenu().contains(t.tr("room_settings")));
}

// The opens word is a keyword of this test, matched by the branches of seen below. A row with a
// new word needs a branch of its own, or seen keeps returning false until the wait gives up.
struct DispatchCase {
    const char* name;
    const char* value;
    const char* opens;  // what the user sees afterwards
};
// WithParamInterface is added to the fixture because TestWithParam would bring in a second
// ::testing::Test base.
class OptionDispatch : public kv::test::RoomPageFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(OptionDispatch, EachValueOpensItsPart)
{
    const DispatchCase& c = GetParam();
    open(loginJoin("master", "Master Mona", "master pass"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // Joining may leave message dialogs open. They are closed before the selection, so that the
    // "audio" case, which looks for such a dialog, can't be met by an earlier one.
    kv::test::RoomPageFixture::flush();
    for (auto* d : shown<kv::core::MessageDialog>())
        d->close();
    const QString opens = QString::fromLatin1(c.opens);
    // Calls the page's handler directly and bypasses the menu. That is how "my_profile" can be
    // tried as a master, whose menu row doesn't list it.
    screen->onOptionSelected(QString::fromLatin1(c.value));
    auto seen = [&]() -> bool {
        if (opens == "management")
            return !shown<kv::admin::RoomManagementSheet>().isEmpty();
        if (opens == "status")
            return !shown<kv::admin::StatusChooser>().isEmpty();
        if (opens == "report")
            return !shown<kv::admin::ReportRoomDialog>().isEmpty();
        if (opens == "password")
            return !shown<kv::admin::SelfPasswordDialog>().isEmpty();
        // Exactly one call is accepted, and the profile check below likewise wants a single pushed
        // page.
        if (opens == "app settings")
            return appSettingsOpened == 1;
        if (opens == "profile")
            return pushed == QStringList{"/profile"};
        if (opens == "leave")
            return !shown<kv::room::RoomChoiceDialog>().isEmpty();
        // Either outcome counts: the sheet itself or the dialog saying that music isn't allowed.
        // Both show that the value reached the music part.
        if (opens == "music" && (!shown<kv::music::MusicSheet>().isEmpty() || !shown<kv::music::MusicNotAllowedDialog>().isEmpty()))
            return true;
        // Other notices use MessageDialog as well, so the class isn't enough and the text has to
        // match.
        if (opens == "audio")
            for (auto* d : shown<kv::core::MessageDialog>())
                if (d->message() == kv::core::Translator(kv::core::AppLang::en).tr("audio_no_devices"))
                    return true;
        return false;
    };
    // An absence can't be waited for, so the event loop runs for a fixed 200 ms before the checks.
    // "room_settings" is a label key and not a value, hence nothing may open.
    if (opens == "nothing") {
        QTest::qWait(200);
        EXPECT_TRUE(shown<kv::admin::RoomManagementSheet>().isEmpty());
        EXPECT_TRUE(shown<kv::admin::StatusChooser>().isEmpty());
        EXPECT_TRUE(shown<kv::room::RoomChoiceDialog>().isEmpty());
        EXPECT_EQ(appSettingsOpened, 0);
        return;
    }
    EXPECT_TRUE(waitUntil(seen)) << c.value;
    // Catches a mix-up of the two settings values: "settings" has to open room management and
    // leave this counter at 0.
    if (opens != "app settings") {
        EXPECT_EQ(appSettingsOpened, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, OptionDispatch,
    ::testing::Values(DispatchCase{"RoomSettings", "settings", "management"},
                      DispatchCase{"AppSettings", "user_settings", "app settings"},
                      DispatchCase{"Status", "status", "status"}, DispatchCase{"Report", "report_room", "report"},
                      DispatchCase{"Password", "change_password", "password"}, DispatchCase{"Leave", "leave", "leave"},
                      DispatchCase{"Music", "music", "music"}, DispatchCase{"MyProfile", "my_profile", "profile"}, DispatchCase{"Audio", "audio_devices", "audio"},
                      DispatchCase{"Unknown", "room_settings", "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
