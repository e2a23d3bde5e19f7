#include "music/MusicRoomFixture.h"

#include "core/GstAudioPlayer.h"
#include "core/api/ApiError.h"
#include "music/SongFormat.h"
#include "music/MusicApi.h"
#include "room/QStringPrinter.h"
#include "room/screen/StripButton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using music::MusicSheet;

class MusicSheetTest : public MusicRoomFixture {};

TEST_F(MusicSheetTest, TheSeededSongPlaysAndAManagerStopsAndStartsItForTheRoom)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    music::MusicController& c = r->music();
    // The join record's song sounds here, from the shared position.
    ASSERT_TRUE(waitUntil([&] { return c.trackId() == QStringLiteral("sama-1") && c.playing(); }));
    // The controller holds the room's state and the player what sounds here. They change at
    // different moments, so each is waited for.
    ASSERT_TRUE(waitUntil([&] { return c.player().state() == core::AudioPlayer::State::playing; }));
    EXPECT_FALSE(c.loading());
    EXPECT_TRUE(r->musicButton()->isVisible());

    MusicSheet* sheet = openSheet(r);
    ASSERT_NE(sheet, nullptr);
    // Opening the sheet as a manager asks the server once whether the room may play music.
    EXPECT_EQ(music().count("allowed"), 1);
    ASSERT_EQ(sheet->rows().size(), 3);
    EXPECT_EQ(text(part(row(sheet, "sama-1"), "trackTitle")), QStringLiteral("نغمة المساء"));
    EXPECT_EQ(text(part(row(sheet, "sama-1"), "trackSubtitle")), QStringLiteral("0:06"));
    EXPECT_TRUE(part(row(sheet, "sama-1"), "trackIcon")->property("sounding").toBool());
    // A song without name or playing time.
    EXPECT_EQ(text(part(row(sheet, "sama-3"), "trackTitle")), QStringLiteral("أغنية"));
    // The subtitle label exists for a song without a length too; it is hidden rather than left
    // blank.
    EXPECT_FALSE(part(row(sheet, "sama-3"), "trackSubtitle")->isVisible());
    EXPECT_TRUE(sheet->addButton()->isVisible());

    // Stop: the request only; the server's message changes what sounds.
    QTest::mouseClick(part(row(sheet, "sama-1"), "playButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return music().count("now-playing") == 1; }));
    // Compared as bytes, so both the key order and the null count. A stop names no track; a start,
    // as further down, names the one to play.
    EXPECT_EQ(lastBody("now-playing"), QByteArray(R"({"trackId":null,"playing":false})"));
    ASSERT_TRUE(waitUntil([&] { return !c.playing(); }));
    EXPECT_TRUE(waitUntil([&] { return c.player().state() == core::AudioPlayer::State::paused; }));
    // ▶ marks a row that a click would start, ■ one that a click would stop.
    ASSERT_TRUE(waitUntil([&] { return text(part(row(sheet, "sama-1"), "playButton")) == QStringLiteral("▶"); }));

    // Start another for the room.
    QTest::mouseClick(part(row(sheet, "sama-2"), "playButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return music().count("now-playing") == 2; }));
    EXPECT_EQ(lastBody("now-playing"), QByteArray(R"({"trackId":"sama-2","playing":true})"));
    ASSERT_TRUE(waitUntil([&] { return c.trackId() == QStringLiteral("sama-2") && c.playing(); }));
    ASSERT_TRUE(waitUntil([&] { return c.player().state() == core::AudioPlayer::State::playing; }));
    ASSERT_TRUE(waitUntil([&] { return text(part(row(sheet, "sama-2"), "playButton")) == QStringLiteral("■"); }));
}

// Muting is local and sends no now-playing request, so the count is 1 only after the play button
// is clicked. The row of the muted song shows ▶ and sends a start; a stop here would end the song
// for the whole room.
TEST_F(MusicSheetTest, ALocallyMutedTrackIsStartedAgainNotStopped)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(waitUntil([&] { return r->music().trackId() == QStringLiteral("sama-1"); }));
    MusicSheet* sheet = openSheet(r);
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->muteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return r->music().localMute(); }));
    // The label names what the next click does, so once muted it offers to turn the sound on.
    EXPECT_EQ(sheet->muteButton()->text(), QStringLiteral("🔇 تشغيل الصوت عندي"));
    ASSERT_TRUE(waitUntil([&] { return text(part(row(sheet, "sama-1"), "playButton")) == QStringLiteral("▶"); }));
    QTest::mouseClick(part(row(sheet, "sama-1"), "playButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return music().count("now-playing") == 1; }));
    EXPECT_EQ(lastBody("now-playing"), QByteArray(R"({"trackId":"sama-1","playing":true})"));
}

TEST_F(MusicSheetTest, ABusyMicrophoneMakesTheSoundingTracksButtonStartItForTheRoom)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(waitUntil([&] { return r->music().trackId() == QStringLiteral("sama-1"); }));
    // The room keeps its song while the microphone is busy, yet nothing sounds here, so the click
    // further down must send a start, as with a local mute.
    await(r->music().setMicBusy(true));
    MusicSheet* sheet = openSheet(r);
    ASSERT_NE(sheet, nullptr);
    // Any state but playing will do, since the test has not waited for the song to sound first.
    EXPECT_TRUE(waitUntil([&] { return r->music().player().state() != core::AudioPlayer::State::playing; }));
    QTest::mouseClick(part(row(sheet, "sama-1"), "playButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return music().count("now-playing") == 1; }));
    EXPECT_EQ(lastBody("now-playing"), QByteArray(R"({"trackId":"sama-1","playing":true})"));
}

TEST_F(MusicSheetTest, DeleteReloadsTheList)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    MusicSheet* sheet = openSheet(r);
    ASSERT_NE(sheet, nullptr);
    // The row goes away with the reload and not with the click itself, hence the wait. Sheet,
    // server and the controller's playlist must then agree on two of the three songs.
    QTest::mouseClick(part(row(sheet, "sama-3"), "deleteButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet->rows().size() == 2; }));
    EXPECT_EQ(row(sheet, "sama-3"), nullptr);
    EXPECT_EQ(music().tracks(QStringLiteral("1001")).size(), 2);
    EXPECT_EQ(r->music().playlist().size(), 2);
    EXPECT_FALSE(sheet->state().status);
}

TEST_F(MusicSheetTest, AGuestSeesTheListAndOnlyTheLocalMute)
{
    room::RoomScreen* r = enterAsGuest();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->canManageMusic());
    ASSERT_TRUE(waitUntil([&] { return r->music().trackId().has_value(); }));
    EXPECT_TRUE(r->musicButton()->isVisible());
    MusicSheet* sheet = openSheet(r);
    ASSERT_NE(sheet, nullptr);
    // A guest cannot start music, so opening the sheet skips the permission request.
    EXPECT_EQ(music().count("allowed"), 0);
    ASSERT_EQ(sheet->rows().size(), 3);
    for (QWidget* w : sheet->rows()) {
        // The buttons are not created for a guest, so the lookup gives null. The add button does
        // exist and is hidden instead.
        EXPECT_EQ(part(w, "playButton"), nullptr);
        EXPECT_EQ(part(w, "deleteButton"), nullptr);
    }
    EXPECT_FALSE(sheet->addButton()->isVisible());
    EXPECT_TRUE(sheet->muteButton()->isVisible());
    EXPECT_EQ(sheet->muteButton()->text(), QStringLiteral("🔊 كتم الصوت عندي"));
    QTest::mouseClick(sheet->muteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return r->music().localMute(); }));
    // And the server refuses a guest's start, whatever a client sends.
    EXPECT_THROW(await(music::MusicApi(scope->read(core::apiClientProvider)).setNowPlaying("1001", true, "sama-1")),
                 core::ApiError);
    EXPECT_EQ(music().nowPlaying("1001").toObject().value("trackId").toString(), QStringLiteral("sama-1"));
}

