/*
 * Drives a profile screen against a test server and checks what an action leaves behind: the
 * request the server recorded, the profile the screen now holds, and the message or room state
 * that follows. Tests call open() to build and load the screen from the seeded profile, start a
 * choice by a click or a direct call, answer the picker and wait for the request to finish. The
 * record of requests behind profiles() is shared, so waitForPatches() and lastBody() both read it.
 */
#include "support/ApiFixture.h"

#include "ProfileEndpoints.h"
#include "StandIn.h"
#include "core/async/Spawn.h"
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "cosmetics/pickers/CardDesignPicker.h"
#include "cosmetics/pickers/EntryEffectPicker.h"
#include "cosmetics/pickers/FramePicker.h"
#include "cosmetics/pickers/PickerTile.h"
#include "profile/ProfileScreen.h"
#include "room/RoomSessionController.h"
#include "room/sfu/memory/MemoryHub.h"
#include "support/FakeScheduler.h"

#include <QJsonDocument>
#include "core/ui/Snackbar.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using kv::cosmetics::PickerTile;
using kv::profile::ProfileScreen;
using kv::standin::ProfileEndpoints;
using kv::test::await;
using kv::test::waitUntil;

class ProfileScreenTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        // The base set-up and the sign-in come before the session is read, because the user id
        // taken from it is the key under which the profile is seeded.
        ApiFixture::SetUp();
        signIn();
        uid = auth->currentSession()->user.id;
        seed(true);
        window.resize(480, 800);
        window.show();
    }
    void TearDown() override
    {
        // The screen was handed a pointer to the session in open(), so it is released first. Both
        // go before the base fixture takes down what they were built on.
        screen.reset();
        session.reset();
        ApiFixture::TearDown();
    }
    ProfileEndpoints& profiles() { return ProfileEndpoints::of(standIn()); }
    // The flag changes only isRoyal, so a test with a non-royal user differs from the others in
    // that one value. Call it before open(), because the screen takes its data during load().
    void seed(bool royal)
    {
        profiles().setProfile(uid, {{"name", "Royal Rana"},
                                    {"avatarUrl", QJsonValue::Null},
                                    {"activeFrame", "gold"},
                                    {"cardDesign", "royal-empire"},
                                    {"entryId", "royal_gate"},
                                    {"isRoyal", royal},
                                    {"hasEntryEffect", true}});
    }
    void open(kv::room::RoomSessionController* room = nullptr)
    {
        ProfileScreen::Services services{client(), kv::core::Translator(kv::core::AppLang::en)};
        // Each lookup of an entry file ends at once with no file, so these tests need no effect
        // clip.
        services.entryFiles = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        // The lambda reads chosenFile when the screen asks for an image, not when the screen is
        // built, so a test may set the path after open().
        services.chooseImage = [this](QWidget*) { return chosenFile; };
        screen = std::make_unique<ProfileScreen>(std::move(services), ProfileScreen::Params{uid, true, "Rana", room},
                                                 &window);
        screen->resize(window.size());
        screen->show();
        await(screen->load());
    }
    // Taps a tile of the open picker.
    bool tapTile(const QString& value)
    {
        if (!screen->openPicker())
            return false;
        // Tiles are found by object name, "tile_" plus the value: "__none__" becomes
        // "tile___none__", with three underscores after "tile". An unknown value gives false, so
        // an ASSERT_TRUE around the call stops the test before a null tile is clicked.
        auto* tile = screen->openPicker()->findChild<PickerTile*>("tile_" + value);
        if (!tile)
            return false;
        QTest::mouseClick(tile, Qt::LeftButton);
        return true;
    }
    QString lastBody()
    {
        // At least one request must have been recorded, since last() has no meaning on an empty
        // list.
        QJsonObject o = profiles().patches().last();
        // The path is stored next to the body fields. Without it, and in compact form, the text
        // can be compared exactly, for example with {"slug":""}.
        o.remove("_path");
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    QString snackText() const
    {
        auto* snack = kv::core::Snackbar::shownOver(window);
        return snack ? snack->text() : QString();
    }
    bool waitForPatches(int n)
    {
        // The count covers the whole test and must match exactly, so a surplus request makes the
        // wait fail. The busy check matters too: the server records a request before the screen
        // has dealt with the answer.
        return waitUntil([&] { return profiles().patches().size() == n && !screen->busy(); });
    }

    // Declared before the screen so that it is destroyed after it. The screen is both a child
    // widget and held by a unique_ptr; deleting the child first removes it from its parent, so it
    // is not deleted twice.
    QWidget window;
    QString uid;
    QString chosenFile;
    std::unique_ptr<ProfileScreen> screen;
    std::unique_ptr<kv::room::RoomSessionController> session;
};

