// The room's logs, banned list, backup and statistics pages against the stand-in, which checks
// every right itself.
#include "MediaSettingsFixture.h"

#include "ModerationEndpoints.h"
#include "RoomLogs.h"
#include "StaffPagesEndpoints.h"
#include "admin/BannedListScreen.h"
#include "admin/EntryExitLogScreen.h"
#include "admin/LogCardDelegate.h"
#include "admin/LogCardModel.h"
#include "admin/MicTimesApi.h"
#include "admin/RoleApi.h"
#include "RoleEndpoints.h"
#include "admin/ModerationApi.h"
#include "admin/RoomLogsApi.h"
#include "admin/ModerationReportsScreen.h"
#include "admin/RoomBackupScreen.h"
#include "admin/RoomStatsScreen.h"
#include "admin/StaffPageOpeners.h"
#include "admin/StatsBarChart.h"
#include "admin/StatsTile.h"
#include "core/i18n/Translator.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kv::admin::ListPage;
using kv::core::AppLang;
using kv::test::waitUntil;

// The room most tests enter. The statistics tests also use 1004 and 1005, whose answers differ
// from this one's.
const QString kRoom = QStringLiteral("1001");
// Expected texts come from the same translator the pages use, so a reworded string does not break
// a test. It stays above the parameter tables because their expected messages are built from it.
const kv::core::Translator en(AppLang::en);

class StaffPages : public kv::test::MediaSettingsFixture {
protected:
    // A test that fails on an ASSERT returns at once and can leave an answer held. The holds are
    // lifted and the event loop is settled first, so that waiting requests can finish before the
    // base class takes down what they use.
    void TearDown() override
    {
        staff().setHeld(QStringLiteral("stats"), false);
        staff().setHeld(QStringLiteral("backup"), false);
        settle();
        MediaSettingsFixture::TearDown();
    }
    // One client for the whole test: the pages hold it.
    kv::core::ApiClient& c()
    {
        // client() is called only for its effect of filling api, which is why its result is
        // dropped. Later calls return the same object, so a page and a direct API call in one test
        // share one client.
        if (!api)
            (void)client();
        return *api;
    }
    kv::standin::StaffPagesEndpoints& staff() { return kv::standin::StaffPagesEndpoints::of(standIn()); }
    kv::standin::RoomLogs& logs() { return kv::standin::RoomLogs::of(standIn()); }
    kv::standin::ModerationEndpoints& mod() { return kv::standin::ModerationEndpoints::of(standIn()); }

