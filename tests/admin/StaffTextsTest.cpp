// The texts and figures of the room's logs, banned list, backup and statistics pages.
#include "admin/BackupInfo.h"
#include "admin/BannedRow.h"
#include "admin/ExitLogBanSheet.h"
#include "admin/ExitLogRow.h"
#include "admin/LogTime.h"
#include "admin/ModLogText.h"
#include "admin/ModReportRow.h"
#include "admin/StatsBarChart.h"
#include "admin/StatsFigures.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using kv::admin::formatLogTime;
using kv::core::AppLang;
using kv::core::Translator;

// English translator shared by the tests below. Many expected texts go through en.tr(), so those
// cases pin the translation key and the way a text is put together, not the English wording. The
// parameter lists also call it while gtest registers the cases, before any test body or suite
// set-up has run.
const Translator en(AppLang::en);

// Parses a row written as a JSON object. Text that does not parse, or whose top level is not an
// object, yields an empty object and no error, so a typo in a row shows up as missing fields.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }
// A QJsonDocument holds an object or an array, so the bare value is wrapped in brackets and taken
// out again: 2.5 is parsed as [2.5] and element 0 is returned. The JSON type survives, which lets
// the cases tell 45 from "45" and from null.
QJsonValue val(const char* json) { return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0); }