TEST_F(ProfileScreenTest, ShowsTheNameAndMyChoices)
{
    open();
    EXPECT_TRUE(screen->loaded());
    EXPECT_EQ(screen->nameLabel()->text(), "Royal Rana");
    // Plain text keeps markup in a user's name from being rendered.
    EXPECT_EQ(screen->nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_NE(screen->findChild<QPushButton*>("choose_frame"), nullptr);
    EXPECT_NE(screen->findChild<QPushButton*>("royal_entry_effect"), nullptr);
}

TEST_F(ProfileScreenTest, TheNoFrameTileSendsAnEmptySlugStoresNoneAndTellsTheRoom)
{
    kv::room::sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    session = std::make_unique<kv::room::RoomSessionController>(
        kv::room::RoomSessionController::Services{hub, scheduler, host, pendingLeave});
    // The member joins with the gold frame in its metadata, so an empty royalFrameOf() later shows
    // that the room was told of the change.
    await(session->connect("Room", hub.tokenFor("1001", uid, "Rana", R"({"isRoyal":true,"royalFrame":"gold"})"),
                           kv::room::sfu::MemoryHub::url().toString()));
    open(session.get());
    QTest::mouseClick(screen->findChild<QPushButton*>("choose_frame"), Qt::LeftButton);
    ASSERT_NE(qobject_cast<kv::cosmetics::FramePicker*>(screen->openPicker()), nullptr);
    auto* none = screen->openPicker()->findChild<PickerTile*>("tile___none__");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->selected());  // "gold" is worn
    EXPECT_GT(none->height(), 0);
    ASSERT_TRUE(tapTile("__none__"));
    ASSERT_TRUE(waitForPatches(1)) << profiles().patches().size() << " busy " << screen->busy() << " "
                                   << (screen->openPicker() != nullptr);
    EXPECT_EQ(profiles().patches().last().value("_path").toString(), "/profiles/me/frame");
    // No frame takes a different form in each place: an empty slug in the request, JSON null in
    // the server's record, and an invalid variant in the screen's profile.
    EXPECT_EQ(lastBody(), R"({"slug":""})");
    EXPECT_FALSE(screen->profile().value("activeFrame").isValid());
    EXPECT_EQ(profiles().profile(uid).value("activeFrame"), QJsonValue::Null);
    ASSERT_TRUE(waitUntil([&] { return !session->royalFrameOf(uid).has_value(); }));
    // A closed picker may already be gone or may still exist while hidden, so either state passes.
    EXPECT_TRUE(waitUntil([&] { return !screen->openPicker() || !screen->openPicker()->isVisible(); }));
    // The session was built on the hub, scheduler, host and pendingLeave of this test, so it has
    // to go while those locals still exist.
    session.reset();
}

TEST_F(ProfileScreenTest, ANewPictureIsToldToTheRoom)
{
    kv::room::sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    session = std::make_unique<kv::room::RoomSessionController>(
        kv::room::RoomSessionController::Services{hub, scheduler, host, pendingLeave});
    await(session->connect("Room", hub.tokenFor("1001", uid, "Rana", R"({"isRoyal":true})"),
                           kv::room::sfu::MemoryHub::url().toString()));
    open(session.get());
    QTemporaryDir dir;
    chosenFile = dir.filePath("me.jpg");
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(chosenFile));
    await(screen->changePicture(false));
    const QString url = screen->profile().value("avatarUrl").toString();
    // The chosen file ends in .jpg and the expected address in .jpeg, so the local path alone
    // could not pass.
    EXPECT_TRUE(url.endsWith(".jpeg")) << url.toStdString();
    EXPECT_EQ(session->avatarOf(uid), std::optional<QString>(url));
    session.reset();
}

TEST_F(ProfileScreenTest, ADismissedSheetChangesNothing)
{
    open();
    // Spawned, not awaited: the coroutine stays suspended until the picker is answered, and the
    // answer comes from this same function. The picker exists as soon as spawn() returns, so no
    // wait is needed.
    kv::core::spawn(screen->chooseCardDesign());
    ASSERT_NE(screen->openPicker(), nullptr);
    // No value means dismissed. That differs from an empty string, which is an answer and does
    // send a request.
    screen->openPicker()->answer(std::nullopt);
    // Lets the resumed coroutine run, so that a request sent by mistake would have a chance to
    // show up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(profiles().patches().isEmpty());
    EXPECT_EQ(screen->profile().value("cardDesign").toString(), "royal-empire");
}