    // Returns once the page has left the loading state, which includes empty and error. Callers
    // therefore check the state separately when it matters. It suits a freshly opened page; after
    // a reload the tests wait for the exact state they expect.
    static bool loadedPage(ListPage* p)
    {
        return waitUntil([p] { return p->state() != ListPage::State::loading; });
    }
    // The first line of each card, in card order. A card without lines gives an empty string
    // instead of being skipped, so an index in this list is also an index into cards(), which
    // rowOf() relies on.
    static QStringList heads(ListPage* p)
    {
        QStringList out;
        for (const auto& c : p->cards())
            out << (c.lines.isEmpty() ? QString() : c.lines.first().text());
        return out;
    }
    // Answers the open confirmation.
    bool confirm(bool yes)
    {
        // The dialog may open a little after the click, so the lookup is repeated until it
        // succeeds, and the lambda stores the widget it finds. If no dialog appears the result is
        // false, which is why callers wrap this in ASSERT_TRUE.
        QWidget* content = nullptr;
        if (!waitUntil([&] { return (content = window->findChild<QWidget*>(QStringLiteral("staffConfirm"))); }))
            return false;
        auto* b = content->findChild<QPushButton*>(yes ? QStringLiteral("staffConfirmYes") : QStringLiteral("staffConfirmNo"));
        b->click();
        settle();
        // Objects queued with deleteLater are destroyed now. Otherwise an answered dialog could
        // linger under the same object name, and the next confirm() or confirmText() in the test
        // might find it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    [[nodiscard]] QString confirmText() const
    {
        // Does not wait, unlike confirm(). It is read straight after the click that asks, and an
        // empty string means that no confirmation is open.
        auto* l = window->findChild<QLabel*>(QStringLiteral("staffConfirmText"));
        return l ? l->text() : QString();
    }
    // A guest of the room who left, as the exit log lists it.
    QString leaver(const QString& name)
    {
        // The uid is built from the name, so "Loud Lina" becomes "left-Loud Lina". Two leavers in
        // one test need different names, or they would share a uid.
        const QString uid = QStringLiteral("left-") + name;
        kv::standin::RoomGrant g;
        g.member.identity = uid;
        g.member.name = name;
        g.member.room = kRoom;
        g.member.role = QStringLiteral("guest");
        admin().recordMember(kRoom, g);
        logs().addRow(kRoom, QStringLiteral("exitLog"),
                      QJsonObject{{"event", "leave"}, {"uid", uid}, {"name", name}, {"ts", "2026-12-31T10:00:00Z"},
                                  {"ip", "127.0.0.1"}, {"flag", "🇸🇦"}, {"country", "Saudi Arabia"}});
        return uid;
    }
    // With KV_SCREENSHOT_DIR set, the page as the user sees it, for a look by eye.
    static void shot(QWidget* page, const char* name)
    {
        // Does nothing without the variable. The result of save() is ignored, so a folder that
        // cannot be written does not fail a test.
        if (const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR"); !dir.isEmpty())
            page->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    // Gives the first card with this head, or -1 when there is none. Check for -1 before using the
    // result as an index into cards() if the row might be missing.
    static int rowOf(ListPage* p, const QString& head) { return int(heads(p).indexOf(head)); }
};

// ---------------------------------------------------------------- moderation reports

TEST_F(StaffPages, OwnerSeesEveryObjectRowInServerOrderAndClearsTheLog)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, true, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    ASSERT_EQ(page->state(), ListPage::State::rows);
    EXPECT_EQ(page->titleLabel()->text(), en.tr("mod_reports"));
    const QStringList h = heads(page);
    ASSERT_EQ(h.size(), 33) << "the element that is not an object is dropped";
    // A head is made of the actor, the action and the target, joined by spaces. Kick and the
    // global ban are expected with their translated texts, and promote as the plain word.
    EXPECT_EQ(h.first(), QStringLiteral("Master Mona ") + en.tr("log_act_kick") + QStringLiteral(" Guest Ghada"));
    EXPECT_TRUE(h.contains(QStringLiteral("Master Mona promote Guest Ghada")));
    EXPECT_TRUE(h.contains(QStringLiteral("Admin Adel ") + en.tr("log_act_ban_global") + QStringLiteral(" u42")));
    EXPECT_TRUE(page->actionButton()->isVisible());
    shot(page, "mod-reports");

    page->actionButton()->click();
    EXPECT_EQ(confirmText(), en.tr("clear_log_confirm"));
    ASSERT_TRUE(confirm(true));
    // The page was already in the rows state before the clear, so the state alone would let the
    // wait end too early. The count of one shows that the new list has arrived.
    ASSERT_TRUE(waitUntil([&] { return page->state() == ListPage::State::rows && page->cards().size() == 1; }));
    // Clearing is itself logged, so the cleared list holds one row and not zero. That row has no
    // target, and the separator before the missing name leaves a space at the end.
    EXPECT_EQ(heads(page).first(), QStringLiteral("Me ") + en.tr("log_act_clear_mod_reports") + QStringLiteral(" "));
}

TEST_F(StaffPages, CancellingTheClearSendsNothing)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, true, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    // clearLog() asks the same question as the button, so a test can start the clear without
    // depending on whether the button is visible.
    page->clearLog();
    ASSERT_TRUE(confirm(false));
    EXPECT_EQ(logs().list(kRoom, QStringLiteral("modReports")).size(), 34);
}

TEST_F(StaffPages, AClearTheClientWouldOfferIsRefusedByTheStandInForALogsRole)
{
    enterAs(QStringLiteral("mod"), {QStringLiteral("room.logs")});
    auto* page = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, true, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    ASSERT_EQ(page->state(), ListPage::State::rows);
    page->clearLog();
    ASSERT_TRUE(confirm(true));
    EXPECT_EQ(shownMessage(), en.serverError(QStringLiteral("no_permission")));
    EXPECT_EQ(page->cards().size(), 33) << "the list stays";
    EXPECT_EQ(logs().list(kRoom, QStringLiteral("modReports")).size(), 34);
}

// One prepared answer to a clear request. The name becomes the suffix of the test's name, so it
// must be unique in its table and may hold only letters and digits. The message is the exact text
// the page must show.
struct ClearAnswer {
    const char* name;
    int status;
    const char* body;
    QString message;
};
class ClearAnswers : public StaffPages, public ::testing::WithParamInterface<ClearAnswer> {};

// Only a 2xx answer with "ok" true cleared the log; anything else keeps the list and says why.
TEST_P(ClearAnswers, AFailedClearKeepsTheListOfBothLogs)
{
    enterAs(QStringLiteral("master"), {});
    // Set before either page opens, and it holds for the clears of both logs, so one parameter
    // covers two screens.
    logs().setClearAnswer(GetParam().status, QByteArray(GetParam().body));
    auto* reports = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, true, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(reports));
    reports->clearLog();
    ASSERT_TRUE(confirm(true));
    EXPECT_EQ(shownMessage(), GetParam().message);
    EXPECT_EQ(reports->cards().size(), 33);
    // The first page's message is closed and the page is left before the second one opens.
    // Otherwise shownMessage() could read the old text again, and the second half would pass
    // without proving anything.
    closeDialogs();
    reports->leave();
    settle();