TEST_F(MusicSheetTest, WithoutATrackAGuestHasNoMusicButton)
{
    // The song is taken away before entering, because the join record brings the current one
    // along.
    music().setNowPlaying("1001", std::nullopt, false, 0);
    room::RoomScreen* r = enterAsGuest();
    ASSERT_NE(r, nullptr);
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(100));
    // The absence of a song cannot be waited for, so the fixed pause above gives a late one time
    // to arrive.
    EXPECT_FALSE(r->music().trackId());
    EXPECT_FALSE(r->musicButton()->isVisible());
}

struct AllowedCase {
    const char* name;
    // Goes with answer; it is 0 in the rows where the server replies by itself.
    int status;
    const char* answer;  // raw answer of the check; nullptr: the server's own
    QStringList allowedTypes;
    bool sheet;          // the sheet opens (else the dialog)
    QStringList badges;  // the dialog's pills, or {"—"}
};

class MusicAllowedCheck : public MusicRoomFixture, public ::testing::WithParamInterface<AllowedCase> {};

TEST_P(MusicAllowedCheck, OpensTheSheetOrTellsWhichRoomsPlayMusic)
{
    const AllowedCase& c = GetParam();
    if (c.answer)
        music().setRawAnswer("allowed", c.status, c.answer);
    // Set for rows with a raw answer too, where it must have no influence: NoTypesShowsADash
    // allows three types here and still expects a dash.
    music().setAllowedTypes(c.allowedTypes);
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    QTest::mouseClick(r->musicButton(), Qt::LeftButton);
    // Waits for either window, so that the wrong one fails on a check below instead of on a
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return shown<MusicSheet>() || shown<music::MusicNotAllowedDialog>(); }));
    EXPECT_EQ(music().count("allowed"), 1);
    if (c.sheet) {
        EXPECT_NE(shown<MusicSheet>(), nullptr);
        return;
    }
    auto* dialog = shown<music::MusicNotAllowedDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown<MusicSheet>(), nullptr);
    QStringList seen;
    for (QWidget* b : dialog->badges())
        seen << text(b);
    // Order counts: the pills must follow the order of the allowed types.
    EXPECT_EQ(seen, c.badges);
    auto* title = dialog->findChild<QLabel*>("musicNotAllowedTitle");
    EXPECT_EQ(title->text(), translator().tr("music_not_allowed_title"));
    // The dash is shown when there is no type, so it has no type's colour to compare. In the other
    // rows the first pill must carry the colour of the first allowed type.
    if (!dialog->badges().isEmpty() && c.badges.first() != QStringLiteral("—")) {
        EXPECT_EQ(dialog->badges().first()->property("color").value<QColor>(),
                  music::MusicNotAllowedDialog::badgeFor(translator(), c.allowedTypes.value(0)).color);
    }
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shown<music::MusicNotAllowedDialog>() == nullptr; }));
}

