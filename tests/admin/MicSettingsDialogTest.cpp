#include "admin/MediaSettingsFixture.h"

#include "MicTimesEndpoint.h"
#include "admin/MicSettingsDialog.h"
#include "admin/MicTimesApi.h"
#include "admin/RoomSettingsApi.h"
#include "room/RoomApi.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::clampMicSeconds;
using kv::admin::MicSettingsDialog;
using kv::admin::MicTimesApi;
using kv::admin::RoomSettingsApi;
using kv::standin::MicTimesEndpoint;
using kv::test::await;
using kv::test::waitUntil;

// ---- clampMicSeconds ----

struct ClampCase {
    const char* text;
    int seconds;
};

class ClampMicSeconds : public ::testing::TestWithParam<ClampCase> {};

// The text goes through UTF-8 because one case uses Arabic-Indic digits, and it is streamed so
// that a failure names the input.
TEST_P(ClampMicSeconds, GivesTheSecondsAFieldStandsFor)
{
    EXPECT_EQ(clampMicSeconds(QString::fromUtf8(GetParam().text)), GetParam().seconds) << GetParam().text;
}

// Surrounding blanks are dropped (" 42 " gives 42), but an inner one spoils the number ("4 2"
// gives 0). Unreadable or negative text is 0, and more than 86400 becomes 86400. 99999999999
// doesn't fit a 32-bit int and must still end at 86400 rather than 0, while the fifteen characters
// of "000000000000120" must give 120, so the length of the text can't decide.
INSTANTIATE_TEST_SUITE_P(Texts, ClampMicSeconds,
                         ::testing::Values(ClampCase{"", 0}, ClampCase{"   ", 0}, ClampCase{" 42 ", 42},
                                           ClampCase{"0", 0}, ClampCase{"00042", 42}, ClampCase{"-5", 0},
                                           ClampCase{"86400", 86400}, ClampCase{"86401", 86400},
                                           ClampCase{"100000", 86400}, ClampCase{"99999999999", 86400},
                                           ClampCase{"000000000000120", 120}, ClampCase{"abc", 0},
                                           ClampCase{"4 2", 0}, ClampCase{"٤٢", 0}, ClampCase{"+7", 7}));

// ---- the page ----

class MicSettingsTest : public kv::test::MediaSettingsFixture {
protected:
    void SetUp() override
    {
        MediaSettingsFixture::SetUp();
        // The room's times as set earlier; a save must not lose them unasked.
        times().setTimes("1001", MicTimesEndpoint::Times{120, 60});
    }
    MicTimesEndpoint& times() { return MicTimesEndpoint::of(standIn()); }
    // follow() clears the result of an earlier page, so waitEnded() speaks of this one. The
    // callback appends to changed, which lets a test see which levels were reported and in what
    // order.
    MicSettingsDialog* open(const QString& current)
    {
        auto* page = new MicSettingsDialog(*window, client(), "1001", current, kv::core::AppLang::en,
                                           [this](const kv::core::AccessLevel& level) { changed << level; });
        page->show();
        follow(page);
        return page;
    }
    // The old text is selected and deleted first, so an empty text leaves the field empty. The
    // characters arrive as key events, which go through the field's own input checks; setText
    // would bypass a validator.
    static void retype(QLineEdit* field, const char* text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        type(field, QString::fromUtf8(text));
    }
    // Counts just the mic-access route among the recorded admin requests, adding each comparison
    // as 0 or 1. The const_cast is there because admin() is not const.
    [[nodiscard]] qsizetype accessCalls() const
    {
        qsizetype n = 0;
        for (const auto& r : const_cast<MicSettingsTest*>(this)->admin().requests())
            n += r.route == QLatin1String("mic-access");
        return n;
    }

    // Not cleared between saves, so a second save on the same page adds to the list.
    QStringList changed;
};

struct MicCase {
    const char* name;
    const char* current;
    int row;              // -1: untouched
    const char* moderators;  // nullptr: untouched
    // As with moderators, nullptr leaves the field alone while "" empties it, and those are
    // different edits: the first can send nothing, the second sends 0.
    const char* guests;
    int levelStatus;      // a raw answer for the access call (0: the stand-in's own)
    const char* levelBody;
    int timesStatus;      // a failure of the times call (0: none)
    qsizetype accessCalls;
    std::optional<MicTimesEndpoint::Times> sentTimes;
    QStringList changed;
    bool ended;
    // Read just when ended is false; a save that succeeds must show no dialog at all.
    const char* dialog;
    MicTimesEndpoint::Times storedTimes;
    const char* storedLevel;  // "": unchanged since the seed
};