TEST_F(ProfileScreenTest, AnEmptyCardAnswerSendsRoyalNoir)
{
    open();
    kv::core::spawn(screen->chooseCardDesign());
    ASSERT_NE(qobject_cast<kv::cosmetics::CardDesignPicker*>(screen->openPicker()), nullptr);
    EXPECT_TRUE(screen->openPicker()->findChild<PickerTile*>("tile_royal-empire")->selected());
    EXPECT_EQ(screen->openPicker()->findChildren<PickerTile*>().size(), 12);
    // The empty answer is replaced by "royal-noir" both in the request and in the screen's
    // profile.
    screen->openPicker()->answer(QString());
    ASSERT_TRUE(waitForPatches(1));
    EXPECT_EQ(lastBody(), R"({"designId":"royal-noir"})");
    EXPECT_EQ(screen->profile().value("cardDesign").toString(), "royal-noir");
}

TEST_F(ProfileScreenTest, SavingTheNoneEntrySendsNullAndSaysSaved)
{
    open();
    QTest::mouseClick(screen->findChild<QPushButton*>("royal_entry_effect"), Qt::LeftButton);
    // Unlike the card picker, this one is waited for, because it does not have to be open when the
    // click returns.
    ASSERT_TRUE(waitUntil([&] { return screen->openPicker() != nullptr; }));
    auto* picker = qobject_cast<kv::cosmetics::EntryEffectPicker*>(screen->openPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedId(), "royal_gate");
    ASSERT_TRUE(tapTile("__none__"));
    // Here a tap only moves the selection, and the save button sends it. In the frame picker the
    // tap alone sends the request.
    EXPECT_EQ(picker->selectedId(), "__none__");
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForPatches(1));
    // The none tile is sent as JSON null here, while the frame request uses an empty string.
    EXPECT_EQ(lastBody(), R"({"entryId":null})");
    EXPECT_FALSE(screen->profile().value("entryId").isValid());
    EXPECT_EQ(snackText(), "Entry effect saved");
}

TEST_F(ProfileScreenTest, ARefusedEntryShowsTheFailureAndItsReason)
{
    seed(false);
    open();
    kv::core::spawn(screen->chooseRoyalEntry());
    ASSERT_TRUE(waitUntil([&] { return screen->openPicker() != nullptr; }));
    ASSERT_TRUE(tapTile("crown_fire"));
    QTest::mouseClick(qobject_cast<kv::cosmetics::EntryEffectPicker*>(screen->openPicker())->saveButton(),
                      Qt::LeftButton);
    // A refused request is recorded as well, so the wait for one patch still holds.
    ASSERT_TRUE(waitForPatches(1));
    EXPECT_EQ(lastBody(), R"({"entryId":"crown_fire"})");
    EXPECT_EQ(snackText(), "Action failed: not_royal");
    // After a refusal the screen keeps the entry it had before.
    EXPECT_EQ(screen->profile().value("entryId").toString(), "royal_gate");
}

TEST_F(ProfileScreenTest, WithoutRoyalEntriesThePreviewFailsAndNoSheetOpens)
{
    // With the list of entries failing, no picker opens to wait for an answer, so the call below
    // can be awaited directly.
    profiles().setEntriesStatus(500);
    open();
    await(screen->chooseRoyalEntry());
    EXPECT_EQ(screen->openPicker(), nullptr);
    EXPECT_EQ(snackText(), "Couldn’t load the preview");
    EXPECT_FALSE(screen->busy());
}

TEST_F(ProfileScreenTest, TheEntrySwitchIsKeptOrRefusedWithItsReason)
{
    open();
    await(screen->toggleEntryEffect(false));
    EXPECT_EQ(lastBody(), R"({"enabled":false})");
    EXPECT_EQ(screen->profile().value("entryEffect"), QVariant(false));
    // Only the server's record changes and the test does not reload the screen, so the reason has
    // to arrive with the answer to the next request.
    profiles().setProfile(uid, {{"name", "Rana"}, {"hasEntryEffect", false}});
    await(screen->toggleEntryEffect(true));
    // The value is still the false stored by the first, accepted switch.
    EXPECT_EQ(screen->profile().value("entryEffect"), QVariant(false));
    EXPECT_EQ(snackText(), "Action failed: no_entry_effect");
}

}  // namespace
