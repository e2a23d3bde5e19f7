// The room management page: its items per role, the subscription card and notice, and the
// page's copies of the settings handed to the room page.
#include "RoomPageFixture.h"

#include "RoomAdmin.h"
#include "RoomExpiryEndpoint.h"
#include "admin/CameraAccessDialog.h"
#include "admin/RoomExpiry.h"
#include "admin/RoomLockDialog.h"
#include "admin/RoomManagementSheet.h"
#include "admin/SubscriptionCard.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../room/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using kv::admin::RoomExpiry;
using kv::admin::RoomManagementSheet;
using kv::core::AppLang;
using kv::core::Translator;
using kv::standin::RoomExpiryEndpoint;
using kv::test::waitUntil;

// The full set of items in the order the sheet shows them. Each entry serves both as the key of
// the page to open and as the translation key of the item's title.
const QStringList kAll{"manage_moderators", "mod_reports", "room_stats", "exit_log", "banned_list", "mic_settings",
                       "cam_access_title", "pm_access_title", "room_lock_title", "welcome_msg_title", "background_title",
                       "room_backup_title", "bar_colors_title"};

// ---------------------------------------------------------------- days left

struct DaysCase {
    const char* name;
    QJsonValue value;        // under "room"
    QString cardValue;       // "" for no row
    // Compared only when a row is expected.
    bool highlighted;
    QString warning;         // "" for no line
};

// Gives a UTC time the stated seconds away from a fixed instant: iso(86400 + 60) is
// 2027-01-01T20:01:00.000Z. The instant must match the one in the DaysLeft test, or every expected
// day count shifts.
QString iso(qint64 seconds)
{
    static const QDateTime now = QDateTime::fromString("2026-12-31T20:00:00.000Z", Qt::ISODateWithMs);
    return now.addSecs(seconds).toString(Qt::ISODateWithMs);
}

class DaysLeft : public ::testing::TestWithParam<DaysCase> {};

// Feeds one value under "room" to both readers of the answer, the card's rows and the notice's
// lines, since they have different limits.
TEST_P(DaysLeft, CardRowAndWarningLine)
{
    const DaysCase& c = GetParam();
    const Translator t(AppLang::en);
    // A fixed clock in place of the current time keeps cases near a day's border from depending on
    // when the test runs.
    const QDateTime now = QDateTime::fromString("2026-12-31T20:00:00.000Z", Qt::ISODateWithMs);
    const QJsonObject answer{{"room", c.value}};
    const auto rows = RoomExpiry::cardRows(answer, now);
    if (c.cardValue.isEmpty()) {
        EXPECT_TRUE(rows.isEmpty());
    } else {
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(RoomExpiry::rowValue(rows.first(), t), c.cardValue);
        EXPECT_EQ(rows.first().highlighted, c.highlighted);
    }
    const QStringList lines = RoomExpiry::warningLines(answer, now, t);
    if (c.warning.isEmpty()) {
        EXPECT_TRUE(lines.isEmpty());
    } else {
        EXPECT_EQ(lines, QStringList{c.warning});
    }
}

// Expected texts are built from the translation table, so these tests check which text is chosen
// and not how it is worded.
const Translator kEn(AppLang::en);
// The notice line for the room subscription; the name is fixed to sub_room, so it does not fit
// royal or orange.
QString warn(int n)
{
    return kEn.tr("sub_warn").replace("{what}", kEn.tr("sub_room")).replace("{n}", QString::number(n));
}
// The same word for days follows every number, 1 included.
QString expiresIn(int n) { return kEn.tr("expires_in") + " " + QString::number(n) + " " + kEn.tr("days"); }