    auto* exits = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("master"), true, me,
                                                      AppLang::en);
    ASSERT_TRUE(loadedPage(exits));
    exits->clearLog();
    ASSERT_TRUE(confirm(true));
    EXPECT_EQ(shownMessage(), GetParam().message);
    // Four is the number of leave rows the exit log starts with; their names are listed in the
    // exit log test further down.
    EXPECT_EQ(exits->cards().size(), 4);
    // A status of 0 takes the prepared answer away again.
    logs().setClearAnswer(0);
}
// The cases separate the sources of the message. With an empty object the text comes from the
// status, 500 or even 200, and with a reason it comes from the reason. The 200 case guards against
// taking the status alone as success.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClearAnswers,
    ::testing::Values(ClearAnswer{"serverErrorEmpty", 500, "{}", en.serverError(500)},
                      ClearAnswer{"refused", 403, R"({"ok":false,"reason":"no_permission"})",
                                  en.serverError(QStringLiteral("no_permission"))},
                      ClearAnswer{"okWithoutMark", 200, "{}", en.serverError(200)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaffPages, ANonOwnerNeverSeesTheClearButton)
{
    enterAs(QStringLiteral("mod"), {QStringLiteral("room.logs")});
    // Here the flag is false while the list does load rows, so the hidden button follows from the
    // flag and not from an empty list.
    auto* page = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, false, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    EXPECT_FALSE(page->actionButton()->isVisible());
}

TEST_F(StaffPages, AnExitLogOnlyRoleGetsNoModerationRowsAndAMemberWithoutKeysTheError)
{
    enterAs(QStringLiteral("mod"), {QStringLiteral("room.exit_log")});
    auto* page = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, true, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    EXPECT_EQ(page->state(), ListPage::State::empty);
    EXPECT_FALSE(page->actionButton()->isVisible()) << "an owner sees it only when the list has rows";
    page->leave();

    // Entering again changes the role behind the shared client. The next page is therefore opened
    // with the rights of a guest, without a new client.
    enterAs(QStringLiteral("guest"), {});
    auto* refused = kv::admin::ModerationReportsScreen::open(*window, c(), kRoom, false, {}, AppLang::en);
    ASSERT_TRUE(loadedPage(refused));
    ASSERT_EQ(refused->state(), ListPage::State::error);
    EXPECT_EQ(refused->messageLabel()->text(), en.tr("retry") + QStringLiteral(" — Exception: logs: 403"));
    EXPECT_TRUE(refused->retryButton()->isVisible());
    enterAs(QStringLiteral("master"), {});
    refused->retryButton()->click();
    // Waits for rows and not just for the end of loading, since the page is still in the error
    // state until the retry takes effect.
    ASSERT_TRUE(waitUntil([&] { return refused->state() == ListPage::State::rows; }));
}

TEST_F(StaffPages, LiveActionsAppendRows)
{
    enterAs(QStringLiteral("master"), {});
    const QString uid = leaver(QStringLiteral("Loud Lina"));
    const auto answer = kv::test::await(kv::admin::ModerationApi(c()).kick(kRoom, uid));
    ASSERT_TRUE(answer.succeeded());
    const QJsonArray rows = logs().list(kRoom, QStringLiteral("modReports"));
    EXPECT_EQ(rows.last().toObject().value("action").toString(), QStringLiteral("kick"));
    EXPECT_EQ(rows.last().toObject().value("target_name").toString(), QStringLiteral("Loud Lina"));

    (void)kv::test::await(kv::admin::MicTimesApi(c()).setMicTimes(kRoom, 90, 600));
    const QJsonObject change = logs().list(kRoom, QStringLiteral("modReports")).last().toObject();
    EXPECT_EQ(change.value("action").toString(), QStringLiteral("settings_change"));
    EXPECT_EQ(change.value("actor_name").toString(), QStringLiteral("Me"));
    // The call sets two times, 90 and 600, and the last row is the one for guests, going from 300
    // to 90. The second value therefore left no later row of its own.
    EXPECT_EQ(change.value("extra").toObject(),
              (QJsonObject{{"setting", "mic_time_guest"}, {"from", 300}, {"to", 90}}));
}

TEST_F(StaffPages, RoleAndPinChangesAppendRows)
{
    enterAs(QStringLiteral("master"), {});
    kv::admin::RoleApi roles(c());
    const auto created = kv::test::await(
        roles.createRole(kRoom, QStringLiteral("Night Watch"), QStringLiteral("night pass"), QStringLiteral("green"), {}));
    ASSERT_TRUE(created.succeeded()) << QJsonDocument(created.body).toJson().toStdString();
    QJsonObject row = logs().list(kRoom, QStringLiteral("modReports")).last().toObject();
    EXPECT_EQ(row.value("action").toString(), QStringLiteral("mod_add"));
    EXPECT_EQ(row.value("target_name").toString(), QStringLiteral("Night Watch"));

    const bool hadPin = kv::standin::RoleEndpoints::of(standIn()).hasPin(kRoom);
    const std::optional<QString> old = hadPin ? std::optional<QString>(QStringLiteral("13579")) : std::nullopt;
    const auto pin = kv::test::await(roles.setRolePin(kRoom, QStringLiteral("86420"), old));
    ASSERT_TRUE(pin.succeeded()) << QJsonDocument(pin.body).toJson().toStdString();
    row = logs().list(kRoom, QStringLiteral("modReports")).last().toObject();
    EXPECT_EQ(row.value("action").toString(),
              hadPin ? QStringLiteral("role_pin_change") : QStringLiteral("role_pin_set"));
    // Taken after both writes, so any growth from here on could only come from the read below.
    const int before = int(logs().list(kRoom, QStringLiteral("modReports")).size());
    (void)kv::test::await(roles.roomRoles(kRoom));
    EXPECT_EQ(logs().list(kRoom, QStringLiteral("modReports")).size(), before) << "reading adds nothing";
}

// ---------------------------------------------------------------- exit log

TEST_F(StaffPages, ExitLogShowsLeaveRowsOnlyAndMyOwnRowIsNotActionable)
{
    enterAs(QStringLiteral("mod"), {QStringLiteral("room.exit_log")});
    // A row with the current user's own uid, added before the page opens. It lands after the four
    // existing leave rows and so becomes card 4.
    logs().addRow(kRoom, QStringLiteral("exitLog"), QJsonObject{{"event", "leave"}, {"uid", me}, {"name", "Me"}});
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("mod"), false, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    // The page keeps leave events only, in the order of the log. The names are compared as a whole
    // list, so an entry row that slipped through would fail here.
    EXPECT_EQ(heads(page), (QStringList{"Leaving Laila", "Quiet Qamar", "Flagless Faris", "Nameless Nour", "Me"}));
    const auto cards = page->cards();
    EXPECT_TRUE(cards[0].actionable);
    EXPECT_FALSE(cards[3].actionable) << "no uid";
    EXPECT_FALSE(cards[4].actionable) << "my own row";
    // Tapping a row that is not actionable must do nothing. The settle() below gives a wrongly
    // opened sheet time to appear, since a check made at once could miss it.
    page->tapRow(4);
    settle();
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("exitLogBanSheet")), nullptr);
}

TEST_F(StaffPages, ALogOfOnlyEntriesShowsNoLogs)
{
    enterAs(QStringLiteral("master"), {});
    const auto cleared = kv::test::await(kv::admin::RoomLogsApi(c()).clearLog(kRoom, QStringLiteral("exit_log")));
    ASSERT_TRUE(cleared.succeeded());
    logs().addRow(kRoom, QStringLiteral("exitLog"), QJsonObject{{"event", "join"}, {"uid", "u1"}});
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("master"), true, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    // The log does hold a row, but it is a join and is filtered out. Empty is thus decided by the
    // rows left after filtering, not by the length of the answer.
    EXPECT_EQ(page->state(), ListPage::State::empty);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("listPageEmpty"))->text(), en.tr("no_logs"));
}