// The local zone is fixed at UTC+3 for the time texts.
class LogTimeTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    static void SetUpTestSuite()
    {
        // The old value has to be read before the qputenv() below replaces it.
        s_old = qgetenv("TZ");
        // qgetenv() gives an empty array both for an unset and for an empty variable. This flag
        // keeps the two apart so that the tear-down can restore the right one.
        s_had = qEnvironmentVariableIsSet("TZ");
        // The sign in Etc zone names is inverted: GMT-3 lies three hours ahead of UTC. 06:05Z is
        // therefore 09:05 local time in the cases.
        qputenv("TZ", "Etc/GMT-3");
        // Makes the C library read TZ again; changing the variable alone need not affect a zone
        // that is already loaded.
        tzset();
    }
    static void TearDownTestSuite()
    {
        // The environment belongs to the whole process, so the zone is put back for the suites
        // that run after this one.
        if (s_had)
            qputenv("TZ", s_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Static because the suite set-up and tear-down are static functions that run once around the
    // whole set of cases and have no fixture object to store into.
    static inline QByteArray s_old;
    static inline bool s_had = false;
};

// The input is repeated in the failure message, because many cases share one expected text and the
// output alone would not tell them apart.
TEST_P(LogTimeTest, GivesLocalYearMonthDayHourMinute)
{
    EXPECT_EQ(formatLogTime(QString::fromUtf8(GetParam().first)), QString::fromUtf8(GetParam().second))
        << GetParam().first;
}

// A time with an offset is converted: 07:05+01:00 is 06:05 UTC and so 09:05 local. A time without
// one is taken as local already and stays 09:05. Fractions of one to nine digits are accepted.
// Seconds are cut, not rounded, so 06:05:59.123456Z still gives 09:05, and 23:59:59.999999Z on 31
// December becomes 02:59 in the next year. Text that is no date, and month 13, give an empty
// string; a bare date means local midnight.
INSTANTIATE_TEST_SUITE_P(
    Texts, LogTimeTest,
    ::testing::Values(std::pair{"2024-03-07T06:05:00Z", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T09:05:00+03:00", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T07:05:00+01:00", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T09:05:00", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T06:05:00.1Z", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T06:05:00.12Z", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T06:05:59.123456Z", "2024-03-07 09:05"},
                      std::pair{"2024-03-07T06:05:00.123456789Z", "2024-03-07 09:05"},
                      std::pair{"2024-12-31T23:59:59.999999Z", "2025-01-01 02:59"},
                      std::pair{"", ""}, std::pair{"yesterday evening", ""}, std::pair{"2024-13-01T00:00:00Z", ""},
                      std::pair{"2024-03-07", "2024-03-07 00:00"}));

// ---------------------------------------------------------------- labels

struct Label {
    const char* code;
    // Read differently by the two suites that use it: the action cases hold the finished English
    // text here, the setting cases a translation key that the test passes through en.tr().
    const char* shown;
};

class ActionLabelTest : public ::testing::TestWithParam<Label> {};
TEST_P(ActionLabelTest, TranslatesKnownCodesAndShowsOthersVerbatim)
{
    EXPECT_EQ(kv::admin::modLogActionLabel(en, QString::fromUtf8(GetParam().code)), QString::fromUtf8(GetParam().shown));
}
// "promote" is not in the table, so it comes back unchanged, and an empty code stays empty. The
// two known codes carry literal English, so rewording those translations means changing these
// cases.
INSTANTIATE_TEST_SUITE_P(Codes, ActionLabelTest,
                         ::testing::Values(Label{"kick", "kicked"}, Label{"promote", "promote"}, Label{"", ""},
                                           Label{"orange_transfer", "transferred orange member"}));

TEST(ActionLabel, EveryCodeOfTheTableHasItsOwnTranslation)
{
    // An unknown code is returned as it is, so a result that differs from the code shows that it
    // was looked up. The list is kept by hand: a code added to the table has to be added here to
    // be covered. The failing code is printed because the loop goes on after a mismatch.
    for (const char* code :
         {"kick", "ban", "unban", "block", "unblock", "warn", "mod_add", "mod_remove", "orange_add", "orange_remove",
          "clear_chat", "settings_change", "clear_exit_log", "clear_mod_reports", "role_pin_set", "role_pin_change",
          "self_password_change", "mod_edit", "royal_mod_set", "royal_mod_remove", "unban_global", "ban_global",
          "orange_transfer"})
        EXPECT_NE(kv::admin::modLogActionLabel(en, QString::fromUtf8(code)), QString::fromUtf8(code)) << code;
}

class SettingLabelTest : public ::testing::TestWithParam<Label> {};
TEST_P(SettingLabelTest, TranslatesKnownSettings)
{
    // Both sides end in the same translator, so the case checks which key a setting maps to and
    // survives a change of wording.
    EXPECT_EQ(kv::admin::settingLabel(en, QString::fromUtf8(GetParam().code)),
              en.tr(QString::fromUtf8(GetParam().shown)));
}
// The keys cannot be built from the setting name by one rule: camera_access uses
// set_camera_access, while private_access uses pm_access_title. The unknown "volume" falls through
// to its own name.
INSTANTIATE_TEST_SUITE_P(Codes, SettingLabelTest,
                         ::testing::Values(Label{"camera_access", "set_camera_access"},
                                           Label{"background", "set_background"},
                                           Label{"private_access", "pm_access_title"},
                                           Label{"mic_access", "mic_access_title"}, Label{"room_lock", "room_lock_title"},
                                           Label{"mic_time_mod", "set_mic_time_mod"},
                                           Label{"mic_time_guest", "set_mic_time_guest"},
                                           Label{"bar_colors", "set_bar_colors"},
                                           Label{"welcome_msg", "set_welcome_msg"}, Label{"volume", "volume"}));

struct ValueCase {
    const char* setting;
    // A JSON fragment read by val(), so quotes inside the string matter: 90 is a number, "\"45\""
    // is a string.
    const char* json;
    QString shown;
};

class SettingValueTest : public ::testing::TestWithParam<ValueCase> {};
TEST_P(SettingValueTest, ShowsTheValueAsThePageDoes)
{
    EXPECT_EQ(kv::admin::settingValueText(en, QString::fromUtf8(GetParam().setting), val(GetParam().json)),
              GetParam().shown)
        << GetParam().setting << " " << GetParam().json;
}
// Null gives a dash for both settings tried. Known access words are translated, and an unknown one
// such as "friends" is shown raw. Microphone times accept a number or a numeric string: 90 and
// "45" get the seconds suffix, while 0, -5 and "abc" show the open text. A background other than
// "none", and the colour object, show a title in place of their content. Other values are printed
// as they are, including markup, true and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingValueTest,
    ::testing::Values(ValueCase{"room_lock", "null", QStringLiteral("—")},
                      ValueCase{"mic_time_guest", "null", QStringLiteral("—")},
                      ValueCase{"private_access", "\"everyone\"", en.tr("pm_access_everyone")},
                      ValueCase{"private_access", "\"moderators\"", en.tr("pm_access_moderators")},
                      ValueCase{"private_access", "\"friends\"", QStringLiteral("friends")},
                      ValueCase{"mic_access", "\"none\"", en.tr("mic_access_none")},
                      ValueCase{"camera_access", "\"none\"", en.tr("cam_access_none")},
                      ValueCase{"mic_time_mod", "90", QStringLiteral("90") + en.tr("sec_suffix")},
                      ValueCase{"mic_time_guest", "\"45\"", QStringLiteral("45") + en.tr("sec_suffix")},
                      ValueCase{"mic_time_guest", "0", en.tr("mic_time_open")},
                      ValueCase{"mic_time_guest", "-5", en.tr("mic_time_open")},
                      ValueCase{"mic_time_guest", "\"abc\"", en.tr("mic_time_open")},
                      ValueCase{"background", "\"none\"", en.tr("background_none")},
                      ValueCase{"background", "\"http://127.0.0.1/b.jpg\"", en.tr("background_title")},
                      ValueCase{"bar_colors", "{\"top\":\"#112233\"}", en.tr("bar_colors_title")},
                      ValueCase{"welcome_msg", "\"<b>hi</b>\"", QStringLiteral("<b>hi</b>")},
                      ValueCase{"room_lock", "true", QStringLiteral("true")},
                      ValueCase{"room_lock", "2.5", QStringLiteral("2.5")}));