// Days are rounded down: 5 days 23 hours counts as 5, so it is highlighted and warned about, while
// exactly 6 days gets a plain row. Three hours ahead is day 0 and reads as today. Three hours past
// would also divide to 0 in whole numbers, so the sign has to be considered before the day count.
INSTANTIATE_TEST_SUITE_P(
    Dates, DaysLeft,
    ::testing::Values(
        DaysCase{"FiveDays23Hours", iso(5 * 86400 + 23 * 3600), expiresIn(5), true, warn(5)},
        DaysCase{"OneDay", iso(86400 + 60), expiresIn(1), true, warn(1)},
        DaysCase{"SixDays", iso(6 * 86400), expiresIn(6), false, ""},
        DaysCase{"ThreeHoursAhead", iso(3 * 3600), kEn.tr("sub_today"), true, kEn.tr("sub_room") + ": " + kEn.tr("sub_today")},
        // An ended subscription has no row: the card skips a negative difference as the notice does.
        DaysCase{"ThreeHoursPast", iso(-3 * 3600), "", false, ""},
        DaysCase{"MoreThanADayPast", iso(-25 * 3600), "", false, ""},
        DaysCase{"ANumber", QJsonValue(7), "", false, ""},
        DaysCase{"NoDate", QJsonValue("next week"), "", false, ""},
        DaysCase{"Null", QJsonValue(QJsonValue::Null), "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomExpiryTest, KindsInOrderAndOnlyTheThreeCount)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // QJsonObject keeps its keys sorted, which puts orange first. The expected room, royal, orange
    // is therefore an order that cardRows() sets itself.
    const QJsonObject answer{{"orange", now.addDays(2).toString(Qt::ISODateWithMs)},
                             {"plan", now.addDays(1).toString(Qt::ISODateWithMs)},
                             {"room", now.addDays(3).toString(Qt::ISODateWithMs)},
                             {"royal", now.addSecs(7200).toString(Qt::ISODateWithMs)}};
    QStringList kinds;
    for (const auto& r : RoomExpiry::cardRows(answer, now))
        kinds << r.key;
    EXPECT_EQ(kinds, (QStringList{"room", "royal", "orange"}));
    EXPECT_FALSE(RoomExpiry::usable(QJsonObject{{"plan", "x"}}));
    // usable() asks whether a known kind is present, not whether its value is a date, so a number
    // is enough here.
    EXPECT_TRUE(RoomExpiry::usable(QJsonObject{{"royal", 1}}));
}

// ---------------------------------------------------------------- the page

class ManagementPage : public kv::test::RoomPageFixture {
protected:
    void SetUp() override
    {
        RoomPageFixture::SetUp();
        RoomExpiryEndpoint::of(standIn()).useSeed(true);
    }
    struct Opened {
        QString key;
        QVariant input;
    };
    // Builds the sheet in a window of its own with role, keys and settings given directly, so no
    // server rights are involved. The editors behind the items are replaced by openers that log
    // their input and answer at once from results.
    RoomManagementSheet* openSheet(const QString& role, QSet<QString> keys, kv::core::RoomSettings settings = {})
    {
        RoomManagementSheet::Inputs in;
        in.roomId = "1001";
        in.role = role;
        in.permissions = std::move(keys);
        in.settings = std::move(settings);
        // A missing colour set is logged as an empty map, since the log holds plain QVariants.
        in.onBarColors = [this](const std::optional<kv::core::BarColors>& v) { saved << QVariant(v.value_or(QVariantMap())); };
        in.onBackground = [this](const QString& v) { saved << v; };
        in.onLockMode = [this](const QString& v) { saved << v; };
        // The prefix tells microphone levels from lock modes, as both can be "none".
        in.onMicAccess = [this](const QString& v) { saved << "mic:" + v; };
        // Goes on to the real room page when a test has opened one; the other tests run without
        // it.
        in.onWelcome = [this](const kv::core::WelcomeMessage& w) {
            if (screen)
                screen->setWelcome(w);
        };
        QHash<QString, RoomManagementSheet::PageOpener> pages;
        for (const QString& key : kAll) {
            // The key is captured by copy because the opener runs long after this loop has ended.
            pages.insert(key, [this, key](RoomManagementSheet::PageCall call) -> QCoro::Task<std::optional<QVariant>> {
                opened.append({key, call.input});
                // Plays a page that stores levels while it is still open: two reports arrive
                // before it returns, and the last one should win.
                if (key == "mic_settings" && call.onAccessChanged) {
                    call.onAccessChanged("none");
                    call.onAccessChanged("moderators");
                }
                // For a key without an entry, value() gives a default QVariant. The optional then
                // holds an invalid value, which the sheet has to treat as nothing saved.
                std::optional<QVariant> r = results.value(key);
                co_return r;
            });
        }
        sheetWindow.resize(800, 600);
        sheetWindow.show();
        return new RoomManagementSheet(sheetWindow, *api, std::move(in), std::move(pages), AppLang::en);
    }
    // Pass the number of openings so far; the wait ends when one more is logged, and flush() then
    // lets the result reach the sheet. A failed ASSERT leaves this helper but not the test that
    // called it.
    void tap(RoomManagementSheet* sheet, const QString& key, qsizetype opensBefore)
    {
        ASSERT_NE(sheet->itemButton(key), nullptr) << key.toStdString();
        QTest::mouseClick(sheet->itemButton(key), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return opened.size() > opensBefore; }));
        flush();
    }

    QWidget sheetWindow;
    QList<Opened> opened;
    // The value an editor returns the next time it opens, by item key. An entry stays until it is
    // replaced or removed, so opening twice saves twice.
    QHash<QString, QVariant> results;
    // The values reported through the callbacks, in order. Welcome messages are not logged here.
    QVariantList saved;
};