// WithParamInterface adds the parameter alone. TestWithParam would bring a second testing::Test
// base beside the one the fixture already has.
class MicSave : public MicSettingsTest, public ::testing::WithParamInterface<MicCase> {};

TEST_P(MicSave, SendsOnlyWhatChangedInOrderAndStopsAtARefusal)
{
    const MicCase& c = GetParam();
    enterAs("timer", {"room.mic_times"});
    if (c.levelStatus)
        admin().setRawAnswer("mic-access", c.levelStatus, c.levelBody);
    if (c.timesStatus)
        times().setFailure(c.timesStatus);
    MicSettingsDialog* page = open(QString::fromUtf8(c.current));
    // Turns null if the page is deleted, so the check on guard further down stops the test before
    // page is used through a dangling pointer.
    QPointer<MicSettingsDialog> guard(page);
    // The fields open at 600 and 300 although the room holds 120 and 60. They don't show the
    // stored times, so sending untouched fields would overwrite the room's values.
    EXPECT_EQ(page->moderatorField()->text(), "600");
    EXPECT_EQ(page->guestField()->text(), "300");
    if (c.row >= 0)
        page->row(c.row)->click();
    if (c.moderators)
        retype(page->moderatorField(), c.moderators);
    if (c.guests)
        retype(page->guestField(), c.guests);
    page->saveButton()->click();
    if (c.ended) {
        // On a timeout the streamed text names the dialog that kept the page open.
        ASSERT_TRUE(waitEnded()) << shownMessage().toStdString();
        EXPECT_EQ(snack(), "Saved ✓");
        EXPECT_TRUE(dialogs().isEmpty());
    } else {
        EXPECT_EQ(shownMessage(), QString::fromUtf8(c.dialog));
        ASSERT_TRUE(guard);
        // After a refusal the page must stay open with its save button usable, so the user can try
        // again.
        EXPECT_FALSE(page->ended());
        EXPECT_TRUE(page->saveButton()->isEnabled());
    }
    // Must come before the counts: a surplus request still in the queue would otherwise be missed
    // and the checks for nothing sent would pass too early.
    settle();
    EXPECT_EQ(accessCalls(), c.accessCalls);
    if (c.sentTimes) {
        // An ASSERT, because first() on an empty list is not allowed.
        ASSERT_EQ(times().requests().size(), 1);
        const auto& r = times().requests().first();
        // Both keys go out even if one field was edited. In timesOnly just the guest field becomes
        // 45, and the request carries 600 and 45, replacing the stored 120 and 60.
        EXPECT_EQ(r.bodyKeys, (QList<QString>{"moderatorSec", "guestSec"}));
        EXPECT_EQ(r.body.value("moderatorSec").toInt(), c.sentTimes->moderatorSec);
        EXPECT_EQ(r.body.value("guestSec").toInt(), c.sentTimes->guestSec);
    } else {
        EXPECT_TRUE(times().requests().isEmpty());
    }
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(times().times("1001"), c.storedTimes);
    // Looks at the first character: an empty storedLevel asks that accessMic was not written since
    // the seed, instead of comparing a value.
    if (*c.storedLevel)
        EXPECT_EQ(admin().settings("1001").value("accessMic"), c.storedLevel);
    else
        EXPECT_FALSE(admin().changedSince("1001", "accessMic"));
}

using Times = MicTimesEndpoint::Times;

