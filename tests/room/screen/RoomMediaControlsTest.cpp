/*
 * Checks the room page's media parts without a server: the emoji table and panel, the camera rules
 * and tiles, and the audio dialog. The pure functions run from tables or short lists of values.
 * The widgets are built directly and driven through their buttons, sliders and shared state. The
 * audio dialog gets in-memory devices, a fake scheduler and a preferences file in a temporary
 * folder, so its tests can make a listing fail, count pending timers and see when a volume is
 * stored.
 */
#include "core/host/NativeHost.h"
#include "core/i18n/Translator.h"
#include "core/records/PendingLeave.h"
#include "core/settings/Preferences.h"
#include "room/RoomSessionController.h"
#include "room/screen/AudioSettingsPanel.h"
#include "room/screen/CameraAccess.h"
#include "room/screen/CameraTile.h"
#include "room/screen/EmojiPanel.h"
#include "room/screen/EmojiTable.h"
#include "room/screen/RocketApi.h"
#include "room/sfu/memory/MemoryHub.h"
#include "room/sfu/memory/MemoryMediaDevices.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace kv::room;
using namespace std::chrono_literals;

// ---------------------------------------------------------------- emoji

TEST(EmojiTableTest, HoldsTheListWithItsJoiners)
{
    const QStringList& t = emojiTable();
    // The panel test below counts 124 buttons, so a change to the table touches both numbers.
    ASSERT_EQ(t.size(), 124);
    EXPECT_EQ(t.first(), QString::fromUtf8("🎉"));
    EXPECT_EQ(t.last(), QString::fromUtf8("🍆"));
    // The keycap is the digit 1 followed by U+20E3, two UTF-16 units with no variation selector
    // between them.
    EXPECT_EQ(t.at(1), QString::fromUtf16(u"1\u20E3"));
    int joined = 0;
    for (const QString& e : t)
        joined += e.contains(QChar(0x200D)) ? 1 : 0;
    EXPECT_EQ(joined, 9);
    const QString heartOnFire = QString::fromUtf16(u"\u2764\u200D\U0001F525");
    ASSERT_TRUE(t.contains(heartOnFire));
    // Size counts UTF-16 units: one for U+2764, one for the joiner and two for U+1F525, which
    // needs a surrogate pair.
    EXPECT_EQ(heartOnFire.size(), 4);
    EXPECT_TRUE(t.contains(QString::fromUtf16(u"\U0001F3F4\u200D\u2620")));
    EXPECT_TRUE(t.contains(QString::fromUtf16(u"\U0001F635\u200D\U0001F4AB")));
    // Joining the whole table into one string lets a single check rule out the variation selector
    // U+FE0F in every entry.
    EXPECT_FALSE(t.join(QString()).contains(QChar(0xFE0F)));
}

// Offsets and caret count UTF-16 units, not visible characters. U+1F389 takes two, so inserted at
// 1 in "abc" it leaves the caret at 1 + 2 = 3. A start and end of -1 mean no selection: the emoji
// goes to the end, and the caret to 3 + 2 = 5.
struct InsertCase {
    const char* text;
    int start, end;
    const char16_t* emoji;
    const char16_t* want;
    int caret;
};
class EmojiInsert : public ::testing::TestWithParam<InsertCase> {};
TEST_P(EmojiInsert, ReplacesTheSelectionAndPutsTheCaretAfter)
{
    const auto& c = GetParam();
    const EmojiInsertion out = insertEmoji(QString::fromUtf8(c.text), c.start, c.end, QString::fromUtf16(c.emoji));
    EXPECT_EQ(out.text, QString::fromUtf16(c.want));
    EXPECT_EQ(out.caret, c.caret);
}
INSTANTIATE_TEST_SUITE_P(
    Table, EmojiInsert,
    ::testing::Values(InsertCase{"abc", 1, 1, u"\U0001F389", u"a\U0001F389bc", 3},      // at the caret
                      InsertCase{"abc", 0, 3, u"\U0001F389", u"\U0001F389", 2},         // all selected
                      InsertCase{"abc", -1, -1, u"\U0001F389", u"abc\U0001F389", 5},    // no selection
                      InsertCase{"", -1, -1, u"1\u20E3", u"1\u20E3", 2},                // the keycap
                      InsertCase{"x", 1, 1, u"\u2764\u200D\U0001F525", u"x\u2764\u200D\U0001F525", 5}));  // joined