struct DetailCase {
    const char* row;
    // Empty when the row has no detail to show. QString compares null and empty strings as equal,
    // so QString() accepts either.
    QString detail;
};

class DetailTest : public ::testing::TestWithParam<DetailCase> {};
// The rows are built so that more than one rule could match, or so that a field has the wrong
// type; the order in which the rules are tried decides the result.
TEST_P(DetailTest, TakesTheFirstRuleThatApplies)
{
    EXPECT_EQ(kv::admin::modReportDetail(en, obj(GetParam().row)), GetParam().detail) << GetParam().row;
}
// A settings change with a setting name prints "name: from ← to", so 0 to 90 reads as the open
// text, the arrow and 90 with its suffix. With a null setting it falls back to the reason. A
// mod_edit lists its changes only when they are an array; as a plain string they are passed over
// and reason, then feature, then nothing is used. Reason also beats feature in the warn row. An
// extra that is a string rather than an object gives no detail.
INSTANTIATE_TEST_SUITE_P(
    Rules, DetailTest,
    ::testing::Values(
        DetailCase{R"({"action":"kick","extra":"spam"})", QString()},
        DetailCase{R"({"action":"settings_change","extra":{"setting":"mic_time_guest","from":0,"to":90}})",
                   en.tr("set_mic_time_guest") + ": " + en.tr("mic_time_open") + " ← 90" + en.tr("sec_suffix")},
        DetailCase{R"({"action":"settings_change","extra":{"setting":"background","from":null,"to":"http://x/y.jpg"}})",
                   en.tr("set_background") + ": — ← " + en.tr("background_title")},
        DetailCase{R"({"action":"settings_change","extra":{"setting":null,"reason":"r"}})", en.tr("reason") + ": r"},
        DetailCase{R"({"action":"mod_edit","extra":{"changes":["name","color"],"oldName":"Ali"}})",
                   en.tr("log_changed") + ": " + en.tr("log_field_name") + "، " + en.tr("log_field_color") + " (" +
                       en.tr("log_old_name") + ": Ali)"},
        DetailCase{R"({"action":"mod_edit","extra":{"changes":["password","nickname"]}})",
                   en.tr("log_changed") + ": " + en.tr("log_field_password") + "، log_field_nickname"},
        DetailCase{R"({"action":"mod_edit","extra":{"changes":"name","reason":"typo"}})", en.tr("reason") + ": typo"},
        DetailCase{R"({"action":"mod_edit","extra":{"changes":"name","feature":"mic"}})", QStringLiteral("mic")},
        DetailCase{R"({"action":"mod_edit","extra":{"changes":"name"}})", QString()},
        DetailCase{R"({"action":"block","extra":{"feature":"chat"}})", QStringLiteral("chat")},
        DetailCase{R"({"action":"warn","extra":{"reason":"<i>x</i>","feature":"chat"}})", en.tr("reason") + ": <i>x</i>"},
        DetailCase{R"({"extra":{}})", QString()}));

// ---------------------------------------------------------------- rows