TEST_F(StaffPages, MasterBansALeaverFromTheSheetAndTheMarkSurvivesRetry)
{
    enterAs(QStringLiteral("master"), {});
    const QString uid = leaver(QStringLiteral("Leaving Lulu"));
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("master"), true, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    const int row = rowOf(page, QStringLiteral("Leaving Lulu"));
    // Without this check a missing row would give -1, and the accesses to cards() below would read
    // out of range.
    ASSERT_GE(row, 0);
    page->tapRow(row);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<QWidget*>(QStringLiteral("exitLogBanSheet"))); }));
    EXPECT_EQ(sheet->findChildren<QPushButton*>().size(), 2) << "master sees the two room entries";
    // The buttons are named after their entry, with exitLogBan_ in front of its key, so a test can
    // pick a ban without relying on position or language.
    sheet->findChild<QPushButton*>(QStringLiteral("exitLogBan_ban_room"))->click();
    EXPECT_EQ(shownMessage(), en.tr("ban_room") + QStringLiteral(": Leaving Lulu ✓"));
    EXPECT_EQ(admin().banOf(kRoom, uid), QStringLiteral("room"));
    // The mark and the loss of the tap go together: a row that was banned here shows the label and
    // cannot be banned a second time.
    EXPECT_EQ(page->cards()[row].trailing, QStringLiteral("🚫 ") + en.tr("ban_room"));
    EXPECT_FALSE(page->cards()[row].actionable);
    closeDialogs();
    shot(page, "exit-log");

    // A reload builds the cards anew from the log, so the mark must come from what the page
    // remembers of its own bans. The row is looked up again instead of reusing the old index.
    page->reload();
    ASSERT_TRUE(waitUntil([&] { return page->state() == ListPage::State::rows; }));
    EXPECT_EQ(page->cards()[rowOf(page, QStringLiteral("Leaving Lulu"))].trailing,
              QStringLiteral("🚫 ") + en.tr("ban_room"));
}

TEST_F(StaffPages, SupportSeesFourEntriesAndAGlobalBanStillShowsTheRoomMark)
{
    enterAs(QStringLiteral("support"), {});
    const QString uid = leaver(QStringLiteral("Member Mira"));
    // leaver() records a guest, and this raises the same uid to a moderator before the log is
    // opened. The ban below therefore hits a member with a staff role.
    admin().setMemberRole(kRoom, uid, QStringLiteral("mod"), {}, std::nullopt);
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("support"), true, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    const int row = rowOf(page, QStringLiteral("Member Mira"));
    page->tapRow(row);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<QWidget*>(QStringLiteral("exitLogBanSheet"))); }));
    EXPECT_EQ(sheet->findChildren<QPushButton*>().size(), 4);
    // This is one of the two entries that master does not get: the sheet has four buttons for
    // support and two for master.
    sheet->findChild<QPushButton*>(QStringLiteral("exitLogBan_ban_global_ip"))->click();
    EXPECT_EQ(shownMessage(), en.tr("ban_global_ip") + QStringLiteral(": Member Mira ✓"));
    EXPECT_EQ(admin().banOf(kRoom, uid), QStringLiteral("global"));
    EXPECT_EQ(page->cards()[row].trailing, QStringLiteral("🚫 ") + en.tr("ban_room"));
}

// The page offers the room bans to any reader of the log; the stand-in refuses one without the
// ban right, and the row stays as it was.
TEST_F(StaffPages, AnExitLogReaderWithoutTheBanRightIsRefusedByTheStandIn)
{
    enterAs(QStringLiteral("mod"), {QStringLiteral("room.exit_log")});
    const QString uid = leaver(QStringLiteral("Lucky Luay"));
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("mod"), false, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    const int row = rowOf(page, QStringLiteral("Lucky Luay"));
    ASSERT_TRUE(page->cards()[row].actionable);
    // Calls the ban directly with the first entry offered to this role, skipping the sheet, which
    // other tests cover.
    page->ban(row, kv::admin::ExitLogBanSheet::entries(QStringLiteral("mod")).first());
    EXPECT_EQ(shownMessage(), en.serverError(QStringLiteral("no_permission")));
    // An empty optional means that no ban of any kind was stored, so the refusal was more than a
    // message.
    EXPECT_FALSE(admin().banOf(kRoom, uid).has_value());
    EXPECT_TRUE(page->cards()[row].actionable);
}

// One prepared answer to a ban. An empty message marks the case whose body is not JSON; there the
// test compares only the start of the shown text, because the rest comes from the decoder.
struct BanAnswer {
    const char* name;
    int status;
    const char* body;
    QString message;
};

class ExitLogBanAnswers : public StaffPages, public ::testing::WithParamInterface<BanAnswer> {};

TEST_P(ExitLogBanAnswers, OnlyASuccessMarksTheRow)
{
    enterAs(QStringLiteral("master"), {});
    leaver(QStringLiteral("Leaving Lama"));
    // Replaces the answer of this one route, so status and body alone decide the outcome while the
    // page and the log work as usual.
    mod().setRawAnswer(QStringLiteral("mod/ban"), GetParam().status, QByteArray(GetParam().body));
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("master"), true, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    const int row = rowOf(page, QStringLiteral("Leaving Lama"));
    page->ban(row, kv::admin::ExitLogBanSheet::entries(QStringLiteral("master")).first());
    const QString shown = shownMessage();
    if (GetParam().message.isEmpty()) {
        // An answer that is not JSON shows the decoder's error, never the success.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("JsonDecodeError"))) << shown.toStdString();
    } else {
        EXPECT_EQ(shown, GetParam().message);
    }
    EXPECT_FALSE(shown.endsWith(QStringLiteral("✓")));
    EXPECT_TRUE(page->cards()[row].actionable) << "the row stays actionable";
    // This is the set from which a reload restores its marks. If a failed ban got into it, the row
    // would look banned after the next load although nothing had happened.
    EXPECT_TRUE(page->bannedHere().isEmpty());
}