TEST(EmojiPanelTest, EightColumnsAndTheDefaultHeight)
{
    // A height of 0 asks for the default of 280; the 300 at the end of the test is taken as given.
    EmojiPanel panel(0);
    EXPECT_EQ(panel.height(), 280);
    EXPECT_EQ(panel.grid()->count(), 124);
    EXPECT_EQ(panel.grid()->columnCount(), 8);
    QString chosen;
    QObject::connect(&panel, &EmojiPanel::emojiChosen, [&](const QString& e) { chosen = e; });
    // Row 0, column 1 holds the table's entry 1, the keycap, so the click also shows that the grid
    // follows the table's order and that the signal carries the whole two-unit string.
    auto* first = qobject_cast<QToolButton*>(panel.grid()->itemAtPosition(0, 1)->widget());
    ASSERT_TRUE(first);
    first->click();
    EXPECT_EQ(chosen, QString::fromUtf16(u"1\u20E3"));
    EXPECT_EQ(EmojiPanel(300).height(), 300);
}

// ---------------------------------------------------------------- camera access and messages

struct AccessCase {
    const char* access;
    const char* role;
    QStringList permissions;
    bool allowed;
    // Compared only when access is refused, so the allowed rows leave it empty.
    const char* lockKey;
};
class CameraAccessTable : public ::testing::TestWithParam<AccessCase> {};
TEST_P(CameraAccessTable, FollowsTheRoomsLevel)
{
    const auto& c = GetParam();
    const QSet<QString> perms(c.permissions.begin(), c.permissions.end());
    EXPECT_EQ(canUseCamera(QString::fromLatin1(c.access), QString::fromLatin1(c.role), perms), c.allowed);
    if (!c.allowed) {
        EXPECT_EQ(cameraLockKey(QString::fromLatin1(c.access)), QString::fromLatin1(c.lockKey));
    }
}
// "none" refuses even an admin, while "moderators" opens for a master or for a guest who holds
// mic.kick. A level the code does not know refuses too, even for "orange", and takes the lock text
// of "moderators".
INSTANTIATE_TEST_SUITE_P(
    Table, CameraAccessTable,
    ::testing::Values(AccessCase{"everyone", "guest", {}, true, ""},
                      AccessCase{"moderators", "master", {}, true, ""},
                      AccessCase{"moderators", "guest", {"mic.kick"}, true, ""},
                      AccessCase{"moderators", "guest", {}, false, "cam_locked_moderators"},
                      AccessCase{"none", "admin", {}, false, "cam_locked_room"},
                      AccessCase{"weird", "orange", {}, false, "cam_locked_moderators"}));

struct OpenCase {
    CamOpenResult result;
    const char* key;  // "" for no message
    int seconds;
    bool settings;
};
class CameraOpenTable : public ::testing::TestWithParam<OpenCase> {};
TEST_P(CameraOpenTable, ExplainsEveryResultButOk)
{
    const auto& c = GetParam();
    const auto m = cameraOpenMessage(c.result);
    // An empty key marks the result that must give no message at all. Returning here keeps the
    // checks below from reading an empty optional.
    if (!*c.key) {
        EXPECT_FALSE(m.has_value());
        return;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->key, QString::fromLatin1(c.key));
    EXPECT_EQ(m->seconds, c.seconds);
    EXPECT_EQ(m->withSettingsAction, c.settings);
}
// Two rows stand out: a plain failure stays for 6 seconds where the others have 4, and only the
// permanent refusal offers the way to the settings.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraOpenTable,
    ::testing::Values(OpenCase{CamOpenResult::ok, "", 0, false}, OpenCase{CamOpenResult::failed, "cam_err_open", 6, false},
                      OpenCase{CamOpenResult::permissionDenied, "cam_err_permission", 4, false},
                      OpenCase{CamOpenResult::permissionPermanent, "cam_err_permission_settings", 4, true},
                      OpenCase{CamOpenResult::blocked, "cam_err_blocked", 4, false},
                      OpenCase{CamOpenResult::full, "cam_err_full", 4, false},
                      OpenCase{CamOpenResult::accessNone, "cam_err_access_none", 4, false},
                      OpenCase{CamOpenResult::noCamera, "cam_err_no_camera", 4, false}));