TEST(ModReportRowCard, NamesTheTargetByUidWhenItHasNoNameAndPaintsStaffGrey)
{
    // "promote" has no translation and the row has no target_name, so the expected line is built
    // from the raw code and the uid.
    const kv::admin::ModReportRow row{
        obj(R"({"actor_name":"Admin Adel","actor_color":"admin","target_uid":"u42","action":"promote","ts":"not iso"})")};
    const kv::admin::LogCard card = row.card(en, kv::room::RoleColors());
    // An assertion that stops the test, because the lines below index into this list.
    ASSERT_EQ(card.lines.size(), 1) << "a ts that is not ISO hides the time line";
    EXPECT_EQ(card.lines[0].text(), QStringLiteral("Admin Adel promote u42"));
    // The colour is optional and is dereferenced next, so its presence has to be established
    // first.
    ASSERT_TRUE(card.lines[0].spans[0].color.has_value());
    EXPECT_EQ(*card.lines[0].spans[0].color, QColor(0x9F, 0xB4, 0xC4));
    // The row carries a colour for the actor alone, so the third span has to leave its colour
    // unset and not borrow the grey.
    EXPECT_FALSE(card.lines[0].spans[2].color.has_value());
}

TEST(ModReportRowCard, ShowsOutsideMarkupAsText)
{
    // Both names come from the row and contain tags. They have to arrive in the line character for
    // character, neither stripped nor escaped.
    const kv::admin::ModReportRow row{obj(R"({"actor_name":"<b>Bold</b>","action":"kick","target_name":"<a href=x>y</a>"})")};
    EXPECT_EQ(row.card(en, kv::room::RoleColors()).lines[0].text(),
              QStringLiteral("<b>Bold</b> ") + en.tr("log_act_kick") + QStringLiteral(" <a href=x>y</a>"));
}

struct ExitCase {
    const char* row;
    // Expected result of isLeave(), which is separate from whether the row can be tapped.
    bool leave;
    bool actionable;
    QStringList lines;  // time lines left out
    // Text the card offers for copying: the address when the row has one, otherwise empty.
    QString copy;
};

class ExitLogRowTest : public ::testing::TestWithParam<ExitCase> {};
TEST_P(ExitLogRowTest, ShowsAddressFlagAndCountryAndDecidesTheTap)
{
    const ExitCase& c = GetParam();
    const kv::admin::ExitLogRow row{obj(c.row)};
    EXPECT_EQ(kv::admin::ExitLogRow::isLeave(row.row), c.leave);
    // The viewer's own uid and one banned uid are the same for all rows; a case picks its
    // situation through the uid in its JSON.
    const std::optional<QString> me = QStringLiteral("me-1");
    const QSet<QString> banned{QStringLiteral("banned-1")};
    // The tap decision is checked here on the row and again below on the card, so the two cannot
    // drift apart.
    EXPECT_EQ(row.actionable(me, banned), c.actionable);
    const kv::admin::LogCard card = row.card(en, me, banned);
    QStringList shown;
    // Time lines start with the clock glyph and are skipped, which keeps the expected lists free
    // of zone-dependent text.
    for (const auto& l : card.lines)
        if (!l.text().startsWith(QStringLiteral("🕒")))
            shown << l.text();
    EXPECT_EQ(shown, c.lines);
    EXPECT_EQ(card.copyText, c.copy);
    EXPECT_EQ(card.actionable, c.actionable);
}
// An empty or missing flag becomes a white flag, and an empty country drops the " · " part as
// well. Without an address there is no address line and nothing to copy. A missing name is
// replaced by the uid. A row without a uid and the viewer's own row cannot be tapped. A join, or a
// row with no event at all, is not a leave but can still be tapped.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExitLogRowTest,
    ::testing::Values(
        ExitCase{R"({"event":"leave","uid":"u1","name":"Laila","ip":"10.0.0.1","flag":"🇪🇬","country":"Egypt"})", true,
                 true, {QStringLiteral("Laila"), QStringLiteral("🇪🇬  10.0.0.1 · Egypt")}, QStringLiteral("10.0.0.1")},
        ExitCase{R"({"event":"leave","uid":"u2","name":"Faris","ip":"10.0.0.2","flag":"","country":""})", true, true,
                 {QStringLiteral("Faris"), QStringLiteral("🏳️  10.0.0.2")}, QStringLiteral("10.0.0.2")},
        ExitCase{R"({"event":"leave","uid":"u3","name":"Qamar"})", true, true, {QStringLiteral("Qamar")}, QString()},
        ExitCase{R"({"event":"leave","name":"Nour","ip":"10.0.0.4"})", true, false,
                 {QStringLiteral("Nour"), QStringLiteral("🏳️  10.0.0.4")}, QStringLiteral("10.0.0.4")},
        ExitCase{R"({"event":"leave","uid":"me-1","name":"Me"})", true, false, {QStringLiteral("Me")}, QString()},
        ExitCase{R"({"event":"leave","uid":"u5"})", true, true, {QStringLiteral("u5")}, QString()},
        ExitCase{R"({"event":"join","uid":"u6","name":"J"})", false, true, {QStringLiteral("J")}, QString()},
        ExitCase{R"({"uid":"u7","name":"N"})", false, true, {QStringLiteral("N")}, QString()}));