// The table below is built outside any fixture, so it cannot use the fixture's translator().
const core::Translator kAr(core::AppLang::ar);

// Among the raw answers an explicit false alone shows the dialog. Null, a 500 or an answer that is
// not an object opens the sheet, so a broken check does not lock a manager out. A type the dialog
// does not know, gold, appears under its own name after a bullet.
INSTANTIATE_TEST_SUITE_P(
    Music, MusicAllowedCheck,
    ::testing::Values(
        AllowedCase{"RoyalAndSilverOnly", 0, nullptr, {"royal", "silver"}, false,
                    {QStringLiteral("👑 ") + kAr.tr("room_type_royal"), QStringLiteral("🥈 ") + kAr.tr("room_type_silver")}},
        AllowedCase{"AnUnknownTypeShowsItsName", 0, nullptr, {"gold"}, false, {QStringLiteral("• gold")}},
        AllowedCase{"NoTypesShowsADash", 200, R"({"allowed": false})", {"royal", "silver", "bronze"}, false, {"—"}},
        AllowedCase{"AllowedNullOpensTheSheet", 200, R"({"allowed": null})", {"royal", "silver", "bronze"}, true, {}},
        AllowedCase{"AFailingCheckOpensTheSheet", 500, R"({"error": "boom"})", {"royal", "silver", "bronze"}, true, {}},
        AllowedCase{"AnAnswerThatIsNotAnObjectOpensTheSheet", 200, R"([false])", {"royal", "silver", "bronze"}, true,
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* call;
    const char* action;  // "open", "play", "delete"
    const char* status;
};

class MusicSheetFailures : public MusicRoomFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MusicSheetFailures, ShowTheirStatusAndChangeNothing)
{
    const FailureCase& c = GetParam();
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(waitUntil([&] { return r->music().trackId() == QStringLiteral("sama-1"); }));
    const QString action = QString::fromLatin1(c.action);
    if (action != QLatin1String("open")) {
        // A list first, then the failing call.
        MusicSheet* sheet = openSheet(r);
        ASSERT_NE(sheet, nullptr);
        music().setRawAnswer(c.call, 500, R"({"ok": false})");
        QTest::mouseClick(part(row(sheet, "sama-2"), action == QLatin1String("play") ? "playButton" : "deleteButton"),
                          Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return sheet->state().status.has_value(); }));
        EXPECT_EQ(*sheet->state().status, QString::fromUtf8(c.status));
        EXPECT_FALSE(sheet->state().statusOk);
        EXPECT_TRUE(sheet->statusBox()->isVisible());
        EXPECT_EQ(sheet->statusLabel()->text(), QString::fromUtf8(c.status));
        // The rows stay, including the one whose delete failed.
        EXPECT_EQ(sheet->rows().size(), 3);
    } else {
        // Set before the click, since opening the sheet is what requests the list.
        music().setRawAnswer(c.call, 500, R"({"ok": false})");
        QTest::mouseClick(r->musicButton(), Qt::LeftButton);
        MusicSheet* sheet = nullptr;
        // The sheet may be visible before its status is there, so both are part of one condition;
        // the && keeps a null sheet from being read.
        ASSERT_TRUE(waitUntil([&] { return (sheet = shown<MusicSheet>()) && sheet->state().status; }));
        EXPECT_EQ(*sheet->state().status, QString::fromUtf8(c.status));
        EXPECT_FALSE(sheet->state().loading);
        EXPECT_TRUE(sheet->rows().isEmpty());
    }
    // Whichever request failed, the room's song plays on.
    EXPECT_EQ(r->music().trackId(), QStringLiteral("sama-1"));
    EXPECT_TRUE(r->music().playing());
}