// ---------------------------------------------------------------- camera windows

TEST(CameraTileGeometry, StartPositionsAndTheDrawnPlace)
{
    // A tile is 160 by 200 at scale 1. The second starts 172 further right, its width and a gap of
    // 12; the third goes back to the left edge, 220 further down.
    EXPECT_EQ(cameraTileStart(0), QPoint(12, 12));
    EXPECT_EQ(cameraTileStart(1), QPoint(184, 12));
    EXPECT_EQ(cameraTileStart(2), QPoint(12, 232));
    // Beyond the edge: drawn at the edge, the stored position untouched.
    EXPECT_EQ(cameraTileRect({900, 700}, 1.0, false, {800, 600}), QRect(640, 400, 160, 200));
    // The left edge is held at 0 as well. It also wins when the tile is wider than the page: at
    // scale 3 the width is 480 on a page of 400, where keeping the right edge inside would need a
    // left of -80.
    EXPECT_EQ(cameraTileRect({-50, 10}, 1.0, false, {800, 600}).left(), 0);
    // Scale 3 on a narrow page: at left 0.
    EXPECT_EQ(cameraTileRect({100, 0}, 3.0, false, {400, 800}), QRect(0, 0, 480, 600));
    // Minimised keeps the width.
    EXPECT_EQ(cameraTileRect({12, 12}, 2.0, true, {800, 600}), QRect(12, 12, 320, 44));
}

TEST(CameraTileTest, DragBackUndoesTheOvershootAndButtonsFollowTheOwner)
{
    // Declared before the tiles, so they are destroyed first and leave its child list. In the
    // other order the stage would try to delete children that live on the stack.
    QWidget stage;
    stage.resize(400, 400);
    const kv::core::Translator t(kv::core::AppLang::en);
    // Held by both the test and the tile. The test writes a position here and calls place(), which
    // stands for a step of a drag.
    auto state = std::make_shared<CameraTileState>();
    state->position = {12, 12};
    int closed = 0;
    // The 3 is the viewer count, which the viewers button's text begins with.
    CameraTile mine({"cam_me", nullptr, "Me", true, 3, [&] { ++closed; }, [] {}, {}, [] {}}, state, t, &stage);
    EXPECT_EQ(mine.geometry(), QRect(12, 12, 160, 200));
    EXPECT_TRUE(mine.flipButton() && mine.viewersButton());
    EXPECT_FALSE(mine.reportButton());
    EXPECT_TRUE(mine.viewersButton()->text().startsWith("3 "));
    state->position = {600, 12};  // dragged 588 px right
    mine.place();
    // The stage is 400 wide and the tile 160, so the furthest left it is drawn at is 240.
    EXPECT_EQ(mine.geometry().left(), 240);
    // 600 - 100 leaves 500, still past 240, so the tile does not move yet. Had place() written the
    // drawn 240 back into the state, the same step would have pulled the tile to 140, away from
    // the pointer.
    state->position -= QPointF(100, 0);  // back 100 px: still beyond the edge
    mine.place();
    EXPECT_EQ(mine.geometry().left(), 240);
    EXPECT_EQ(mine.state().position, QPointF(500, 12));
    mine.minimiseButton()->click();
    EXPECT_EQ(mine.height(), 44);
    EXPECT_EQ(mine.width(), 160);
    mine.restoreButton()->click();
    EXPECT_EQ(mine.height(), 200);
    mine.closeButton()->click();
    EXPECT_EQ(closed, 1);

    CameraTile watched({"cam_b", nullptr, "<b>B</b>", false, 0, [] {}, {}, [] {}, {}},
                       std::make_shared<CameraTileState>(), t, &stage);
    EXPECT_FALSE(watched.flipButton());
    EXPECT_FALSE(watched.viewersButton());
    ASSERT_TRUE(watched.reportButton());
    // The name comes back with its tags as plain characters.
    EXPECT_EQ(watched.labelText(), QString("<b>B</b>"));
}