// The items expected for a role and its permission keys, and whether the log pages should be told
// that clearing is allowed.
struct RoleCase {
    const char* name;
    const char* role;
    QSet<QString> keys;
    QStringList items;
    bool canClear;
};
class ItemsPerRole : public ManagementPage, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(ItemsPerRole, ShowsTheItemsItsGatesAllow)
{
    const RoleCase& c = GetParam();
    RoomManagementSheet* sheet = openSheet(QString::fromLatin1(c.role), c.keys);
    EXPECT_EQ(sheet->shownItems(), c.items);
    QStringList titles;
    // Reads the titles actually drawn, so the list the sheet reports and the labels on screen are
    // checked against each other.
    for (QLabel* l : sheet->findChildren<QLabel*>("managementItemTitle"))
        titles << l->text();
    QStringList want;
    for (const QString& k : c.items)
        want << kEn.tr(k);
    EXPECT_EQ(titles, want);
    // The explaining text exists exactly when there are no items.
    EXPECT_EQ(sheet->emptyText() != nullptr, c.items.isEmpty());
    if (c.items.isEmpty()) {
        EXPECT_EQ(sheet->emptyText()->text(), kEn.tr("no_room_settings_perm"));
    }
    // Both log pages take canClear in their input; roles that do not see a log skip it.
    for (const char* logs : {"mod_reports", "exit_log"}) {
        if (!c.items.contains(logs))
            continue;
        tap(sheet, logs, opened.size());
        EXPECT_EQ(opened.last().input.toMap().value("canClear").toBool(), c.canClear) << logs;
    }
    // exit_log comes second in the loop above, so the last opening logged is its own. Swapping the
    // two names would break this check.
    if (c.items.contains("exit_log")) {
        EXPECT_EQ(opened.last().input.toMap().value("role").toString(), QString::fromLatin1(c.role));
    }
}