TEST(ExitLogRowCard, ABannedRowShowsTheRoomBanMarkAndNoTap)
{
    // No row of the list above uses the banned uid, so this is where the ban branch is reached.
    // The viewer's uid is left unset, so the ban alone has to block the tap.
    const kv::admin::ExitLogRow row{obj(R"({"event":"leave","uid":"banned-1","name":"B"})")};
    const kv::admin::LogCard card = row.card(en, std::nullopt, {QStringLiteral("banned-1")});
    EXPECT_EQ(card.trailing, QStringLiteral("🚫 ") + en.tr("ban_room"));
    EXPECT_FALSE(card.actionable);
}

struct BanEntriesCase {
    const char* role;
    QStringList keys;
};
class BanSheetEntriesTest : public ::testing::TestWithParam<BanEntriesCase> {};
TEST_P(BanSheetEntriesTest, OffersGlobalBansOnlyToSupportAndAdmin)
{
    // The label keys are compared as an ordered list, so the order of the entries in the sheet is
    // pinned along with their presence.
    QStringList keys;
    for (const auto& e : kv::admin::ExitLogBanSheet::entries(QString::fromUtf8(GetParam().role)))
        keys << QString::fromUtf8(e.labelKey);
    EXPECT_EQ(keys, GetParam().keys);
}
// The keys offered to roles without global bans; the longer list below starts with the same two in
// the same order.
const QStringList kRoomBans{QStringLiteral("ban_room"), QStringLiteral("ban_room_ip")};
const QStringList kAllBans{QStringLiteral("ban_room"), QStringLiteral("ban_room_ip"), QStringLiteral("ban_global"),
                           QStringLiteral("ban_global_ip")};
// Role names are matched with their case: "Support" gets the two room bans, "support" all four.
INSTANTIATE_TEST_SUITE_P(Roles, BanSheetEntriesTest,
                         ::testing::Values(BanEntriesCase{"master", kRoomBans}, BanEntriesCase{"orange", kRoomBans},
                                           BanEntriesCase{"mod", kRoomBans}, BanEntriesCase{"Support", kRoomBans},
                                           BanEntriesCase{"support", kAllBans}, BanEntriesCase{"admin", kAllBans}));

struct BannedCase {
    const char* row;
    QStringList lines;
    // Whether the card carries a button text at all; the wording is not compared.
    bool button;
};
class BannedRowTest : public ::testing::TestWithParam<BannedCase> {};
TEST_P(BannedRowTest, ShowsNameBannedByAndReason)
{
    const kv::admin::LogCard card = kv::admin::BannedRow{obj(GetParam().row)}.card(en);
    QStringList shown;
    for (const auto& l : card.lines)
        if (!l.text().startsWith(QStringLiteral("🕒")))
            shown << l.text();
    EXPECT_EQ(shown, GetParam().lines);
    EXPECT_EQ(!card.button.isEmpty(), GetParam().button);
}
// Name and role of the banning member are joined by " · " when both exist, and either one stands
// alone otherwise. A missing name is replaced by the uid. The last row has neither, so its first
// line is empty and there is no button; its empty reason adds no line.
INSTANTIATE_TEST_SUITE_P(
    Rows, BannedRowTest,
    ::testing::Values(
        BannedCase{R"({"uid":"u1","name":"Bilal","byName":"Mona","byRole":"master","reason":"spam"})",
                   {QStringLiteral("Bilal"), en.tr("banned_by") + ": Mona · master", en.tr("reason") + ": spam"}, true},
        BannedCase{R"({"uid":"u2","byName":"Sara"})", {QStringLiteral("u2"), en.tr("banned_by") + ": Sara"}, true},
        BannedCase{R"({"uid":"u3","name":"R","byRole":"support"})", {QStringLiteral("R"), en.tr("banned_by") + ": support"},
                   true},
        BannedCase{R"({"reason":""})", {QString()}, false}));