// The third case has a 200 status and a valid object but no "ok", and must still count as a
// failure with the text for 200. The last has a body that cannot be decoded, so neither reason nor
// status text applies.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExitLogBanAnswers,
    ::testing::Values(BanAnswer{"refused", 403, R"({"ok":false,"reason":"hierarchy"})", en.serverError("hierarchy")},
                      BanAnswer{"serverErrorEmpty", 500, "{}", en.serverError(500)},
                      BanAnswer{"okWithoutMark", 200, R"({"done":true})", en.serverError(200)},
                      BanAnswer{"notJson", 502, "<html>", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaffPages, TheAddressIsCopiedByTheContextMenuGestureAndRowsWithoutOneCopyNothing)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::EntryExitLogScreen::open(*window, c(), kRoom, QStringLiteral("master"), true, me,
                                                     AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    // A known text goes in first, so that a copy which should not happen can be told from one that
    // did.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    page->copyRow(rowOf(page, QStringLiteral("Quiet Qamar")));
    settle();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    // A row without an address must stay silent too: no message claims that something was copied.
    EXPECT_TRUE(dialogs().isEmpty());
    page->copyRow(rowOf(page, QStringLiteral("Leaving Laila")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(shownMessage(), en.tr("copied"));
}

// ---------------------------------------------------------------- banned list

TEST_F(StaffPages, BannedListShowsTheSeedsAndABanMadeHereThenUnbansIt)
{
    enterAs(QStringLiteral("master"), {});
    const QString uid = leaver(QStringLiteral("Banned Badr"));
    // The ban is made before the page opens, so it arrives with the first load as the fourth card,
    // behind the three existing ones.
    ASSERT_TRUE(kv::test::await(kv::admin::ModerationApi(c()).banRoom(kRoom, uid, false)).succeeded());
    auto* page = kv::admin::BannedListScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    // The second entry appears under its id, which has the same form as the uid checked in the
    // mouse test. A ban without a known name thus still has a head to recognise it by.
    EXPECT_EQ(heads(page), (QStringList{"Banned Bilal", "seed-banned-2", "Role Only Rami", "Banned Badr"}));
    EXPECT_EQ(page->cards()[3].lines.at(2).text(), en.tr("banned_by") + QStringLiteral(": Me · master"));
    // The tags in the reason must come through as plain characters. Text typed by a user is shown
    // literally and not read as markup.
    EXPECT_EQ(page->cards()[0].lines.last().text(), en.tr("reason") + QStringLiteral(": spam <b>links</b>"));
    shot(page, "banned");

    page->unban(3);
    // The state is rows both before and after the unban, so the wait also needs the count to fall
    // from four to three.
    ASSERT_TRUE(waitUntil([&] { return page->state() == ListPage::State::rows && page->cards().size() == 3; }));
    EXPECT_FALSE(admin().banOf(kRoom, uid).has_value());
    EXPECT_TRUE(dialogs().isEmpty()) << "no success message";
}

TEST_F(StaffPages, TheUnbanButtonOfARowIsPressedWithTheMouse)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::BannedListScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    QListView* view = page->listView();
    const QModelIndex first = view->model()->index(0, 0);
    // The button is painted by the delegate and is not a widget, so it cannot be found by name.
    // Its rectangle comes from the same function the delegate offers, with the view's own
    // direction and font, so that the click lands where the button is drawn.
    const QRect button = kv::admin::LogCardDelegate::buttonRect(page->cards()[0], view->visualRect(first),
                                                                view->layoutDirection(), view->font());
    ASSERT_FALSE(button.isEmpty());
    // The click goes to the viewport because visualRect() gives viewport coordinates. Sent to the
    // view itself it could be off by the frame.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_TRUE(waitUntil([&] { return !admin().banOf(kRoom, QStringLiteral("seed-banned-1")).has_value(); }));
}

TEST_F(StaffPages, ARefusedUnbanShowsTheRawReasonAndTheRowStays)
{
    enterAs(QStringLiteral("master"), {});
    // The status is 200, so only the body tells that the unban was refused. Here the page shows
    // the reason word as it came, whereas a refused ban in the exit log is translated.
    mod().setRawAnswer(QStringLiteral("mod/unban"), 200, R"({"ok":false,"reason":"hierarchy"})");
    auto* page = kv::admin::BannedListScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    page->unban(0);
    EXPECT_EQ(shownMessage(), en.tr("action_failed") + QStringLiteral(": hierarchy"));
    EXPECT_EQ(page->cards().size(), 3);
}

TEST_F(StaffPages, BannedListNeedsTheBanRightAndShowsTheErrorNotTheLastList)
{
    enterAs(QStringLiteral("mod"), {QStringLiteral("room.logs")});
    auto* page = kv::admin::BannedListScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(loadedPage(page));
    ASSERT_EQ(page->state(), ListPage::State::error);
    EXPECT_EQ(page->messageLabel()->text(), en.tr("retry") + QStringLiteral(" — Exception: bannedList: 403"));
    // The member still lacks the right, but a prepared answer replaces the route and its check.
    // This moves the open page from error to empty without entering again.
    staff().setRawAnswer(QStringLiteral("banned"), 200, "[]");
    page->reload();
    ASSERT_TRUE(waitUntil([&] { return page->state() == ListPage::State::empty; }));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("listPageEmpty"))->text(), en.tr("no_banned"));
    // One element that is not an object turns the whole answer into an error here, and the valid
    // entry beside it is not shown. The moderation reports differ: they drop such an element and
    // keep the rest.
    staff().setRawAnswer(QStringLiteral("banned"), 200, R"([{"uid":"x"}, 3])");
    page->reload();
    ASSERT_TRUE(waitUntil([&] { return page->state() == ListPage::State::error; }));
}

TEST_F(StaffPages, ABannedMembersNextEntryIsRefused)
{
    enterAs(QStringLiteral("master"), {});
    // This first entry has to succeed, which shows that the later refusal comes from the ban. It
    // also creates the visitor's session, from which the id for the ban is read.
    const auto entry = kv::test::await(visitorEntry());
    ASSERT_TRUE(entry.value("ok").toBool()) << QJsonDocument(entry).toJson().toStdString();
    const QString visitorId = visitorAuth->currentSession()->user.id;
    ASSERT_TRUE(kv::test::await(kv::admin::ModerationApi(c()).banRoom(kRoom, visitorId, false)).succeeded());
    EXPECT_TRUE(thrown(visitorEntry()).contains(QStringLiteral("banned")));
}

// ---------------------------------------------------------------- backup

