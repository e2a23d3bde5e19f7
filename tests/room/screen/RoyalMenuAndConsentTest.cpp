/*
 * Checks how the royal menu follows a state value, and how the camera consent question is asked,
 * stored and later skipped. Each menu case builds a fresh menu, pushes one state into it and reads
 * back the button, the busy ring and both items. The consent test starts a coroutine, answers the
 * dialog it opens on the fixture's window, then reads the preferences. Its four rounds share one
 * preferences object, so their order matters: the last depends on what the third stored.
 */
#include "core/host/NativeHost.h"
#include "core/i18n/Translator.h"
#include "core/records/PendingLeave.h"
#include "core/settings/Preferences.h"
#include "room/RoomSessionController.h"
#include "room/screen/CameraControls.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoyalMenu.h"
#include "room/sfu/Track.h"
#include "room/sfu/memory/MemoryHub.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace kv::room;
using kv::core::AppLang;
using kv::core::Translator;
using kv::test::waitUntil;

// One state with its expected results. The button and the image item have separate flags because
// they can disagree: Disconnected turns off only the button, ChatBlocked only the image item.
struct RoyalCase {
    const char* name;
    RoyalMenu::State state;
    bool buttonEnabled;
    bool imageEnabled;
    bool busyRing;
};

class RoyalMenuStates : public ::testing::TestWithParam<RoyalCase> {};

TEST_P(RoyalMenuStates, TheButtonAndItsItemsFollowTheState)
{
    const RoyalCase& c = GetParam();
    RoyalMenu menu;
    menu.setState(c.state, Translator(AppLang::en));
    EXPECT_EQ(menu.isEnabled(), c.buttonEnabled);
    EXPECT_EQ(menu.busy(), c.busyRing);
    const QList<QAction*> actions = menu.itemsMenu()->actions();
    // Stops the test here on a wrong count, since the at() calls below would index past the end.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0)->data().toString(), "rocket");
    // The label carries the remaining count in parentheses, so the RocketBusy row with 2 left must
    // show "(2)".
    EXPECT_TRUE(actions.at(0)->text().contains(QStringLiteral("(%1)").arg(c.state.rocketsLeft)));
    // Holds in every row, even Disconnected and the row with zero left: the rocket item itself is
    // not what gets disabled.
    EXPECT_TRUE(actions.at(0)->isEnabled());
    EXPECT_EQ(actions.at(1)->data().toString(), "image");
    EXPECT_EQ(actions.at(1)->isEnabled(), c.imageEnabled);
}

// Either busy flag alone turns the button off and the ring on, while a lost connection turns the
// button off without the ring. The last argument makes each row's name part of the test name, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    States, RoyalMenuStates,
    ::testing::Values(RoyalCase{"Ready", {true, false, false, false, 3}, true, true, false},
                      RoyalCase{"Disconnected", {false, false, false, false, 3}, false, true, false},
                      RoyalCase{"RocketBusy", {true, true, false, false, 2}, false, true, true},
                      RoyalCase{"ImageBusy", {true, false, true, false, 2}, false, true, true},
                      RoyalCase{"ChatBlocked", {true, false, false, true, 0}, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraConsentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<kv::core::Preferences>(dir.filePath("prefs.json"));
        RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
        session = std::make_unique<RoomSessionController>(std::move(services));
        window.resize(800, 700);
        window.show();
        CameraControls::Page page{*session};
        // The controls get plain pointers to the preferences and the window, so both have to
        // outlive them. The callbacks below return fixed answers, which leaves the stored consent
        // as the thing that varies between rounds.
        page.preferences = prefs.get();
        page.stage = &window;
        page.window = [this] { return &window; };
        page.translator = [] { return Translator(AppLang::en); };
        page.accessCamera = [] { return QStringLiteral("everyone"); };
        page.role = [] { return QStringLiteral("member"); };
        page.permissions = [] { return QSet<QString>{}; };
        page.shown = [] { return true; };
        controls = std::make_unique<CameraControls>(std::move(page));
    }
    void TearDown() override
    {
        // The controls were built on the session, so they go first.
        controls.reset();
        session.reset();
    }
    // Starts the consent check; the answer lands in the returned slot.
    std::shared_ptr<std::optional<bool>> ask()
    {
        // The slot is shared because the coroutine may finish long after ask() has returned. An
        // empty optional means no answer yet, which keeps it apart from a refusal (false).
        auto answer = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing on purpose: parameters live in the coroutine frame, while
        // captures would vanish with the lambda object when ask() returns.
        auto run = [](CameraControls& c, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = co_await c.ensureCameraConsent();
        };
        pending.push_back(run(*controls, answer));
        return answer;
    }
    // Gives nullptr when no consent dialog is open, so the tests can poll for it both appearing
    // and going away.
    RoomChoiceDialog* consentDialog() const
    {
        for (RoomChoiceDialog* d : RoomChoiceDialog::openOn(window))
            if (d->look().kind == QLatin1String("cameraConsent"))
                return d;
        return nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<kv::core::Preferences> prefs;
    sfu::MemoryHub hub;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host{&scheduler};
    kv::core::PendingLeave pendingLeave;
    std::unique_ptr<RoomSessionController> session;
    QWidget window;
    std::unique_ptr<CameraControls> controls;
    std::vector<QCoro::Task<>> pending;
};

TEST_F(CameraConsentTest, ConsentIsAskedOnceAndStoredOnlyOnAgree)
{
    const QString key = QString::fromLatin1(CameraControls::kConsentKey);

    // Dismissed: no, nothing stored, and asked again next time.
    auto first = ask();
    ASSERT_TRUE(waitUntil([&] { return consentDialog() != nullptr; }));
    consentDialog()->choose(-1);
    ASSERT_TRUE(waitUntil([&] { return first->has_value(); }));
    EXPECT_FALSE(**first);
    // A refusal leaves the key absent instead of storing false, which is why the next round gets a
    // dialog again.
    EXPECT_FALSE(prefs->contains(key));

    // Cancelled: the same.
    auto second = ask();
    ASSERT_TRUE(waitUntil([&] { return consentDialog() != nullptr; }));
    consentDialog()->choose(0);
    ASSERT_TRUE(waitUntil([&] { return second->has_value(); }));
    EXPECT_FALSE(**second);
    EXPECT_FALSE(prefs->contains(key));

    // Agreed: stored.
    auto third = ask();
    ASSERT_TRUE(waitUntil([&] { return consentDialog() != nullptr; }));
    consentDialog()->choose(1);
    ASSERT_TRUE(waitUntil([&] { return third->has_value(); }));
    EXPECT_TRUE(**third);
    EXPECT_EQ(prefs->boolean(key), std::optional<bool>(true));

    // From now on the answer is yes without a dialog.
    ASSERT_TRUE(waitUntil([&] { return consentDialog() == nullptr; }));
    auto fourth = ask();
    ASSERT_TRUE(waitUntil([&] { return fourth->has_value(); }));
    EXPECT_TRUE(**fourth);
    EXPECT_EQ(consentDialog(), nullptr);
}

}  // namespace