// ---------------------------------------------------------------- audio dialog

TEST(AudioPanelValues, MeterLabelAndTitles)
{
    // Starts below any real level, so the first reading is shown as it is.
    double shown = -1.0;
    QList<double> seen;
    for (double p : {0.5, 0.45, 0.6}) {
        shown = decayPeak(shown, p);
        seen << shown;
    }
    ASSERT_EQ(seen.size(), 3);
    EXPECT_DOUBLE_EQ(seen[0], 0.5);
    // The reading is compared with the value shown, not with the decayed one. 0.45 is below 0.5,
    // so the peak falls to 0.35, although that is less than the reading; 0.6 is above 0.35 and is
    // taken over at once. A NaN reading counts as a lower one.
    EXPECT_NEAR(seen[1], 0.35, 1e-9);
    EXPECT_DOUBLE_EQ(seen[2], 0.6);
    EXPECT_NEAR(decayPeak(0.5, std::nan("")), 0.35, 1e-9);
    // 12.5 rounds up to 13.
    EXPECT_EQ(percentLabel(0.125), QString("13%"));
    EXPECT_EQ(percentLabel(1.0), QString("100%"));
    // A label of nothing but spaces counts as missing, and the device id takes its place.
    EXPECT_EQ(deviceTitle({"mic-7", "   ", sfu::MediaDeviceKind::audioInput}), QString("mic-7"));
    EXPECT_EQ(deviceTitle({"mic-7", "USB", sfu::MediaDeviceKind::audioInput}), QString("USB"));
}

// Builds a session on in-memory services and opens the dialog over a window that is never shown.
// The preferences file is new for each test, so no stored volume carries over.
class AudioPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<kv::core::Preferences>(dir.filePath("prefs.json"));
        RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
        services.devices = &devices;
        session = std::make_unique<RoomSessionController>(std::move(services));
        window.resize(800, 700);
    }
    AudioSettingsPanel* open()
    {
        return new AudioSettingsPanel(window, kv::core::AppLang::en, *session,
                                      AudioDeviceService(devices, *prefs, host), scheduler);
    }
    // Gathers labels and radio buttons alike, so a caller need not know which of them shows a
    // device or the empty-list note. The order is by widget kind, not by place on the page; look
    // for a text with contains.
    QStringList shownTexts(QWidget* list)
    {
        QStringList out;
        for (auto* l : list->findChildren<QLabel*>())
            out << l->text();
        for (auto* r : list->findChildren<QRadioButton*>())
            out << r->text();
        return out;
    }

    // The order matters. Members are destroyed from the last to the first, so the window and the
    // session go before the services they were built with, and the host comes after the scheduler
    // whose address it takes.
    QTemporaryDir dir;
    std::unique_ptr<kv::core::Preferences> prefs;
    sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host{&scheduler};
    kv::core::PendingLeave pendingLeave;
    sfu::MemoryMediaDevices devices;
    std::unique_ptr<RoomSessionController> session;
    QWidget window;
};