// Choosing the current level again counts as no change (sameLevelAgainSendsNothing), and a level
// change alone leaves 120 and 60 in place. An answer of 200 without ok stops the save just like a
// stated refusal, with nothing after the colon. In the last case the level is already stored and
// reported when the times get 403: it is not rolled back.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicSave,
    ::testing::Values(
        MicCase{"untouchedSendsNothing", "everyone", -1, nullptr, nullptr, 0, "", 0, 0, std::nullopt, {}, true, "",
                Times{120, 60}, ""},
        MicCase{"sameLevelAgainSendsNothing", "moderators", 1, nullptr, nullptr, 0, "", 0, 0, std::nullopt, {}, true,
                "", Times{120, 60}, ""},
        MicCase{"levelOnlyKeepsTheTimes", "everyone", 1, nullptr, nullptr, 0, "", 0, 1, std::nullopt, {"moderators"},
                true, "", Times{120, 60}, "moderators"},
        MicCase{"timesOnly", "everyone", -1, nullptr, "45", 0, "", 0, 0, Times{600, 45}, {}, true, "", Times{600, 45},
                ""},
        MicCase{"anEmptyFieldIsNoLimit", "everyone", -1, "", nullptr, 0, "", 0, 0, Times{0, 300}, {}, true, "",
                Times{0, 300}, ""},
        MicCase{"aLongFieldIsTheMost", "everyone", -1, "100000", nullptr, 0, "", 0, 0, Times{86400, 300}, {}, true, "",
                Times{86400, 300}, ""},
        MicCase{"levelAndTimes", "none", 0, "90", "30", 0, "", 0, 1, Times{90, 30}, {"everyone"}, true, "",
                Times{90, 30}, "everyone"},
        MicCase{"aRefusedLevelStopsBeforeTheTimes", "everyone", 2, "90", nullptr, 200,
                R"({"ok":false,"reason":"no_permission"})", 0, 1, std::nullopt, {}, false,
                "Action failed: no_permission", Times{120, 60}, ""},
        MicCase{"aLevelAnswerWithoutOkStops", "everyone", 2, nullptr, nullptr, 200, "{}", 0, 1, std::nullopt, {},
                false, "Action failed: ", Times{120, 60}, ""},
        MicCase{"aFailedLevelCallShowsItsText", "everyone", 2, nullptr, nullptr, 500, "{}", 0, 1, std::nullopt, {},
                false, "Exception: mic-access 500", Times{120, 60}, ""},
        MicCase{"refusedTimesAfterAnAcceptedLevel", "everyone", 1, "90", nullptr, 0, "", 403, 1, Times{90, 300},
                {"moderators"}, false, "Exception: mic/times: 403", Times{120, 60}, "moderators"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that failed halfway is repeated in full: the second click sends the level again, hence
// two access calls and "moderators" reported twice. The untouched moderator field goes along as
// 600 beside the edited 20.
TEST_F(MicSettingsTest, RefusedTimesThenSaveAgainSendsTheLevelAgainAndTheTimes)
{
    enterAs("timer", {"room.mic_times"});
    times().setFailure(500);
    MicSettingsDialog* page = open("everyone");
    page->row(1)->click();
    retype(page->guestField(), "20");
    page->saveButton()->click();
    EXPECT_EQ(shownMessage(), "Exception: mic/times: 500");
    EXPECT_EQ(changed, QStringList{"moderators"});
    // The old dialog has to go, since shownMessage() reads the first one and would report the
    // earlier failure if the second save failed too.
    closeDialogs();
    times().setFailure(0);
    page->saveButton()->click();
    ASSERT_TRUE(waitEnded()) << shownMessage().toStdString();
    EXPECT_EQ(accessCalls(), 2);
    EXPECT_EQ(changed, QStringList({"moderators", "moderators"}));
    EXPECT_EQ(times().times("1001"), (Times{600, 20}));
}

// Of "1a٢,5" the letter, the Arabic-Indic digit and the comma are turned away, leaving "15". Those
// keystrokes also count as an edit.
TEST_F(MicSettingsTest, TheSecondsFieldsTakeOnlyAsciiDigits)
{
    MicSettingsDialog* page = open("everyone");
    retype(page->moderatorField(), "1a٢,5");
    EXPECT_EQ(page->moderatorField()->text(), "15");
    EXPECT_TRUE(page->timesEdited());
}

// ---- the times endpoint ----

struct TimesRight {
    const char* name;
    const char* role;  // nullptr: not a member
    QStringList permissions;
    bool allowed;
};

class TimesRights : public MicSettingsTest, public ::testing::WithParamInterface<TimesRight> {};

// setMicTimes takes the guest's seconds before the moderator's, so 10 and 20 are stored as
// Times{20, 10}. Unequal numbers make a swap visible. A refusal must leave the seeded 120 and 60.
TEST_P(TimesRights, TheStandInDecidesFromTheRecordedRights)
{
    const TimesRight& c = GetParam();
    if (c.role)
        enterAs(QString::fromLatin1(c.role), c.permissions);
    const QString error = thrown(MicTimesApi(client()).setMicTimes("1001", 10, 20));
    if (c.allowed) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(times().times("1001"), (Times{20, 10}));
    } else {
        EXPECT_EQ(error, "Exception: mic/times: 403");
        EXPECT_EQ(times().times("1001"), (Times{120, 60}));
    }
}

// Other microphone or room keys don't help: mic.give with room.lock is refused. room.mic_times is
// enough for an ordinary role, while master and admin need no key.
INSTANTIATE_TEST_SUITE_P(Rights, TimesRights,
                         ::testing::Values(TimesRight{"notAMember", nullptr, {}, false},
                                           TimesRight{"guest", "guest", {}, false},
                                           TimesRight{"micGiver", "helper", {"mic.give", "room.lock"}, false},
                                           TimesRight{"micTimes", "timer", {"room.mic_times"}, true},
                                           TimesRight{"master", "master", {}, true},
                                           TimesRight{"admin", "admin", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MicSettingsTest, TheTimesCallChecksItsBodyAndItsToken)
{
    enterAs("master", {});
    const QUrl url = client().url({u"rooms", u"1001", u"mic", u"times"});
    // Posts a raw body with the signed-in client, so that malformed bodies can be sent and the
    // refusal read from the answer instead of from an exception.
    auto post = [&](QByteArray body) {
        kv::core::ApiClient::Call call{kv::core::ApiClient::Verb::post, url, true, std::move(body), "t"};
        return await(client().send(std::move(call)));
    };
    // A missing number, a number sent as text and a fraction are treated alike: 403 with
    // missing_fields, nothing rounded or converted.
    for (const char* body : {R"({"guestSec":5})", R"({"moderatorSec":"5","guestSec":5})",
                             R"({"moderatorSec":1.5,"guestSec":5})"}) {
        const auto a = post(body);
        EXPECT_EQ(a.status, 403) << body;
        EXPECT_EQ(QJsonDocument::fromJson(a.body).object().value("reason"), "missing_fields") << body;
    }
    // One second above the limit is refused here, whereas the page's field turns the same 86401
    // into 86400 before sending.
    const auto big = post(R"({"moderatorSec":86401,"guestSec":5})");
    EXPECT_EQ(QJsonDocument::fromJson(big.body).object().value("reason"), "invalid_value");
    EXPECT_EQ(times().times("1001"), (Times{120, 60}));
    // Without an auth client no session goes along, so the answer is 401, not the 403 that a
    // signed-in user without the right gets.
    kv::core::ApiClient anonymous(nullptr, nullptr, kv::core::ApiClient::Options{baseUrl()});
    EXPECT_EQ(thrown(MicTimesApi(anonymous).setMicTimes("1001", 1, 2)), "Exception: mic/times: 401");
    // The id is one encoded segment.
    enterAs("master", {}, "10 01?x=1#frag");
    // Unencoded, the "?" would start a query and the "#" a fragment, and the call would reach a
    // different path. Storing 7 and 8 under the full id shows that it arrived whole.
    EXPECT_EQ(await(MicTimesApi(client()).setMicTimes("10 01?x=1#frag", 7, 8)).value("ok"), QJsonValue(true));
    EXPECT_EQ(times().times("10 01?x=1#frag"), (Times{8, 7}));
    EXPECT_EQ(times().times("1001"), (Times{120, 60}));
}

// The visitor has to enter the room before asking, and visitor() hands back the same signed-in
// client that made the entry. The refusal is an ordinary answer whose result changes with the
// stored level: mic_moderators_only, then mic_locked, with no new entry in between.
TEST_F(MicSettingsTest, AGuestsMicrophoneRequestFollowsTheStoredLevel)
{
    enterAs("master", {});
    (void)await(visitorEntry());
    kv::core::ApiClient& guestApi = visitor();

    EXPECT_EQ(await(RoomSettingsApi(client()).setMicAccess("1001", "moderators")).value("ok"), QJsonValue(true));
    EXPECT_EQ(await(kv::room::RoomApi(guestApi).requestMic("1001")).value("result"), "mic_moderators_only");
    EXPECT_EQ(await(RoomSettingsApi(client()).setMicAccess("1001", "none")).value("ok"), QJsonValue(true));
    EXPECT_EQ(await(kv::room::RoomApi(guestApi).requestMic("1001")).value("result"), "mic_locked");
}

}  // namespace