TEST(BackupInfoTexts, MissingSavedAtAndCountsShowDashAndZero)
{
    // "bans" is a string on purpose: countText() has to accept "7" as well as a number, and an
    // absent count such as moderators reads "0".
    const kv::admin::BackupInfo info{obj(R"({"exists":true,"bans":"7"})")};
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(info.savedAtText(), QStringLiteral("—"));
    EXPECT_EQ(info.countText("moderators"), QStringLiteral("0"));
    EXPECT_EQ(info.countText("bans"), QStringLiteral("7"));
    // Unlike the counts, the flag is strict about its type: the string "true" does not count as
    // true.
    EXPECT_FALSE(kv::admin::BackupInfo{obj(R"({"exists":"true"})")}.exists());
}

// ---------------------------------------------------------------- statistics

struct NumberCase {
    const char* json;
    int value;
};
class StatsNumberTest : public ::testing::TestWithParam<NumberCase> {};
// The fraction is cut, so 12.9 gives 12, and negative values become 0. Strings, booleans and null
// also give 0, so "5" is not parsed. 2147483648 is one above the largest 32-bit int and is held at
// 2147483647, as is 1e40; the limit matters because converting an out-of-range double to int is
// undefined in C++.
TEST_P(StatsNumberTest, CutsAndClamps) { EXPECT_EQ(kv::admin::statsNumber(val(GetParam().json)), GetParam().value); }
INSTANTIATE_TEST_SUITE_P(Numbers, StatsNumberTest,
                         ::testing::Values(NumberCase{"12", 12}, NumberCase{"12.9", 12}, NumberCase{"-3", 0},
                                           NumberCase{"null", 0}, NumberCase{"\"5\"", 0}, NumberCase{"1e40", 2147483647},
                                           NumberCase{"2147483648", 2147483647}, NumberCase{"true", 0}));

struct DayCase {
    const char* json;
    const char* label;
};
class DayLabelTest : public ::testing::TestWithParam<DayCase> {};
TEST_P(DayLabelTest, DayThenMonth)
{
    EXPECT_EQ(kv::admin::statsDayLabel(val(GetParam().json)), QString::fromUtf8(GetParam().label));
}
// Year-month-day text is turned round, 2026-05-07 into 07/05, and anything after the day is
// ignored. Text of another shape is kept: "2026-5-7" has no two-digit month and day and so stays
// as it is. Null gives an empty label.
INSTANTIATE_TEST_SUITE_P(Days, DayLabelTest,
                         ::testing::Values(DayCase{"\"2026-05-07\"", "07/05"}, DayCase{"\"2026-12-31T00:00\"", "31/12"},
                                           DayCase{"\"Mon\"", "Mon"}, DayCase{"null", ""}, DayCase{"\"2026-5-7\"", "2026-5-7"}));

struct HourCase {
    int hour;
    QString label;
};
class HourLabelTest : public ::testing::TestWithParam<HourCase> {};
TEST_P(HourLabelTest, TwelveHourClock) { EXPECT_EQ(kv::admin::statsHourLabel(en, GetParam().hour), GetParam().label); }
// The cases sit on the edges of the clock: 0 and 12 both show 12 but with different suffixes, and
// 13 starts again at 1.
INSTANTIATE_TEST_SUITE_P(Hours, HourLabelTest,
                         ::testing::Values(HourCase{0, "12 " + en.tr("stats_am")}, HourCase{1, "1 " + en.tr("stats_am")},
                                           HourCase{11, "11 " + en.tr("stats_am")}, HourCase{12, "12 " + en.tr("stats_pm")},
                                           HourCase{13, "1 " + en.tr("stats_pm")}, HourCase{23, "11 " + en.tr("stats_pm")}));