INSTANTIATE_TEST_SUITE_P(Music, MusicSheetFailures,
                         ::testing::Values(FailureCase{"ListFetch", "tracks", "open", "فشل التحميل"},
                                           FailureCase{"Start", "now-playing", "play", "فشل التشغيل"},
                                           FailureCase{"Delete", "delete", "delete", "فشل الحذف"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- upload ----

struct UploadCase {
    const char* name;
    const char* fileName;
    qint64 size;
    std::optional<int> seconds;  // what the probe measures
    // Whether a request leaves the sheet at all; a refusal on size or length is decided before
    // sending.
    bool sent;
    const char* status;
    bool ok;
    // Left null in the refused rows, where there is no request body to check.
    const char* mime = nullptr;      // of the sent data URL
    const char* sentName = nullptr;  // the sent "name"
};

class MusicUpload : public MusicRoomFixture, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(MusicUpload, KeepsTheLimitsAndSaysHowItWent)
{
    const UploadCase& c = GetParam();
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    // Counts the runs of the probe, to show whether a refusal came before or after measuring.
    int probes = 0;
    MusicSheet::Deps deps;
    // Takes the place of choosing a file and returns c.size bytes of filler. Both lambdas capture
    // by reference, so c and probes are declared before the sheet that calls them and outlive it.
    deps.picker = [&c](QWidget*) {
        return std::optional<MusicSheet::PickedSong>(MusicSheet::PickedSong{QString::fromUtf8(c.fileName), QByteArray(c.size, 'a')});
    };
    deps.probe = [&](QByteArray, QString) -> QCoro::Task<std::optional<int>> {
        ++probes;
        co_return c.seconds;
    };
    // Built directly, since openSheet() offers no way to hand in deps.
    MusicSheet sheet(QStringLiteral("1001"), scope->read(core::apiClientProvider), r->music(), true, deps);
    sheet.show();
    ASSERT_TRUE(waitUntil([&] { return !sheet.state().loading; }));
    QTest::mouseClick(sheet.addButton(), Qt::LeftButton);
    // At the limit, 15 MiB of song become 20 MiB of base64 text, as 3 bytes take 4 characters, so
    // this wait gets a generous limit of its own.
    ASSERT_TRUE(waitUntil([&] { return sheet.state().status.has_value(); }, std::chrono::seconds(60)));
    EXPECT_EQ(*sheet.state().status, QString::fromUtf8(c.status));
    EXPECT_EQ(sheet.state().statusOk, c.ok);
    EXPECT_FALSE(sheet.state().uploading);
    EXPECT_TRUE(sheet.addButton()->isEnabled());
    EXPECT_EQ(music().count("upload"), c.sent ? 1 : 0);
    // The size is checked first, so a song that is too large is not measured at all.
    if (c.size > music::kMaxSongBytes) {
        EXPECT_EQ(probes, 0);
    }
    if (c.sent && c.mime) {
        const QJsonObject body = QJsonDocument::fromJson(lastBody("upload")).object();
        EXPECT_EQ(body.keys().size(), 3);
        EXPECT_TRUE(body.value("dataUrl").toString().startsWith(QStringLiteral("data:") + c.mime + QStringLiteral(";base64,")));
        EXPECT_EQ(body.value("name").toString(), QString::fromUtf8(c.sentName));
        EXPECT_EQ(body.value("durationSec").toInt(), *c.seconds);
        // The order the server got them in.
        const QByteArray raw = lastBody("upload");
        // A QJsonObject sorts its keys, so the order they were sent in has to be read from the raw
        // bytes.
        EXPECT_LT(raw.indexOf("\"dataUrl\""), raw.indexOf("\"name\""));
        EXPECT_LT(raw.indexOf("\"name\""), raw.indexOf("\"durationSec\""));
    }
    // Three songs were there before the upload.
    if (c.ok) {
        EXPECT_EQ(sheet.rows().size(), 4);  // reloaded with the new song
    }
}

// 15,728,640 bytes, the largest size that is still sent.
constexpr qint64 kLimit = 15LL * 1024 * 1024;

// Both limits are inclusive: 15 MiB and 360 seconds pass, one byte or one second more does not.
// The size is shown with one decimal, so one byte too many still reads 15.0. A measured 0 seconds
// is a value and is sent; std::nullopt, an unreadable length, is refused.
INSTANTIATE_TEST_SUITE_P(
    Music, MusicUpload,
    ::testing::Values(
        UploadCase{"ExactlyFifteenMiBAndSixMinutesGoes", "long.mp3", kLimit, 360, true, "أُضيفت الأغنية", true,
                   "audio/mpeg", "long"},
        UploadCase{"OneByteMoreIsRefusedUnsent", "big.mp3", kLimit + 1, 100, false,
                   "الحجم 15.0 ميغابايت — الحدّ الأقصى 15 ميغابايت", false},
        UploadCase{"SixMinutesAndOneSecondIsRefused", "a.mp3", 2048, 361, false, "المدّة 6:01 — الحدّ الأقصى 6 دقائق",
                   false},
        UploadCase{"SevenMinutes", "a.mp3", 2048, 420, false, "المدّة 7:00 — الحدّ الأقصى 6 دقائق", false},
        UploadCase{"UnreadablePlayingTime", "a.mp3", 2048, std::nullopt, false, "تعذّر قراءة مدّة الملفّ", false},
        UploadCase{"ZeroSecondsIsSent", "zero.ogg", 2048, 0, true, "أُضيفت الأغنية", true, "audio/ogg", "zero"},
        UploadCase{"UpperCaseM4aIsMp4", "Song.M4A", 2048, 245, true, "أُضيفت الأغنية", true, "audio/mp4", "Song"},
        UploadCase{"NoExtensionIsMpeg", "track", 2048, 10, true, "أُضيفت الأغنية", true, "audio/mpeg", "track"},
        UploadCase{"LastExtensionOnly", "song.final.mp3", 2048, 10, true, "أُضيفت الأغنية", true, "audio/mpeg",
                   "song.final"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    // Runs after the room is entered, so it affects the upload and not the way in.
    std::function<void(standin::RoomMusic&)> arrange;
    const char* status;
};

class MusicUploadRefusals : public MusicRoomFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MusicUploadRefusals, TheServersCodeBecomesASentence)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    GetParam().arrange(music());
    MusicSheet::Deps deps;
    // 512 bytes and 30 seconds are within both limits, so the refusal has to come from the server.
    deps.picker = [](QWidget*) {
        return std::optional<MusicSheet::PickedSong>(MusicSheet::PickedSong{QStringLiteral("x.mp3"), QByteArray(512, 'b')});
    };
    deps.probe = [](QByteArray, QString) -> QCoro::Task<std::optional<int>> { co_return 30; };
    MusicSheet sheet(QStringLiteral("1001"), scope->read(core::apiClientProvider), r->music(), true, deps);
    sheet.show();
    ASSERT_TRUE(waitUntil([&] { return !sheet.state().loading; }));
    const int before = music().count("upload");
    // Awaited directly, so the status is final when the call returns and no polling is needed.
    await(sheet.uploadTrack());
    // The request must have gone out, or the status would not stem from the server's answer.
    EXPECT_EQ(music().count("upload"), before + 1);
    ASSERT_TRUE(sheet.state().status);
    EXPECT_EQ(*sheet.state().status, QString::fromUtf8(GetParam().status));
    EXPECT_FALSE(sheet.state().statusOk);
    EXPECT_FALSE(sheet.state().uploading);
}

INSTANTIATE_TEST_SUITE_P(
    Music, MusicUploadRefusals,
    ::testing::Values(
        RefusalCase{"QuotaOfFour",
                    [](standin::RoomMusic& m) {
                        // A fourth song fills the room.
                        m.setRawAnswer("upload", 409, R"({"ok": false, "error": "quota_reached"})");
                    },
                    "وصلت الحدّ (4 أغانٍ) — احذف أغنية أوّلًا"},
        RefusalCase{"RoomTypeWithoutMusic", [](standin::RoomMusic& m) { m.setAllowedTypes({"royal"}); },
                    "الموسيقى غير مسموحة في هذا النوع من الغرف"},
        RefusalCase{"UnknownError", [](standin::RoomMusic& m) { m.setRawAnswer("upload", 500, R"({"error": "boom"})"); },
                    "فشل الرفع"},
        RefusalCase{"NotJson", [](standin::RoomMusic& m) { m.setRawAnswer("upload", 502, "<html>bad gateway</html>"); },
                    "فشل الرفع"},
        RefusalCase{"CreatedWithoutAnObject", [](standin::RoomMusic& m) { m.setRawAnswer("upload", 201, "[1]"); },
                    "فشل الرفع"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicSheetTest, TheServerCountsFourSongsAndChecksTheRight)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    // Calls the API without the sheet, so that the server's own limits are what is tested.
    music::MusicApi api(scope->read(core::apiClientProvider));
    const QString dataUrl = QStringLiteral("data:audio/mpeg;base64,") + QString::fromLatin1(QByteArray(300, 'c').toBase64());
    (void)await(api.uploadMusic("1001", dataUrl, 20, "four"));
    // Three seeded songs and "four" fill the room, so the next upload has to throw. It is caught
    // by hand because its text is needed: uploadErrorText() must find the quota code in it.
    try {
        (void)await(api.uploadMusic("1001", dataUrl, 20, "five"));
        ADD_FAILURE() << "a fifth song was taken";
    } catch (const core::ApiError& e) {
        EXPECT_EQ(MusicSheet::uploadErrorText(e.text()), QStringLiteral("وصلت الحدّ (4 أغانٍ) — احذف أغنية أوّلًا"));
    }
    for (const char* bad : {"data:audio/wav;base64,AAAA", "data:audio/mpeg;base64,!!!"}) {
        try {
            (void)await(api.uploadMusic("1001", QString::fromLatin1(bad), 20, "x"));
            ADD_FAILURE() << bad;
        } catch (const core::ApiError&) {
        }
    }
    // Refused uploads add nothing to the list: three seeded songs plus one.
    EXPECT_EQ(music().tracks("1001").size(), 4);
}

TEST_F(MusicSheetTest, ARealMp3IsMeasuredUploadedAndPlayable)
{
    room::RoomScreen* r = enterAsMaster();
    ASSERT_NE(r, nullptr);
    QFile f(standin::RoomMusic::songsDir() + QStringLiteral("/sama-2.mp3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // No probe is given here, so the sheet measures the song with its own.
    MusicSheet::Deps deps;
    deps.picker = [&bytes](QWidget*) {
        return std::optional<MusicSheet::PickedSong>(MusicSheet::PickedSong{QStringLiteral("نغمة جديدة.mp3"), bytes});
    };
    MusicSheet sheet(QStringLiteral("1001"), scope->read(core::apiClientProvider), r->music(), true, deps);
    sheet.show();
    ASSERT_TRUE(waitUntil([&] { return !sheet.state().loading; }));
    QTest::mouseClick(sheet.addButton(), Qt::LeftButton);
    // Read right after the click with no wait, so the button has to be disabled within the click
    // itself.
    EXPECT_FALSE(sheet.addButton()->isEnabled());  // one upload at a time
    ASSERT_TRUE(waitUntil([&] { return sheet.state().status.has_value(); }));
    EXPECT_EQ(*sheet.state().status, QStringLiteral("أُضيفت الأغنية"));
    EXPECT_TRUE(sheet.state().statusOk);
    const QJsonArray tracks = music().tracks("1001");
    ASSERT_EQ(tracks.size(), 4);
    const QJsonObject added = tracks.last().toObject();
    EXPECT_EQ(added.value("name").toString(), QStringLiteral("نغمة جديدة"));
    // The length the sheet measured comes back from the server in whole seconds, and the row shows
    // it as 0:04.
    EXPECT_EQ(added.value("duration_sec").toInt(), 4);
    QWidget* newRow = MusicRoomFixture::row(&sheet, added.value("id").toString());
    ASSERT_NE(newRow, nullptr);
    EXPECT_EQ(text(part(newRow, "trackSubtitle")), QStringLiteral("0:04"));
    // The server serves it back as it was sent.
    core::GstAudioPlayer player(core::GstAudioPlayer::Options{"fakesink", std::chrono::seconds(10)});
    // The player's fakesink is the GStreamer sink that throws its data away, so no sound device is
    // needed.
    await(player.setSource(core::AudioSource::fromUrl(QUrl(added.value("url").toString()))));
    ASSERT_TRUE(player.durationMs());
    // An MP3 consists of whole frames, so its length is seldom exactly 4000 ms; 200 ms either way
    // is accepted.
    EXPECT_NEAR(double(*player.durationMs()), 4000.0, 200.0);
}

}  // namespace
}  // namespace kv::test