TEST_F(StaffPages, BackupIsCreatedWithoutAskingThenOverwrittenRestoredAndDeletedAfterConfirming)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::RoomBackupScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_EQ(page->cardTexts(), QStringList{QStringLiteral("🗄  ") + en.tr("room_backup_none")});
    EXPECT_FALSE(page->restoreButton()->isVisible());
    EXPECT_TRUE(page->mainButton()->text().endsWith(en.tr("room_backup_create")));

    // The load has just shown that there is no backup, so nothing can be lost and the page sends
    // the request without a question. Once a copy exists the same button asks first.
    page->mainButton()->click();
    // info() can be unset, so it is tested before use. Waiting for busy() to end as well makes
    // sure the buttons react to the next click.
    ASSERT_TRUE(waitUntil([&] { return page->info() && page->info()->exists() && !page->busy(); }));
    EXPECT_EQ(snack(), en.tr("room_backup_created"));
    EXPECT_TRUE(page->mainButton()->text().endsWith(en.tr("room_backup_update")));
    EXPECT_TRUE(page->restoreButton()->isVisible());
    const QStringList texts = page->cardTexts();
    ASSERT_EQ(texts.size(), 4);
    // Three bans, the same number the banned list starts with. The backup was made before the ban
    // below, so that one is not in it.
    EXPECT_EQ(texts[2], QStringLiteral("⛔  ") + en.tr("room_backup_bans") + QStringLiteral(": 3"));
    shot(page, "backup");

    // A ban made after the copy goes away on restore.
    const QString uid = leaver(QStringLiteral("Later Lotfi"));
    ASSERT_TRUE(kv::test::await(kv::admin::ModerationApi(c()).banRoom(kRoom, uid, false)).succeeded());
    // Read just before the click and compared after cancelling. Using the difference keeps earlier
    // requests for this page out of the check.
    const int creates = staff().received(QStringLiteral("backup"));
    page->mainButton()->click();
    EXPECT_EQ(confirmText(), en.tr("room_backup_overwrite_confirm"));
    ASSERT_TRUE(confirm(false));
    EXPECT_EQ(staff().received(QStringLiteral("backup")), creates) << "cancelling sends nothing";

    page->restoreButton()->click();
    EXPECT_EQ(confirmText(), en.tr("room_backup_restore_confirm"));
    ASSERT_TRUE(confirm(true));
    ASSERT_TRUE(waitUntil([&] { return snack() == en.tr("room_backup_restored") && !page->busy(); }));
    // Restoring puts the ban list back as it was when the copy was made, so a ban added since then
    // is gone, not merged in.
    EXPECT_FALSE(admin().banOf(kRoom, uid).has_value());

    page->deleteButton()->click();
    // Deleting asks with a red button. The property is read before confirm() runs, because
    // answering removes the dialog.
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("staffConfirmYes"))->property("fillColor").toString(),
              QStringLiteral("#DC2626"));
    ASSERT_TRUE(confirm(true));
    ASSERT_TRUE(waitUntil([&] { return snack() == en.tr("room_backup_deleted") && !page->busy(); }));
    // After deleting, the page still has an info object, but one that says there is no backup. No
    // info at all is a different state, met when the first load fails.
    EXPECT_FALSE(page->info()->exists());
}

TEST_F(StaffPages, AFailedFirstLoadMakesCreateAskBeforeItCouldOverwrite)
{
    enterAs(QStringLiteral("master"), {});
    // Fails the first load, so the page cannot know whether a backup exists.
    staff().setRawAnswer(QStringLiteral("backup"), 500, "{}");
    auto* page = kv::admin::RoomBackupScreen::open(*window, c(), kRoom, AppLang::en);
    EXPECT_EQ(shownMessage(), QStringLiteral("Exception: backup 500"));
    closeDialogs();
    EXPECT_EQ(page->cardTexts(), QStringList{QStringLiteral("🗄  ") + en.tr("room_backup_none")});
    // The next request would be answered normally, so the question below is caused only by the
    // page not knowing. The card reads "none" in both cases, but only a confirmed absence lets
    // create run unasked.
    staff().clearRawAnswers();
    page->mainButton()->click();
    EXPECT_EQ(confirmText(), en.tr("room_backup_overwrite_confirm"));
}

struct BackupFailure {
    const char* name;
    const char* role;
    int status;
    const char* body;
    QString message;
};
class BackupFailures : public StaffPages, public ::testing::WithParamInterface<BackupFailure> {};
TEST_P(BackupFailures, DeleteShowsTheErrorAndKeepsTheCard)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::RoomBackupScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    page->mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->info() && page->info()->exists() && !page->busy(); }));
    // The backup has to be made as master. Only then does the role change, with the page still
    // open and its delete button still offered.
    enterAs(QString::fromUtf8(GetParam().role), {});
    if (GetParam().status)
        staff().setRawAnswer(QStringLiteral("backup"), GetParam().status, QByteArray(GetParam().body));
    page->deleteButton()->click();
    ASSERT_TRUE(confirm(true));
    EXPECT_EQ(shownMessage(), GetParam().message);
    ASSERT_TRUE(waitUntil([&] { return !page->busy(); }));
    // A failed delete must not touch what the page knows: the copy still exists, and the button
    // works again for another try.
    EXPECT_TRUE(page->info()->exists());
    EXPECT_TRUE(page->deleteButton()->isEnabled());
}
// The message follows the body before the status. An "error" text is shown itself, so 409 with
// "busy" gives "Exception: busy"; an empty object falls back to the status; and a 200 with "ok"
// false shows the reason after the general failure text.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackupFailures,
    ::testing::Values(BackupFailure{"forbiddenForAMod", "mod", 0, "", QStringLiteral("Exception: forbidden")},
                      BackupFailure{"serverError", "master", 500, "{}", QStringLiteral("Exception: backup 500")},
                      BackupFailure{"errorText", "master", 409, R"({"error":"busy"})", QStringLiteral("Exception: busy")},
                      BackupFailure{"refusal", "master", 200, R"({"ok":false,"reason":"locked"})",
                                    en.tr("action_failed") + QStringLiteral(": locked")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaffPages, WhileAnActionRunsEveryButtonIsDisabledAndTheMainOneSpins)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::RoomBackupScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    page->mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->info() && page->info()->exists() && !page->busy(); }));
    // Held only after the backup has been created, so it is the restore that stays unanswered and
    // the running state can be inspected for as long as needed.
    staff().setHeld(QStringLiteral("backup"), true);
    page->restoreButton()->click();
    ASSERT_TRUE(confirm(true));
    ASSERT_TRUE(page->busy());
    EXPECT_FALSE(page->mainButton()->isEnabled());
    EXPECT_FALSE(page->restoreButton()->isEnabled());
    EXPECT_FALSE(page->deleteButton()->isEnabled());
    // The restore was started from another button, yet the spinner belongs to the main one, which
    // shows progress for every action tested here.
    EXPECT_TRUE(page->mainSpinner()->isVisible());
    staff().setHeld(QStringLiteral("backup"), false);
    ASSERT_TRUE(waitUntil([&] { return !page->busy(); }));
    EXPECT_TRUE(page->mainButton()->isEnabled());
    EXPECT_FALSE(page->mainSpinner()->isVisible());
}