struct HeightCase {
    int value;
    int max;
    qreal height;
};
class BarHeightTest : public ::testing::TestWithParam<HeightCase> {};
TEST_P(BarHeightTest, FloorOfThreeCapOfOneHundredTen)
{
    EXPECT_DOUBLE_EQ(kv::admin::StatsBarChart::barHeight(GetParam().value, GetParam().max), GetParam().height);
}
// Height is value / max * 110: 500 of 1000 gives 55. 1 of 1000 would be 0.11 and is raised to 3 so
// that it stays visible, but a value of 0 stays at 0. A max of 0 gives 0 instead of a division by
// zero, and 20 of 10 is held at 110.
INSTANTIATE_TEST_SUITE_P(Heights, BarHeightTest,
                         ::testing::Values(HeightCase{1, 1000, 3}, HeightCase{0, 1000, 0}, HeightCase{1000, 1000, 110},
                                           HeightCase{500, 1000, 55}, HeightCase{0, 0, 0}, HeightCase{5, 0, 0},
                                           HeightCase{20, 10, 110}));

TEST(BarLayout, SevenBarsShowValuesAndEveryLabelLeftToRight)
{
    const QList<int> values{0, 1, 1000, 5, 5, 5, 5};
    const QStringList labels{"a", "b", "c", "d", "e", "f", "g"};
    // A width of 700 over seven values gives each a share of 100. The step of 1 asks for every
    // label, and std::nullopt means that no bar is highlighted.
    const auto bars = kv::admin::StatsBarChart::layout(values, labels, 700, Qt::blue, 1, std::nullopt);
    ASSERT_EQ(bars.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(bars[i].bar.left(), i * 100 + 3) << "a share of 100 less 3 on each side";
        EXPECT_DOUBLE_EQ(bars[i].bar.width(), 94);
        // Holds for the first bar too: a zero value has no height but still gets room for its
        // number.
        EXPECT_FALSE(bars[i].valueSlot.isEmpty());
        EXPECT_FALSE(bars[i].labelSlot.isEmpty());
        EXPECT_DOUBLE_EQ(bars[i].labelSlot.height(), 16);
        EXPECT_DOUBLE_EQ(bars[i].bar.bottom(), bars[0].bar.bottom()) << "one base line";
    }
    EXPECT_DOUBLE_EQ(bars[0].bar.height(), 0);
    // The largest value is 1000, so the 1 falls under the floor and is drawn 3 high.
    EXPECT_DOUBLE_EQ(bars[1].bar.height(), 3);
    EXPECT_DOUBLE_EQ(bars[2].bar.height(), 110);
    EXPECT_EQ(bars[2].tooltip, QStringLiteral("c — 1000"));
}

TEST(BarLayout, ThirtyBarsAreThinWithoutValuesAndEveryFifthLabel)
{
    const QList<int> values(30, 7);
    // 300 over thirty values leaves a share of 10, too narrow for numbers. The gap shrinks from 3
    // to 1 on each side, so the bar is 8 wide.
    const auto bars = kv::admin::StatsBarChart::layout(values, QStringList(30, QStringLiteral("x")), 300, Qt::blue, 5,
                                                       std::nullopt);
    ASSERT_EQ(bars.size(), 30);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(bars[i].valueSlot.isEmpty());
        // With a step of 5 the bars 0, 5, 10, 15, 20 and 25 keep their label slot, counted from
        // the first bar.
        EXPECT_EQ(bars[i].labelSlot.isEmpty(), i % 5 != 0) << i;
        EXPECT_DOUBLE_EQ(bars[i].bar.width(), 8) << "a share of 10 less 1 on each side";
    }
}

TEST(BarLayout, HoursHighlightThePeakInAmberAndAllZeroIsFlat)
{
    // The label list is empty although there are 24 values, so layout() has to cope with fewer
    // labels than bars. The last argument is the index of the highlighted bar, here 0.
    const auto bars = kv::admin::StatsBarChart::layout(QList<int>(24, 0), QStringList(), 480, Qt::green, 3, 0);
    ASSERT_EQ(bars.size(), 24);
    // The highlight goes by index, not by height: bar 0 is amber even though all values are zero,
    // and its neighbour keeps the colour passed in.
    EXPECT_EQ(bars[0].color, QColor(0xF5, 0x9E, 0x0B));
    EXPECT_EQ(bars[1].color, QColor(Qt::green));
    for (const auto& b : bars) {
        EXPECT_DOUBLE_EQ(b.bar.height(), 0);
        EXPECT_EQ(b.valueText, QStringLiteral("0"));
    }
    // With no values the result is empty, even though a highlight index is given that would point
    // at no bar.
    EXPECT_TRUE(kv::admin::StatsBarChart::layout({}, {}, 480, Qt::green, 3, 0).isEmpty());
}

}  // namespace