TEST_F(AudioPanelTest, AListingFailureShowsNoDevicesAndRefreshWorks)
{
    // Set before open(), since the dialog asks for the devices on its own when it opens.
    devices.setFailing(true);
    QPointer<AudioSettingsPanel> panel = open();
    // inputs() is empty until a listing has ended. A failed one leaves an empty list and not an
    // absent value, which is why the wait after the refresh also asks for a list with entries.
    ASSERT_TRUE(kv::test::waitUntil([&] { return panel->inputs().has_value(); }));
    EXPECT_TRUE(shownTexts(panel->inputList()).contains("No devices found"));
    EXPECT_TRUE(shownTexts(panel->outputList()).contains("No devices found"));
    devices.setFailing(false);
    devices.setDevices({{"in1", "  ", sfu::MediaDeviceKind::audioInput}, {"out1", "Speakers", sfu::MediaDeviceKind::audioOutput}});
    panel->refreshButton()->click();
    ASSERT_TRUE(kv::test::waitUntil([&] { return panel->inputs() && !panel->inputs()->isEmpty(); }));
    // The wait above looks only at the inputs; the pause gives the output list and the rows time
    // to follow.
    kv::test::waitUntil([] { return false; }, 50ms);
    EXPECT_TRUE(shownTexts(panel->inputList()).contains("in1"));
    EXPECT_TRUE(shownTexts(panel->outputList()).contains("Speakers"));
    panel->dismiss();
}

TEST_F(AudioPanelTest, AVolumeDragAppliesAfterAPauseAndStoresOnlyAtTheEnd)
{
    QPointer<AudioSettingsPanel> panel = open();
    // Taken after opening, so it already includes the meter's tick. That is why the count ends at
    // before - 1 once the dialog is dismissed.
    const int before = scheduler.pending();
    QSlider* s = panel->appVolumeSlider();
    // Marks a drag in progress. While the slider is down, a new value changes the label and
    // schedules an apply, but stores nothing.
    s->setSliderDown(true);
    s->setValue(400);
    s->setValue(300);
    // The slider counts in thousandths: 300 reads as 30% and is stored as 0.3.
    EXPECT_EQ(panel->appVolumeLabel()->text(), QString("30%"));
    // One pending apply, the earlier one cancelled; nothing stored yet.
    EXPECT_EQ(scheduler.pending(), before + 1);
    EXPECT_FALSE(prefs->real(AudioDeviceService::kAppVolumeKey).has_value());
    s->setSliderDown(false);
    ASSERT_TRUE(kv::test::waitUntil([&] { return prefs->real(AudioDeviceService::kAppVolumeKey).has_value(); }));
    EXPECT_DOUBLE_EQ(*prefs->real(AudioDeviceService::kAppVolumeKey), 0.3);
    // The test never advances the fake scheduler, so the delayed apply did not run out by itself:
    // letting go of the slider took it off the queue.
    EXPECT_EQ(scheduler.pending(), before);
    // A late reading after the close does nothing, and the close stopped every timer.
    s->setSliderDown(true);
    s->setValue(100);
    EXPECT_EQ(scheduler.pending(), before + 1);
    panel->dismiss();
    // The meter's tick and the pending apply are gone with the dialog.
    EXPECT_EQ(scheduler.pending(), before - 1);
}

TEST_F(AudioPanelTest, TheMeterShowsFromTheFirstReading)
{
    QPointer<AudioSettingsPanel> panel = open();
    // isVisibleTo asks whether the meter would show if the panel did. The window is never shown,
    // so isVisible would be false throughout.
    EXPECT_FALSE(panel->meter()->isVisibleTo(panel));
    // An absent reading is not a level of zero: it leaves the meter hidden.
    panel->takePeak(std::nullopt);
    EXPECT_FALSE(panel->meter()->isVisibleTo(panel));
    panel->takePeak(0.5);
    EXPECT_TRUE(panel->meter()->isVisibleTo(panel));
    panel->takePeak(0.1);
    // The same decay as in decayPeak: 0.1 is below the 0.5 shown, so the peak falls to 0.35 and
    // not straight to the reading.
    EXPECT_NEAR(panel->peak(), 0.35, 1e-9);
    panel->dismiss();
}

}  // namespace