// ---------------------------------------------------------------- statistics

QStringList texts(QWidget* root, const QString& name)
{
    // Label texts in the order findChildren() returns them. An empty list means that no label has
    // this name, so a comparison also proves that a part of the page exists.
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>(name))
        out << l->text();
    return out;
}

TEST_F(StaffPages, StatisticsShowTilesAndChartsAndSwitchFromSevenToThirtyDays)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::RoomStatsScreen::open(*window, c(), kRoom, AppLang::en);
    // Checked before the event loop runs again: open() starts the load itself, and refresh stays
    // locked until it ends.
    EXPECT_TRUE(page->state().busy);
    EXPECT_FALSE(page->refreshButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !page->state().busy; }));
    ASSERT_FALSE(page->state().error.has_value());
    EXPECT_EQ(texts(page, QStringLiteral("statsPeriodHeading")), QStringList{en.tr("stats_last_7")});
    const auto tiles = page->findChildren<kv::admin::StatsTile*>();
    ASSERT_EQ(tiles.size(), 7);
    EXPECT_EQ(tiles[0]->label(), en.tr("stats_present_now"));
    EXPECT_EQ(tiles[0]->value(), QStringLiteral("5"));
    EXPECT_EQ(tiles[5]->value(), QStringLiteral("14")) << "a fraction is cut";
    auto* daily = page->findChild<kv::admin::StatsBarChart*>(QStringLiteral("statsDailyChart"));
    ASSERT_NE(daily, nullptr);
    const auto bars = daily->bars();
    ASSERT_EQ(bars.size(), 7);
    // Bars are scaled to the highest day, 1000, which gets the full 110. A day of 1 would come to
    // 0.11 and is raised to 3 so that it stays visible, while a day of 0 gets no bar at all.
    EXPECT_DOUBLE_EQ(bars[3].bar.height(), 110) << "the peak of 1000";
    EXPECT_DOUBLE_EQ(bars[4].bar.height(), 3) << "a day of 1";
    EXPECT_DOUBLE_EQ(bars[5].bar.height(), 0) << "a day of 0";
    // The series runs from the oldest day to the newest, so the last of the seven bars is today.
    EXPECT_EQ(bars[6].label, QDate::currentDate().toString(QStringLiteral("dd/MM")));
    // The hour is given on the twelve-hour clock, with the translated word for afternoon after it.
    EXPECT_EQ(texts(page, QStringLiteral("statsBusiestHour")),
              QStringList{en.tr("stats_busiest_hour") + QStringLiteral(": 9 ") + en.tr("stats_pm")});
    EXPECT_EQ(texts(page, QStringLiteral("statsModName")), (QStringList{"Master Mona", "Mod Maha", "Mod Majid"}));

    page->findChild<QPushButton*>(QStringLiteral("statsDays30"))->click();
    // The view is rebuilt for the new period. The wait therefore also asks for the chart itself,
    // since the finished state for 30 days is of no use until the chart is there to be read.
    ASSERT_TRUE(waitUntil([&] {
        return !page->state().busy && page->state().days == 30 &&
               page->findChild<kv::admin::StatsBarChart*>(QStringLiteral("statsDailyChart"));
    }));
    EXPECT_EQ(texts(page, QStringLiteral("statsPeriodHeading")), QStringList{en.tr("stats_last_30")});
    const auto thirty = page->findChild<kv::admin::StatsBarChart*>(QStringLiteral("statsDailyChart"))->bars();
    ASSERT_EQ(thirty.size(), 30);
    // Thirty bars leave little room for text. The first bar has no value above it, and of the date
    // labels the ones at 0 and 5 are kept while the one at 1 is left out.
    EXPECT_TRUE(thirty[0].valueSlot.isEmpty());
    EXPECT_FALSE(thirty[0].labelSlot.isEmpty());
    EXPECT_TRUE(thirty[1].labelSlot.isEmpty());
    EXPECT_FALSE(thirty[5].labelSlot.isEmpty());
}

TEST_F(StaffPages, TheNewestLoadWinsOverALateSevenDayAnswer)
{
    enterAs(QStringLiteral("master"), {});
    // Holds only the seven-day answer. The request for 30 days passes, which lets the later
    // request finish before the earlier one.
    staff().setHeld(QStringLiteral("stats:7"), true);
    auto* page = kv::admin::RoomStatsScreen::open(*window, c(), kRoom, AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return staff().received(QStringLiteral("stats")) == 1; }));
    page->selectDays(30);
    ASSERT_TRUE(waitUntil([&] { return !page->state().busy; }));
    staff().setHeld(QStringLiteral("stats:7"), false);
    settle();
    ASSERT_TRUE(waitUntil([&] { return staff().received(QStringLiteral("stats")) == 2; }));
    // The correct result is that nothing changes, so there is no condition to wait for. Several
    // rounds of the event loop give the late answer every chance to replace the view before it is
    // checked.
    for (int i = 0; i < 10; ++i)
        settle();
    EXPECT_EQ(texts(page, QStringLiteral("statsPeriodHeading")), QStringList{en.tr("stats_last_30")});
    EXPECT_EQ(page->findChild<kv::admin::StatsBarChart*>(QStringLiteral("statsDailyChart"))->bars().size(), 30);
}