// Master, support and admin see everything without a single key. Orange also needs no key but
// lacks room_stats and room_backup_title, and may not clear the logs. The cases named Only... give
// one key to a role that brings nothing itself: room.logs opens both logs, room.access_control
// both access pages, and mic.kick no item at all.
INSTANTIATE_TEST_SUITE_P(
    Roles, ItemsPerRole,
    ::testing::Values(
        RoleCase{"Master", "master", {}, kAll, true},
        RoleCase{"Support", "support", {}, kAll, true},
        RoleCase{"Admin", "admin", {}, kAll, true},
        RoleCase{"OrangeWithoutKeys", "orange", {},
                 {"manage_moderators", "mod_reports", "exit_log", "banned_list", "mic_settings", "cam_access_title",
                  "pm_access_title", "room_lock_title", "welcome_msg_title", "background_title", "bar_colors_title"},
                 false},
        RoleCase{"OnlyRoomLogs", "log_reader", {"room.logs"}, {"mod_reports", "exit_log"}, false},
        RoleCase{"OnlyModReports", "report_reader", {"room.mod_reports"}, {"mod_reports"}, false},
        RoleCase{"OnlyExitLog", "exit_reader", {"room.exit_log"}, {"exit_log"}, false},
        RoleCase{"OnlyManageMods", "mods_manager", {"room.manage_mods"}, {"manage_moderators"}, false},
        RoleCase{"OnlyBanRoom", "ban_keeper", {"user.ban_room"}, {"banned_list"}, false},
        RoleCase{"OnlyMicTimes", "mic_keeper", {"room.mic_times"}, {"mic_settings"}, false},
        RoleCase{"OnlyAccessControl", "gatekeeper", {"room.access_control"}, {"cam_access_title", "pm_access_title"},
                 false},
        RoleCase{"OnlyRoomLock", "doorkeeper", {"room.lock"}, {"room_lock_title"}, false},
        RoleCase{"OnlyWelcome", "greeter", {"room.welcome_msg"}, {"welcome_msg_title"}, false},
        RoleCase{"OnlyBackground", "decorator", {"room.background"}, {"background_title"}, false},
        RoleCase{"OnlyBarColors", "painter", {"room.bar_colors"}, {"bar_colors_title"}, false},
        RoleCase{"OnlyMicKick", "bouncer", {"mic.kick"}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheet keeps its own copies of the settings and updates them from what the editors return.
// Without that, a second opening would start from the values the sheet was built with and could
// undo the first save.
TEST_F(ManagementPage, ReopenedEditorsStartFromWhatWasSavedLast)
{
    kv::core::RoomSettings start;
    start.barColors = QVariantMap{{"top", QVariantMap{{"bg", "#111111"}}}, {"bottom", QVariantMap{{"bg", "#222222"}}}};
    start.background = "https://127.0.0.1/a.png";
    start.lockMode = "open";
    RoomManagementSheet* sheet = openSheet("master", {}, start);

    // The top bar's colours are saved, then the bottom bar's: the second editor starts from the first's save.
    const QVariantMap topSaved{{"top", QVariantMap{{"bg", "#AA0000"}}}, {"bottom", QVariantMap{{"bg", "#222222"}}}};
    results.insert("bar_colors_title", topSaved);
    tap(sheet, "bar_colors_title", 0);
    // The first opening returned topSaved, so this second one must receive it as input.
    tap(sheet, "bar_colors_title", 1);
    EXPECT_EQ(opened.at(1).input.toMap(), topSaved);

    results.insert("background_title", QString("https://127.0.0.1/b.png"));
    tap(sheet, "background_title", 2);
    // This opening still got the old picture: its own result is applied after it ends and shows up
    // in the next one.
    EXPECT_EQ(opened.at(2).input.toString(), "https://127.0.0.1/a.png");
    tap(sheet, "background_title", 3);
    EXPECT_EQ(opened.at(3).input.toString(), "https://127.0.0.1/b.png");

    results.insert("room_lock_title", QString("code"));
    tap(sheet, "room_lock_title", 4);
    tap(sheet, "room_lock_title", 5);
    EXPECT_EQ(opened.at(5).input.toString(), "code");

    // Left without saving: nothing changes.
    results.remove("room_lock_title");
    // With the entry removed the editor returns nothing usable, so the lock mode saved before must
    // survive.
    tap(sheet, "room_lock_title", 6);
    EXPECT_EQ(sheet->copies().lockMode, "code");

    // The microphone page reports each level it stores, without being awaited.
    tap(sheet, "mic_settings", 7);
    EXPECT_EQ(sheet->copies().accessMic, "moderators");
    // Each of the three editors saved twice, which explains the pairs. The lock page left without
    // saving adds nothing, and both microphone levels are reported, not just the final one.
    EXPECT_EQ(saved, (QVariantList{topSaved, topSaved, QString("https://127.0.0.1/b.png"), QString("https://127.0.0.1/b.png"),
                                   QString("code"), QString("code"), QString("mic:none"), QString("mic:moderators")}));
}

TEST_F(ManagementPage, TheWelcomeResultReachesTheSession)
{
    // A real room page is needed here, as the sheet's welcome callback passes the message on to
    // it.
    open(guestJoin());
    RoomManagementSheet* sheet = openSheet("master", {});
    results.insert("welcome_msg_title", QVariantMap{{"text", "أهلاً %NAME%"}, {"bg", "#000000"}});
    tap(sheet, "welcome_msg_title", 0);
    // The placeholder is expected unfilled: the profile keeps the message as written.
    ASSERT_TRUE(waitUntil([&] { return screen->session().profile().welcomeText == "أهلاً %NAME%"; }));
    EXPECT_EQ(screen->session().profile().welcomeBg, "#000000");
    // A colour missing from the editor's result stays unset and gets no default.
    EXPECT_EQ(screen->session().profile().welcomeFg, std::nullopt);
    EXPECT_EQ(screen->settings().welcomeMessage.text, "أهلاً %NAME%");
    // Opened again: the editor starts from the message just saved.
    tap(sheet, "welcome_msg_title", 1);
    EXPECT_EQ(opened.at(1).input.toMap().value("text").toString(), "أهلاً %NAME%");

    // A message without text gives the empty text.
    results.insert("welcome_msg_title", QVariantMap{{"fg", "#FFFFFF"}});
    tap(sheet, "welcome_msg_title", 2);
    // Waits for the new colour, the one value in this message that was not there before.
    ASSERT_TRUE(waitUntil([&] { return screen->session().profile().welcomeFg == "#FFFFFF"; }));
    EXPECT_EQ(screen->session().profile().welcomeText, "");
    // The background saved in the first message is gone, so a new message replaces the old one as
    // a whole and is not merged into it.
    EXPECT_EQ(screen->session().profile().welcomeBg, std::nullopt);
}

// One server answer or failure and the rows the card should show for it; no rows means that no
// card is built.
struct CardCase {
    const char* name;
    std::optional<QJsonObject> answer;  // none: the seed
    int failStatus;
    QStringList rows;  // "label | value"
};
class CardFromServer : public ManagementPage, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardFromServer, ShowsTheCardOnlyForAUsableAnswer)
{
    const CardCase& c = GetParam();
    open(guestJoin());  // the stand-in answers members of the room only
    // Membership has to be in place before the sheet asks, or the seeded case would get an empty
    // answer.
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    if (c.answer)
        RoomExpiryEndpoint::of(standIn()).setAnswer("1001", *c.answer);
    // Set before the sheet is created, because the sheet asks for the dates by itself.
    RoomExpiryEndpoint::of(standIn()).setFailStatus(c.failStatus);
    RoomManagementSheet* sheet = openSheet("master", {});
    // Becomes true after a failed request too, so the cases without a card also have a definite
    // point at which to look.
    ASSERT_TRUE(waitUntil([&] { return sheet->expiryAnswered(); }));
    flush();
    if (c.rows.isEmpty()) {
        EXPECT_EQ(sheet->card(), nullptr);
    } else {
        ASSERT_NE(sheet->card(), nullptr);
        EXPECT_EQ(sheet->card()->rowTexts(), c.rows);
        EXPECT_TRUE(sheet->card()->isVisible());
    }
    // The items do not depend on the dates: a failing expiry call must not keep anyone from the
    // settings.
    EXPECT_EQ(sheet->shownItems(), kAll);
}

// ANumber and AllEnded carry a known kind but yield no row, so a card needs a date that still lies
// ahead and not just a known key.
INSTANTIATE_TEST_SUITE_P(
    Answers, CardFromServer,
    ::testing::Values(
        // Seeded for room 1001: the room in 5 days 23 hours, royal in 3 hours, orange 3 hours ago.
        CardCase{"Seeded", std::nullopt, 0,
                 {kEn.tr("sub_room") + " | " + expiresIn(5), kEn.tr("sub_royal") + " | " + kEn.tr("sub_today")}},
        CardCase{"ServerError", std::nullopt, 500, {}},
        CardCase{"ANumber", QJsonObject{{"room", 5}}, 0, {}},
        CardCase{"OnlyUnknownKeys", QJsonObject{{"plan", "2030-01-01T00:00:00Z"}}, 0, {}},
        CardCase{"AllEnded", QJsonObject{{"room", "2000-01-01T00:00:00Z"}}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Seeing this needs no management sheet: the room page asks on entry and shows one dialog.
TEST_F(ManagementPage, TheEntryNoticeListsWhatEndsWithinFiveDays)
{
    open(loginJoin("master", "Master Mona", "master pass"));
    ASSERT_TRUE(waitUntil([&] { return !shown<kv::core::MessageDialog>().isEmpty(); }));
    const QString text = shown<kv::core::MessageDialog>().first()->message();
    // One line per kind, room first. The seeded orange subscription has already ended and is left
    // out.
    EXPECT_EQ(text, warn(5) + "\n" + kEn.tr("sub_royal") + ": " + kEn.tr("sub_today"));
}

TEST_F(ManagementPage, NoNoticeWhenTheServerFails)
{
    // Set before the entry, which is when the room page asks.
    RoomExpiryEndpoint::of(standIn()).setFailStatus(500);
    open(loginJoin("master", "Master Mona", "master pass"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // Makes sure the request was really made; otherwise a missing notice would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return RoomExpiryEndpoint::of(standIn()).requestCount() == 1; }));
    // The absence of a dialog cannot be waited for, so the test allows a fixed time for one to
    // appear.
    QTest::qWait(200);
    EXPECT_TRUE(shown<kv::core::MessageDialog>().isEmpty());
}

TEST_F(ManagementPage, SavedAccessReachesTheRoomPageAndTheReopenedPage)
{
    open(loginJoin("master", "Master Mona", "master pass"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    auto* sheet = qobject_cast<RoomManagementSheet*>(screen->openRoomManagement());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shownItems(), kAll);
    // Skips pages that have ended, since a closed one may still be a child of the window for a
    // while. A null answer therefore also means that the page has closed.
    auto cameraPage = [&]() -> kv::admin::CameraAccessDialog* {
        for (auto* p : window->findChildren<kv::admin::CameraAccessDialog*>())
            if (p->isVisible() && !p->ended())
                return p;
        return nullptr;
    };
    QTest::mouseClick(sheet->itemButton("cam_access_title"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cameraPage() != nullptr; }));
    EXPECT_EQ(cameraPage()->selected(), "everyone");
    // Row 2 is the level "none", as the checks below show.
    cameraPage()->row(2)->click();
    cameraPage()->save();
    ASSERT_TRUE(waitUntil([&] { return screen->settings().accessCamera == "none"; }));
    EXPECT_EQ(kv::standin::RoomAdmin::of(standIn()).settings("1001").value("accessCamera"), "none");
    // The page's result reaches its copy (the room also hears the server's live change).
    ASSERT_TRUE(waitUntil([&] { return cameraPage() == nullptr && sheet->copies().accessCamera == "none"; }));
    // A fresh click on the same sheet has to open a new page that starts from the sheet's updated
    // copy.
    QTest::mouseClick(sheet->itemButton("cam_access_title"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cameraPage() != nullptr; }));
    EXPECT_EQ(cameraPage()->selected(), "none");
    cameraPage()->leave();
}

}  // namespace

namespace {

// Built on the plain room fixture, so the seeded dates stay off and no expiry notice covers the
// room page.
class ManagementPageLife : public kv::test::RoomPageFixture {};

TEST_F(ManagementPageLife, KeepsTheAccessItOpenedWithGoesWithTheRoomPageAndIsNotAGuests)
{
    open(guestJoin());
    // A guest gets no sheet at all, not one with an empty list.
    EXPECT_EQ(screen->openRoomManagement(), nullptr);
    // Removes the guest's page before the next entry; the fixture's pointer is read through data()
    // because delete needs the raw pointer.
    delete screen.data();
    flush();

    open(loginJoin("moderator", "Lock Lina", "lock pass"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return connected(); }));
    // A guarded pointer, so the end of the test can tell whether the sheet was deleted along with
    // the room page.
    QPointer<QWidget> sheet = screen->openRoomManagement();
    ASSERT_NE(sheet, nullptr);
    // This moderator holds the right to one item, which makes the later change of role easy to
    // see.
    EXPECT_EQ(qobject_cast<RoomManagementSheet*>(sheet.data())->shownItems(), QStringList{"room_lock_title"});
    // Made master while the page is open: the open page keeps its copy, the next one follows.
    kv::standin::RoomAdmin::of(standIn()).setMemberRole("1001", *screen->session().localIdentity(), "master", QJsonArray{},
                                                        QStringLiteral("master"));
    // Waits until the room page knows the new role; checking the sheet earlier would pass even if
    // it did follow the change.
    ASSERT_TRUE(kv::test::waitUntil([&] { return screen->role() == "master"; }));
    EXPECT_EQ(qobject_cast<RoomManagementSheet*>(sheet.data())->shownItems(), QStringList{"room_lock_title"});
    qobject_cast<RoomManagementSheet*>(sheet.data())->leave();
    flush();
    // Opened after the change, so it takes the new role and shows the full list.
    sheet = screen->openRoomManagement();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(qobject_cast<RoomManagementSheet*>(sheet.data())->shownItems(), kAll);
    delete screen.data();
    flush();
    // The sheet was open when the room page was deleted and must be gone with it, or it would go
    // on using a page that no longer exists.
    EXPECT_TRUE(sheet.isNull());
}

}  // namespace

namespace {

// Also without seeded dates, for the same reason as ManagementPageLife.
class ManagementPageLock : public kv::test::RoomPageFixture {};

TEST_F(ManagementPageLock, ASavedLockModeReachesTheRoomAndTheReopenedPage)
{
    open(loginJoin("master", "Master Mona", "master pass"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return connected(); }));
    auto* sheet = qobject_cast<RoomManagementSheet*>(screen->openRoomManagement());
    ASSERT_NE(sheet, nullptr);
    // Null when no lock page is open, so the same helper serves to wait for its opening and for
    // its closing.
    auto lockPage = [&]() -> kv::admin::RoomLockDialog* {
        for (auto* p : window->findChildren<kv::admin::RoomLockDialog*>())
            if (p->isVisible() && !p->ended())
                return p;
        return nullptr;
    };
    QTest::mouseClick(sheet->itemButton("room_lock_title"), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return lockPage() != nullptr; }));
    EXPECT_EQ(lockPage()->selected(), "open");
    // Row 2 closes the room. The reason field is left untouched, as a reason is optional.
    lockPage()->row(2)->click();
    lockPage()->save();
    ASSERT_TRUE(kv::test::waitUntil([&] { return screen->settings().lockMode == "none"; }));
    // The page has to be gone as well as the copy updated, otherwise the next click could find the
    // old page and read its selection.
    ASSERT_TRUE(kv::test::waitUntil([&] { return lockPage() == nullptr && sheet->copies().lockMode == "none"; }));
    EXPECT_EQ(kv::standin::RoomAdmin::of(standIn()).settings("1001").value("lockMode"), "none");
    QTest::mouseClick(sheet->itemButton("room_lock_title"), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return lockPage() != nullptr; }));
    // Starts from the saved mode and not from the "open" with which the room was entered.
    EXPECT_EQ(lockPage()->selected(), "none");
    lockPage()->leave();
}

}  // namespace