struct StatsError {
    const char* name;
    const char* role;
    const char* room;
    int status;
    const char* body;
    const char* key;
};
class StatsErrors : public StaffPages, public ::testing::WithParamInterface<StatsError> {};
TEST_P(StatsErrors, ShowTheErrorViewByReason)
{
    const StatsError& e = GetParam();
    enterAs(QString::fromUtf8(e.role), {}, QString::fromUtf8(e.room));
    if (e.status)
        staff().setRawAnswer(QStringLiteral("stats"), e.status, QByteArray(e.body));
    auto* page = kv::admin::RoomStatsScreen::open(*window, c(), QString::fromUtf8(e.room), AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return !page->state().busy; }));
    EXPECT_EQ(texts(page, QStringLiteral("roomStatsError")), QStringList{en.tr(e.key)});
    EXPECT_NE(page->findChild<QPushButton*>(QStringLiteral("roomStatsRetry")), nullptr);
    EXPECT_TRUE(page->refreshButton()->isEnabled());
}
// The first two cases get their own texts. A 500 without a reason and a 200 that cannot be read
// share the general one, so a body that is not JSON ends in the same error view as a failed
// request.
INSTANTIATE_TEST_SUITE_P(
    Reasons, StatsErrors,
    ::testing::Values(StatsError{"forbidden", "mod", "1001", 0, "", "stats_forbidden"},
                      StatsError{"unavailable", "master", "1004", 0, "", "stats_unavailable"},
                      StatsError{"failedWithoutReason", "master", "1001", 500, "{}", "stats_failed"},
                      StatsError{"network", "master", "1001", 200, "not json", "stats_failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaffPages, TwentyThreeHoursDrawTwentyFourEmptyBarsAndStillNameTheBusiestHour)
{
    enterAs(QStringLiteral("admin"), {}, QStringLiteral("1005"));
    auto* page = kv::admin::RoomStatsScreen::open(*window, c(), QStringLiteral("1005"), AppLang::en);
    ASSERT_TRUE(waitUntil([&] { return !page->state().busy; }));
    // The chart has a bar for each hour of the day whatever the answer holds. All of them are flat
    // here, while the busiest hour is still named, so that label does not depend on the bars.
    const auto hours = page->findChild<kv::admin::StatsBarChart*>(QStringLiteral("statsHoursChart"))->bars();
    ASSERT_EQ(hours.size(), 24);
    for (const auto& b : hours)
        EXPECT_DOUBLE_EQ(b.bar.height(), 0);
    EXPECT_EQ(texts(page, QStringLiteral("statsBusiestHour")).size(), 1);
}

TEST_F(StaffPages, TheChartRunsLeftToRightUnderArabic)
{
    enterAs(QStringLiteral("master"), {});
    auto* page = kv::admin::RoomStatsScreen::open(*window, c(), kRoom, AppLang::ar);
    ASSERT_TRUE(waitUntil([&] { return !page->state().busy; }));
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    auto* daily = page->findChild<kv::admin::StatsBarChart*>(QStringLiteral("statsDailyChart"));
    // The page turns to right-to-left with the language but the chart does not, so time runs from
    // left to right in both. The loop below checks this on the bars themselves, as each must start
    // further right than the one before.
    EXPECT_EQ(daily->layoutDirection(), Qt::LeftToRight);
    const auto bars = daily->bars();
    for (int i = 1; i < bars.size(); ++i)
        EXPECT_LT(bars[i - 1].bar.left(), bars[i].bar.left());
    // This variable hides the fixture's helper of the same name, which is why the image is saved
    // by hand below.
    const QImage shot = page->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QString::fromUtf8(dir) + QStringLiteral("/room-stats-ar.png"));
}

// ---------------------------------------------------------------- opened from the management page

TEST_F(StaffPages, TheManagementPageOpenersOpenEachPageWithItsInput)
{
    enterAs(QStringLiteral("master"), {});
    // The last member is a function and not a stored id, so the user is asked for when it is
    // called. The lambda holds this fixture, which outlives the openers.
    const kv::admin::StaffPageOpeners staffPages{c(), AppLang::en, {}, [this] { return std::optional<QString>(me); }};
    const auto pages = staffPages.openers();
    ASSERT_EQ(pages.size(), 5);
    kv::admin::RoomManagementSheet::PageCall call;
    call.window = window.get();
    call.roomId = kRoom;
    // The input map is how the management page passes values on. The visible clear button further
    // down shows that canClear has reached the opened page.
    call.input = QVariantMap{{"canClear", true}};
    (void)kv::test::await(pages.value(QStringLiteral("mod_reports"))(call));
    auto* reports = window->findChild<kv::admin::ModerationReportsScreen*>();
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(loadedPage(reports));
    EXPECT_TRUE(reports->actionButton()->isVisible());
    // The role support would be a strong one, yet canClear is false and the button stays hidden.
    // The page takes the flag as given and does not work it out from the role.
    call.input = QVariantMap{{"role", "support"}, {"canClear", false}};
    (void)kv::test::await(pages.value(QStringLiteral("exit_log"))(call));
    auto* exits = window->findChild<kv::admin::EntryExitLogScreen*>();
    ASSERT_NE(exits, nullptr);
    ASSERT_TRUE(loadedPage(exits));
    EXPECT_FALSE(exits->actionButton()->isVisible());
    // The same call is reused, so these three openers also receive the input meant for the exit
    // log and must open in spite of it.
    for (const char* key : {"banned_list", "room_backup_title", "room_stats"})
        (void)kv::test::await(pages.value(QString::fromUtf8(key))(call));
    EXPECT_NE(window->findChild<kv::admin::BannedListScreen*>(), nullptr);
    EXPECT_NE(window->findChild<kv::admin::RoomBackupScreen*>(), nullptr);
    EXPECT_NE(window->findChild<kv::admin::RoomStatsScreen*>(), nullptr);
}

}  // namespace
