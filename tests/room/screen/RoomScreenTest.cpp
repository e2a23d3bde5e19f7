#include "room/screen/RoomScreen.h"

#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "RoomPageEndpoints.h"
#include "RoomSessionEndpoints.h"
#include "SignalServer.h"
#include "core/api/ApiClient.h"
#include "core/async/QtScheduler.h"
#include "core/backend/AuthClient.h"
#include "core/backend/AuthService.h"
#include "core/host/NativeHost.h"
#include "core/i18n/Translator.h"
#include "core/identity/DeviceIdentity.h"
#include "core/pictures/DiskImageCache.h"
#include "core/records/PendingLeave.h"
#include "core/records/RoomJoinInfo.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"
#include "chat/ChatBubble.h"
#include "chat/ChatRowView.h"
#include "chat/NewMessagePill.h"
#include "chat/SystemLinePill.h"
#include "chat/WelcomeCard.h"
#include "cosmetics/banners/SlidingBanner.h"
#include "cosmetics/effects/RocketOverlay.h"
#include "lobby/entry/EntryApi.h"
#include "room/RoomApi.h"
#include "room/screen/DisconnectedOverlay.h"
#include "room/screen/MicTimerStrip.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/ParticipantsPanel.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/StripButton.h"
#include "room/screen/WatchRequests.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::RoomJoinInfo;
using kv::room::RoomChoiceDialog;
using kv::room::RoomScreen;
using kv::test::await;
using kv::test::waitUntil;

// Watch requests as the test lets them come and go (the page's own seam; the camera's real
// pending list needs a live camera of mine).
class ScriptedWatchRequests final : public kv::room::WatchRequests {
public:
    // Returned by value, so a caller that walks the list is not disturbed by a set() in the
    // meantime.
    QList<Request> pendingRequestsCopy() const override { return pending; }
    // An answer is just written down, with its kind in front of the id. The request stays pending
    // until the test takes it out with set().
    void approveWatch(const QString& id) override { answers << QStringLiteral("approve:") + id; }
    void denyWatch(const QString& id) override { answers << QStringLiteral("deny:") + id; }
    bool isBroadcasting(const QString&) const override { return false; }
    // Emits changed() even when the new list equals the old one, which lets a test repeat a
    // notification without a change. As the list is taken by value, set(requests.pending) works
    // too: the copy is made before pending is assigned.
    void set(QList<Request> list)
    {
        pending = std::move(list);
        Q_EMIT changed();
    }
    QList<Request> pending;
    QStringList answers;
};

// Holds what one page needs for its whole life, with a bare window of 1280 by 800 around it. The
// window owns the page as its child, and a test may also delete the page early, so the fixture
// keeps a guarded pointer to it.
class RoomScreenTest : public kv::test::StandInFixture {
protected:
    // The order follows the dependencies: preferences come before the store, notifier and identity
    // built on them, and the auth client before the API client that takes it. The files lie in a
    // temporary folder, so tests share neither preferences nor pictures.
    void SetUp() override
    {
        StandInFixture::SetUp();
        prefs = std::make_unique<kv::core::Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = std::make_unique<kv::core::SettingsStore>(*prefs);
        settings = std::make_unique<kv::core::AppSettingsNotifier>(*store, settingsIn(kv::core::AppLang::en));
        identity = std::make_unique<kv::core::DeviceIdentity>(*prefs);
        kv::core::DiskImageCache::Options o;
        o.folder = dir.filePath(QStringLiteral("pictures"));
        pictures = std::make_unique<kv::core::DiskImageCache>(o);
        auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce,
            std::make_shared<kv::test::MemorySessionStorage>(), 5s});
        api = std::make_unique<kv::core::ApiClient>(auth.get(), nullptr, kv::core::ApiClient::Options{baseUrl()});
        kv::core::AuthService service(*auth);
        // The guest session has to exist before a test asks for join data, because the entry calls
        // go through the API client that was given this auth client.
        await(service.ensureGuestSession());
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // A layout made with a widget as its parent installs itself there, so the pointer need not
        // be kept and window->layout() is valid on the next line.
        new QVBoxLayout(window.get());
        // Without this the layout would keep a margin around the page, and the panel could not
        // stand at x = 0 as the layout test expects.
        window->layout()->setContentsMargins(0, 0, 0, 0);
    }
    void TearDown() override
    {
        // The page goes first, while the services it was given are still alive. If the test has
        // deleted it already, the guarded pointer is null and nothing is deleted twice.
        if (screen)
            delete screen.data();
        window.reset();
        // Carries out the deletes that the page and the window left in the event queue, before the
        // services under them are reset.
        flush();
        api.reset();
        auth.reset();
        identity.reset();
        pictures.reset();
        // The store and the preferences are not reset here. They go with the fixture's members,
        // later than the notifier that was built on the store.
        settings.reset();
        StandInFixture::TearDown();
    }
    static kv::core::AppSettings settingsIn(kv::core::AppLang lang)
    {
        kv::core::AppSettings s = kv::core::AppSettings::defaults();
        s.lang = lang;
        return s;
    }
    // Handling one event can post another, hence several rounds. processEvents() does not carry
    // out deferred deletes, so they are sent explicitly; without that, a widget closed with
    // deleteLater() would still turn up in findChildren().
    static void flush()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Gets a real answer from the server's entry call. Room, device id and machine id are fixed,
    // so two calls differ in the name alone.
    QJsonObject guestAnswer(const char* name)
    {
        kv::lobby::EntryRequest r;
        r.roomId = QStringLiteral("1001");
        r.name = QString::fromUtf8(name);
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        return await(kv::lobby::EntryApi(*api).joinToken(r));
    }
    // Asks the server anew on each call, so it needs the guest session from SetUp.
    RoomJoinInfo guestJoin(const char* name = "Guest Gigi")
    {
        return RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::guest, guestAnswer(name), QStringLiteral("Room One"),
                                        QString::fromUtf8(name), std::nullopt);
    }
    // Takes the login path with password and code where guestJoin() takes the guest path. The join
    // then carries the role orange, which the rejoin test needs in order to see whether it is
    // kept.
    RoomJoinInfo orangeJoin()
    {
        kv::lobby::EntryRequest r;
        r.roomId = QStringLiteral("1001");
        r.name = QStringLiteral("Orange Omar");
        r.password = QStringLiteral("orange pass");
        r.code = QStringLiteral("ORANGE7");
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        const QJsonObject answer = await(kv::lobby::EntryApi(*api).orangeLogin(r));
        return RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, answer, QStringLiteral("Room One"),
                                        QStringLiteral("Orange Omar"), std::nullopt);
    }

    // Returns once the window is exposed, which says nothing about the connection. Callers wait
    // for connected() themselves, since some open a join that is not meant to connect. The
    // reference is good until the page is deleted, by the test or in TearDown.
    RoomScreen& open(const RoomJoinInfo& join, kv::room::WatchRequests* requests = nullptr)
    {
        kv::room::RoomSessionController::Services services{
            rooms, scheduler, host, pendingLeave,
            [this] { return std::make_unique<kv::core::ApiClient>(auth.get(), nullptr,
                                                                 kv::core::ApiClient::Options{baseUrl()}); }};
        // A constant answer, so what the session makes of the lifecycle does not depend on the
        // state of the test's window.
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        RoomScreen::Context context{*settings, *api, std::move(services)};
        context.identity = identity.get();
        context.watchRequests = requests;
        context.pictureCache = pictures.get();
        context.preferences = prefs.get();
        // Closing is counted and nothing more; the page and the window stay. Tests can so tell one
        // close from two, and can still look for messages in the window afterwards.
        context.closePage = [this] { ++closes; };
        screen = new RoomScreen(std::move(context), QStringLiteral("1001"), join, window.get());
        window->layout()->addWidget(screen);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *screen;
    }
    // Tests the pointer first, so it may be polled with no page there. me() below has no such
    // check and needs a live page.
    bool connected() const
    {
        return screen && screen->session().connState() == kv::room::RoomConnState::connected;
    }
    QString me() const { return screen->session().localIdentity().value_or(QString()); }
    // Hidden dialogs are left out, because one that was answered may still be a child of the
    // window until its deferred delete runs.
    QList<RoomChoiceDialog*> dialogs(const char* kind) const
    {
        QList<RoomChoiceDialog*> out;
        for (RoomChoiceDialog* d : RoomChoiceDialog::openOn(*window))
            if (d->look().kind == QLatin1String(kind) && d->isVisible())
                out << d;
        return out;
    }
    kv::standin::RoomSessionEndpoints& server() { return kv::standin::RoomSessionEndpoints::of(standIn()); }
    // Where the user sees the widget, as a window position.
    QPoint centreOf(QWidget* w) const { return w->mapTo(window.get(), w->rect().center()); }

    // Declared first and therefore destroyed last among these members, because the preferences
    // file and the picture folder lie inside it.
    QTemporaryDir dir;
    std::unique_ptr<kv::core::Preferences> prefs;
    std::unique_ptr<kv::core::SettingsStore> store;
    std::unique_ptr<kv::core::AppSettingsNotifier> settings;
    std::unique_ptr<kv::core::DeviceIdentity> identity;
    std::unique_ptr<kv::core::DiskImageCache> pictures;
    std::unique_ptr<kv::core::backend::AuthClient> auth;
    std::unique_ptr<kv::core::ApiClient> api;
    kv::room::sfu::NetRoomFactory rooms;
    kv::core::QtScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    std::unique_ptr<QWidget> window;
    // Outlives the page, as the app's would.
    ScriptedWatchRequests requests;
    // Turns null by itself when the page is deleted, whether directly or along with the window.
    QPointer<RoomScreen> screen;
    int closes = 0;
};

// ---------------------------------------------------------------- connecting

struct JoinCase {
    const char* what;
    bool keepUrl;
    std::optional<QString> token;  // none: the answer's own
    bool connects;
};
class RoomScreenJoin : public RoomScreenTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(RoomScreenJoin, ConnectsOnlyWithAUrlAndANonEmptyToken)
{
    const JoinCase& c = GetParam();
    // A case is made by changing the map form of a real answer, so everything but the changed
    // entry is what the server gave.
    QVariantMap extra = guestJoin().map();
    if (!c.keepUrl)
        extra.remove(QStringLiteral("url"));
    // A missing value and an empty one differ here: std::nullopt leaves the server's token in
    // place, while QString() overwrites it with an empty one.
    if (c.token)
        extra.insert(QStringLiteral("token"), *c.token);
    RoomScreen& page = open(RoomJoinInfo::fromExtra(extra));
    if (c.connects) {
        // The connection can be up before the first tile is there, so both are part of the
        // condition.
        ASSERT_TRUE(waitUntil([&] { return connected() && page.participantsModel()->rowCount() > 0; }));
        // Me and the room's regulars that are not hidden, by the weight of their roles.
        QStringList ids;
        for (const auto& tile : page.participantsModel()->tiles())
            ids << tile.identity;
        // The comparison covers order as well as content: the residents come first and my own tile
        // last, and a tile for a hidden member would make the lists differ.
        EXPECT_EQ(ids, (QStringList{QStringLiteral("resident-support"), QStringLiteral("resident-royal"),
                                    QStringLiteral("resident-banned"), me()}));
        EXPECT_TRUE(page.micButton()->isEnabled());
    } else {
        // A connection that must not come cannot be waited for, so a fixed pause gives a wrong
        // attempt time to show. Then both ends are asked: the session is still idle, and the
        // server has no participant in the room.
        QTest::qWait(300);
        EXPECT_EQ(page.session().connState(), kv::room::RoomConnState::idle);
        EXPECT_TRUE(standIn().signalServer().participants(QStringLiteral("1001")).isEmpty());
        // Never connected: no trouble shown, the panel waits.
        EXPECT_FALSE(page.disconnectedOverlay()->isVisible());
        EXPECT_EQ(page.participantsModel()->rowCount(), 0);
        EXPECT_FALSE(page.micButton()->isEnabled());
    }
}
INSTANTIATE_TEST_SUITE_P(Table, RoomScreenJoin,
                         ::testing::Values(JoinCase{"url and token", true, std::nullopt, true},
                                           JoinCase{"no url", false, std::nullopt, false},
                                           JoinCase{"empty token", true, QString(), false}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "url and token" becomes "url_and_token".
                             QString n = QString::fromLatin1(info.param.what);
                             return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

// ---------------------------------------------------------------- removals and dialogs

TEST_F(RoomScreenTest, AnExitTogetherWithAWarningShowsOnlyTheExit)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    const QString id = me();
    {
        // Both arrive before the page hears of either: one notification carries both.
        const QSignalBlocker hold(&page.session());
        // The blocker holds back the session's signals and not its work. Incoming messages still
        // change its state, which is why the wait below reads the state.
        server().sendModeration(QStringLiteral("1001"), QJsonObject{{"action", "warn"}, {"targetUid", id},
                                                                     {"byName", "Mod Mazen"}, {"text", "calm down"}});
        server().sendModeration(QStringLiteral("1001"),
                                QJsonObject{{"action", "kick"}, {"targetUid", id}, {"byName", "Mod Mazen"}});
        // Both have to be in before the block ends. Otherwise the later one would bring a
        // notification of its own, and the page would hear of them one by one.
        ASSERT_TRUE(waitUntil([&] { return page.session().warningText() && page.session().exitBy(); }));
    }
    // Signals emitted during the block are lost and not delivered afterwards, so the test emits
    // the notification itself.
    Q_EMIT page.session().changed(kv::room::RoomSessionController::Change::moderation);
    ASSERT_TRUE(waitUntil([&] { return closes == 1; }));
    flush();
    const kv::core::Translator t(kv::core::AppLang::en);
    const auto messages = window->findChildren<kv::core::MessageDialog*>();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first()->message(),
              t.tr("you_were_kicked") + QStringLiteral(" — ") + t.tr("by") + QStringLiteral(": Mod Mazen"));
    EXPECT_TRUE(dialogs("warning").isEmpty());
}

TEST_F(RoomScreenTest, AWarningAloneShowsItsDialogOnce)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    server().sendModeration(QStringLiteral("1001"), QJsonObject{{"action", "warn"}, {"targetUid", me()},
                                                                 {"byName", "Mod Mazen"}, {"text", "<b>calm</b>"}});
    ASSERT_TRUE(waitUntil([&] { return !dialogs("warning").isEmpty(); }));
    // Gives a second dialog the chance to appear before the dialogs are counted.
    flush();
    EXPECT_EQ(dialogs("warning").size(), 1);
    // Outside text stays plain.
    EXPECT_EQ(dialogs("warning").first()->bodyText(), QStringLiteral("Mod Mazen: <b>calm</b>"));
    // The session no longer holds the text once the dialog is up, so a later moderation
    // notification finds no warning to show again.
    EXPECT_FALSE(page.session().warningText());
}

TEST_F(RoomScreenTest, OneDialogPerPendingWatchRequestAndAgainAfterItCameBack)
{
    open(guestJoin(), &requests);
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // Three notifications name u-a three times and u-b once, and two dialogs come of it: one for
    // an id, not one for a notification.
    requests.set({{QStringLiteral("u-a"), QStringLiteral("Amal")}});
    requests.set({{QStringLiteral("u-a"), QStringLiteral("Amal")}});
    requests.set({{QStringLiteral("u-a"), QStringLiteral("Amal")}, {QStringLiteral("u-b"), QStringLiteral("Badr")}});
    flush();
    ASSERT_EQ(dialogs("watchRequest").size(), 2);

    // Dismissed: nothing is answered and no second dialog comes while it stays pending.
    dialogs("watchRequest").first()->choose(-1);
    requests.set(requests.pending);
    flush();
    // The one left is u-b's, which was not answered. u-a is still pending but its dialog was
    // dismissed, and repeating the same list does not bring it back.
    EXPECT_EQ(dialogs("watchRequest").size(), 1);
    EXPECT_TRUE(requests.answers.isEmpty());

    // Gone and back: a new dialog.
    requests.set({{QStringLiteral("u-b"), QStringLiteral("Badr")}});
    // The list without u-a just before this is what makes the difference. While u-a stayed in the
    // list, its dismissed dialog did not return.
    requests.set({{QStringLiteral("u-b"), QStringLiteral("Badr")}, {QStringLiteral("u-a"), QStringLiteral("Amal")}});
    flush();
    ASSERT_EQ(dialogs("watchRequest").size(), 2);
    // u-b's dialog has been open since the start, so the new one for u-a is the last. Choice 1
    // approves, and the list of answers holds that single entry because the earlier dismissal
    // wrote none.
    dialogs("watchRequest").last()->choose(1);
    EXPECT_EQ(requests.answers, QStringList{QStringLiteral("approve:u-a")});
}

TEST_F(RoomScreenTest, TwoQuickLeavesOpenOneConfirmation)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    page.setFocus();
    // The keys are sent to the page itself, so the second Escape does not go to the dialog that
    // the first one opened. With the direct call after them, three requests come before any
    // answer.
    QTest::keyClick(&page, Qt::Key_Escape);
    QTest::keyClick(&page, Qt::Key_Escape);
    page.confirmLeave();
    flush();
    ASSERT_EQ(dialogs("leaveConfirm").size(), 1);
    // Choice 0 stays in the room and choice 1 leaves it. The round in between shows that the guard
    // against a second dialog ends with the answer: the question can be asked again, and is again
    // asked once.
    dialogs("leaveConfirm").first()->choose(0);
    flush();
    EXPECT_EQ(closes, 0);
    page.confirmLeave();
    flush();
    ASSERT_EQ(dialogs("leaveConfirm").size(), 1);
    dialogs("leaveConfirm").first()->choose(1);
    EXPECT_TRUE(waitUntil([&] { return closes == 1; }));
}

// ---------------------------------------------------------------- rejoin

TEST_F(RoomScreenTest, ARejoinWithoutRoleKeepsTheRoleColourAndPermissions)
{
    RoomScreen& page = open(orangeJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // A precondition: without a role from the login there would be nothing for the rejoin to keep.
    ASSERT_EQ(page.role(), QStringLiteral("orange"));
    // From here on the rejoin answer brings no role, so the role, colour and permissions checked
    // below have to come from the first join.
    server().setRejoinWithoutRole(true);
    await(page.rejoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    EXPECT_EQ(page.role(), QStringLiteral("orange"));
    EXPECT_EQ(page.colorKey(), std::optional<QString>(QStringLiteral("orange")));
    EXPECT_TRUE(page.permissions().contains(QStringLiteral("mic.kick")));
    // isVisibleTo() asks whether the button would show along with the page, so the answer does not
    // depend on the state of the window above it.
    EXPECT_TRUE(page.clearChatButton()->isVisibleTo(&page));
}

TEST_F(RoomScreenTest, ARejoinAfterALostConnectionShowsTheSpeakersAgain)
{
    const kv::core::Translator t(kv::core::AppLang::en);
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // The seat is asked for through the API and not with the page's mic button, so the strip has
    // to fill from what the room reports back.
    await(kv::room::RoomApi(*api).requestMic(QStringLiteral("1001")));
    ASSERT_TRUE(waitUntil([&] { return page.micTimerStrip()->content().has_value(); }));
    EXPECT_EQ(page.micTimerStrip()->content()->label, QStringLiteral("Guest Gigi"));

    // The SFU ends my session: the strip empties, the red layer offers the rejoin.
    standIn().signalServer().removeParticipant(QStringLiteral("1001"), me(), QStringLiteral("room_deleted"));
    ASSERT_TRUE(waitUntil([&] { return page.disconnectedOverlay()->isVisible(); }));
    // Checked while disconnected, so that content seen after the rejoin is known to be new and not
    // left over from the first session.
    EXPECT_FALSE(page.micTimerStrip()->content().has_value());
    QTest::mouseClick(page.disconnectedOverlay()->rejoinButton(), Qt::LeftButton);
    // The layer is part of the condition because the session can be connected a moment before the
    // page has taken the layer away.
    ASSERT_TRUE(waitUntil([&] { return connected() && !page.disconnectedOverlay()->isVisible(); }, 20s));
    ASSERT_TRUE(waitUntil([&] { return page.micTimerStrip()->content().has_value(); }));
    EXPECT_EQ(page.micTimerStrip()->content()->label, QStringLiteral("Guest Gigi"));
    EXPECT_EQ(page.micButton()->property("micIcon").toString(), QStringLiteral("seat"));
}

// ---------------------------------------------------------------- controls

struct ControlCase {
    const char* what;
    const char* blockFeature;  // nullptr: not blocked
    bool connect;
    // Whether each control is expected to be enabled, in the order in which the table gives the
    // values.
    bool mic, reactions, quick, emoji, send, composer;
};
class RoomScreenControls : public RoomScreenTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(RoomScreenControls, EnabledOnlyWhereTheStateAllows)
{
    const ControlCase& c = GetParam();
    QVariantMap extra = guestJoin().map();
    // With no token in the join data the page does not connect, and all six controls in the table
    // have to be off.
    if (!c.connect)
        extra.remove(QStringLiteral("token"));
    RoomScreen& page = open(RoomJoinInfo::fromExtra(extra));
    if (c.connect) {
        ASSERT_TRUE(waitUntil([&] { return connected(); }));
    }
    if (c.blockFeature) {
        server().sendModeration(QStringLiteral("1001"), QJsonObject{{"action", "block"}, {"targetUid", me()},
                                                                     {"feature", c.blockFeature}, {"byName", "Sara"}});
        // Waits for the flag that belongs to the case. Anything other than "chat" is taken as the
        // mic, so a new feature in the table would need a branch here.
        ASSERT_TRUE(waitUntil([&] {
            return QLatin1String(c.blockFeature) == QLatin1String("chat") ? page.session().chatBlocked()
                                                                          : page.session().micBlocked();
        }));
    }
    // The flag is set in the session first; this lets the widgets follow before they are read.
    flush();
    EXPECT_EQ(page.micButton()->isEnabled(), c.mic);
    EXPECT_EQ(page.reactionsButton()->isEnabled(), c.reactions);
    EXPECT_EQ(page.quickButton()->isEnabled(), c.quick);
    EXPECT_EQ(page.emojiButton()->isEnabled(), c.emoji);
    EXPECT_EQ(page.sendButton()->isEnabled(), c.send);
    EXPECT_EQ(page.composer()->isEnabled(), c.composer);
    // The room's speaker button works in every state.
    EXPECT_TRUE(page.speakerButton()->isEnabled());
    const kv::core::Translator t(kv::core::AppLang::en);
    if (c.blockFeature && QLatin1String(c.blockFeature) == QLatin1String("chat")) {
        // The hint also names who set the block: byName "Sara" gives the translated text followed
        // by " · Sara".
        EXPECT_EQ(page.composerHint(), t.tr("you_are_chat_blocked") + QStringLiteral(" · Sara"));
    }
    if (c.blockFeature && QLatin1String(c.blockFeature) == QLatin1String("mic")) {
        EXPECT_TRUE(page.micButton()->slashed());
    }
}
// The two blocks are separate: a chat block turns off the send button and the composer, and a mic
// block turns off the mic button. Everything else stays as in the connected case.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomScreenControls,
    ::testing::Values(ControlCase{"not_connected", nullptr, false, false, false, false, false, false, false},
                      ControlCase{"connected", nullptr, true, true, true, true, true, true, true},
                      ControlCase{"chat_blocked", "chat", true, true, true, true, true, false, false},
                      ControlCase{"mic_blocked", "mic", true, false, true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RoomScreenTest, TheDisconnectedLayerSwallowsClicksAndKeys)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    standIn().signalServer().removeParticipant(QStringLiteral("1001"), me(), QStringLiteral("room_deleted"));
    ASSERT_TRUE(waitUntil([&] { return page.disconnectedOverlay()->isVisible(); }));
    flush();

    // A click where the speaker button is lands on the layer and changes nothing.
    const bool muted = page.session().muteAllRemote();
    const QPoint at = centreOf(page.speakerButton());
    QWidget* hit = window->childAt(at);
    ASSERT_NE(hit, nullptr);
    // childAt() gives the deepest visible child at the point, which may be a part of the layer and
    // not the layer itself, hence the check for an ancestor.
    EXPECT_TRUE(hit == page.disconnectedOverlay() || page.disconnectedOverlay()->isAncestorOf(hit));
    // The click goes to the native window, and Qt finds the receiver by position as it does for a
    // real click. Sent to the speaker button directly, it would reach the button whatever lies on
    // top.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    flush();
    EXPECT_EQ(page.session().muteAllRemote(), muted);

    // Keys typed at the page beneath reach nothing.
    page.composer()->setEnabled(true);
    // The composer was just switched on by hand. A disabled field would ignore the keys anyway,
    // and an empty text would then say nothing about the layer.
    QTest::keyClicks(page.composer(), QStringLiteral("hello"));
    // On a connected page this key opens the leave confirmation, so its absence below shows that
    // the key was stopped.
    QTest::keyClick(&page, Qt::Key_Escape);
    flush();
    EXPECT_TRUE(page.composer()->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs("leaveConfirm").isEmpty());
    // The layer's own buttons still answer.
    EXPECT_TRUE(page.disconnectedOverlay()->leaveButton()->isEnabled());
}

// ---------------------------------------------------------------- chat keys and replies

TEST_F(RoomScreenTest, F1SendsTheFirstQuickPhraseAndARepliedLineTravelsWithTheAnswer)
{
    // Written before open(), so the page finds the phrases from the start. Beside one usable
    // phrase the list holds a number and a blank text, which must not keep F1 from sending "hi
    // all".
    prefs->setString(QStringLiteral("quick_phrases_v1"), QStringLiteral(R"(["hi all", 5, "  "])"));
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    page.composer()->setFocus();
    QTest::keyClick(page.composer(), Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return page.chatList()->lines().contains(QStringLiteral("Guest Gigi: hi all")); }));
    // An empty phrase does nothing; the composer kept what it had (nothing).
    QTest::keyClick(page.composer(), Qt::Key_F3);
    EXPECT_TRUE(page.composer()->toPlainText().isEmpty());

    // The line's reply action shows the preview with the line's text; sending takes it along.
    const int row = int(page.chatList()->lines().indexOf(QStringLiteral("Guest Gigi: hi all")));
    page.chatList()->requestReply(row);
    flush();
    // Looked up by object name, so renaming that widget makes the assert below fail.
    QWidget* preview = page.findChild<QWidget*>(QStringLiteral("replyPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    QStringList texts;
    // All labels in the preview are read together, so the test does not depend on which of them
    // carries the quoted text.
    for (QLabel* l : preview->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("hi all"))) << texts.join('|').toStdString();
    QTest::keyClicks(page.composer(), QStringLiteral("answer"));
    // Past the session's short gap between two public lines.
    QTest::qWait(600);
    QTest::keyClick(page.composer(), Qt::Key_Return);
    flush();
    EXPECT_FALSE(preview->isVisible());
    bool answered = false;
    // A message counts when both its text and the quoted text match. If the answer went out
    // without the quoted line, this wait would run out.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& m : page.session().publicMessages())
            answered = answered || (m.text == QStringLiteral("answer") && m.replyToText == std::optional<QString>(QStringLiteral("hi all")));
        return answered;
    }));
}

// ---------------------------------------------------------------- the chat column

kv::core::ChatMessage chatLine(const QString& sender, const QString& text)
{
    // The name is built from the id, so "peer" shows up in the list as "Name peer: " and then the
    // text. The time stamp is the same for all these lines, so tests tell them apart by sender and
    // text.
    kv::core::ChatMessage m;
    m.senderId = sender;
    m.senderName = QStringLiteral("Name ") + sender;
    m.text = text;
    m.ts = 1'700'000'000'000;
    return m;
}

TEST_F(RoomScreenTest, TheRoomsWelcomeIsACardInItsColoursAndMyJoinAPill)
{
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    flush();
    kv::chat::ChatRowView* view = page.chatList()->view();
    // Two rows are needed before they can be read by index: the welcome at 0 and my own join line
    // at 1.
    ASSERT_TRUE(waitUntil([&] { return view->rowCount() >= 2; }));
    // The cast gives null for a row of another kind, so the assert after it is the check of the
    // row's type.
    const auto* card = dynamic_cast<const kv::chat::WelcomeCard*>(view->row(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->shownText(), QStringLiteral("أهلاً Guest Gigi في سهرة الفن"));
    EXPECT_EQ(card->background(), QColor(0x30, 0x19, 0x34));
    EXPECT_EQ(card->foreground(), QColor(0xFF, 0xD7, 0x00));
    const auto* join = dynamic_cast<const kv::chat::SystemLinePill*>(view->row(1));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->text(), QStringLiteral("Guest Gigi ") + kv::core::Translator(kv::core::AppLang::en).tr("sys_joined"));
    EXPECT_FALSE(page.chatList()->emptyLabel()->isVisible());
}

TEST_F(RoomScreenTest, LinesWhileScrolledUpAreCountedAndThePillTakesMeBack)
{
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    kv::room::RoomChatList* chat = page.chatList();
    QScrollBar* bar = chat->view()->verticalScrollBar();
    // Forty lines make the list taller than its view, which the wait below confirms with maximum()
    // > 0. Without a scroll range, value and maximum would both be 0 and being at the end would
    // prove nothing.
    for (int i = 0; i < 40; ++i)
        page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("line %1").arg(i)));
    flush();
    // I was at the end: the list followed and counted nothing.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
    EXPECT_EQ(page.newMessageCount(), 0);
    EXPECT_FALSE(chat->pill()->isVisible());

    // Reading older lines: three arrive.
    bar->setValue(0);
    for (int i = 0; i < 3; ++i)
        page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("new %1").arg(i)));
    flush();
    // The position has to hold: new lines do not pull down someone who is reading older ones.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(page.newMessageCount(), 3);
    EXPECT_TRUE(chat->pill()->isVisible());
    const kv::core::Translator t(kv::core::AppLang::en);
    EXPECT_EQ(chat->pill()->text(), QStringLiteral("3 ") + t.tr("new_messages"));

    // Back within 8 px of the end: the pill goes.
    bar->setValue(bar->maximum() - 6);
    // The bar now stands 6 px short of the end, which is inside the limit of 8. That counts as the
    // end, so the three new lines no longer count as unread.
    flush();
    EXPECT_EQ(page.newMessageCount(), 0);
    EXPECT_FALSE(chat->pill()->isVisible());

    // Near the end a new line is followed, not counted.
    page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("followed")));
    flush();
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); }));
    EXPECT_EQ(page.newMessageCount(), 0);

    // A tap on the pill: the counter goes at once, the list glides to the end.
    bar->setValue(0);
    page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("one more")));
    flush();
    ASSERT_EQ(page.newMessageCount(), 1);
    QTest::mouseClick(chat->pill(), Qt::LeftButton, {}, chat->pill()->rect().center());
    // There is no flush between the click and these two checks, so the counter and the pill have
    // to change within the click itself. The scrolling is waited for separately because it takes
    // time.
    EXPECT_EQ(page.newMessageCount(), 0);
    EXPECT_FALSE(chat->pill()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); }));
}

TEST_F(RoomScreenTest, AtTheCapOfTwoHundredNewLinesAreStillCounted)
{
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    for (int i = 0; i < 230; ++i)
        page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("line %1").arg(i)));
    flush();
    // 230 lines go in and 200 stay, as the oldest fall out. From here the size no longer grows, so
    // new lines cannot be counted by comparing sizes.
    ASSERT_EQ(page.session().publicMessages().size(), 200);
    QScrollBar* bar = page.chatList()->view()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); }));
    bar->setValue(bar->maximum() / 2);
    // A negative result means that no row lies at that point near the top edge, and it must not be
    // passed on to row().
    ASSERT_GE(page.chatList()->view()->rowAt(QPoint(30, 4)), 0);
    const QString top = page.chatList()->view()->row(page.chatList()->view()->rowAt(QPoint(30, 4)))->shownText();
    page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("x")));
    page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("y")));
    flush();
    EXPECT_EQ(page.session().publicMessages().size(), 200);
    // Two lines came in while the size stayed at 200, and the counter still has both.
    EXPECT_EQ(page.newMessageCount(), 2);
    EXPECT_EQ(page.chatList()->lines().last(), QStringLiteral("Name peer: y"));
    // The line I was reading is still at the top.
    EXPECT_EQ(page.chatList()->view()->row(page.chatList()->view()->rowAt(QPoint(30, 4)))->shownText(), top);
}

TEST_F(RoomScreenTest, TappingANameOfMineDoesNothingAndOfSomeoneGoneSaysSo)
{
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    page.session().appendPublicLine(chatLine(me(), QStringLiteral("mine")));
    page.session().appendPublicLine(chatLine(QStringLiteral("ghost-1"), QStringLiteral("boo")));
    flush();
    kv::chat::ChatRowView* view = page.chatList()->view();
    // An ASSERT in here leaves the lambda and not the test, which goes on after the call.
    auto tapName = [&](int row) {
        const auto* b = dynamic_cast<const kv::chat::ChatBubble*>(view->row(row));
        ASSERT_NE(b, nullptr);
        // nameRect() is relative to the row, so the row's position in the viewport is added to get
        // the point to click.
        const QPoint at = view->rowRect(row).topLeft() + b->nameRect().center().toPoint();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        flush();
    };
    const int mine = int(page.chatList()->lines().indexOf(QStringLiteral("Name ") + me() + QStringLiteral(": mine")));
    ASSERT_GE(mine, 0);
    tapName(mine);
    EXPECT_TRUE(window->findChildren<kv::core::MessageDialog*>().isEmpty());
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("userActionSheet")), nullptr);

    // The sender ghost-1 exists just as an id on the appended line and is not in the room, so the
    // tap ends in a message instead of the action sheet.
    tapName(int(page.chatList()->lines().indexOf(QStringLiteral("Name ghost-1: boo"))));
    const auto messages = window->findChildren<kv::core::MessageDialog*>();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first()->message(), kv::core::Translator(kv::core::AppLang::en).tr("user_left_room"));
}

TEST_F(RoomScreenTest, ASwipedLineBecomesTheReplyAndALongPressCopiesTheText)
{
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    page.session().appendPublicLine(chatLine(QStringLiteral("peer"), QStringLiteral("copy me")));
    flush();
    kv::chat::ChatRowView* view = page.chatList()->view();
    const int row = view->rowCount() - 1;
    const auto* b = dynamic_cast<const kv::chat::ChatBubble*>(view->row(row));
    ASSERT_NE(b, nullptr);
    QPoint at = view->rowRect(row).topLeft() + b->textRect().center().toPoint();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    // The button is still down here, so the copy has to come from holding it and not from the
    // release.
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text() == QStringLiteral("copy me"); }));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(kv::core::Snackbar::shownOver(*window), nullptr);
    EXPECT_EQ(kv::core::Snackbar::shownOver(*window)->text(), QStringLiteral("نُسخ النصّ"));
    EXPECT_EQ(kv::core::Snackbar::shownOver(*window)->durationMs(), 900);

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    // Ten steps of 10 px make a drag of 100 px to the right, starting on the text of the bubble.
    for (int i = 0; i < 10; ++i) {
        at += QPoint(10, 0);
        // A move has no button of its own, so the first button argument is NoButton and the held
        // left button goes into the second. Without it this would be a plain hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    flush();
    ASSERT_TRUE(page.replyTarget().has_value());
    EXPECT_EQ(page.replyTarget()->text, QStringLiteral("copy me"));
    EXPECT_TRUE(page.composer()->hasFocus());
}

TEST_F(RoomScreenTest, APictureOpensTheViewerAndAnExpiredOneOpensNothing)
{
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    kv::core::ChatMessage live = chatLine(QStringLiteral("peer"), QString());
    live.image = std::make_shared<kv::core::ReceivedChatImage>(png, 300, 200);
    kv::core::ChatMessage gone = chatLine(QStringLiteral("peer"), QStringLiteral("gone"));
    gone.image = std::make_shared<kv::core::ReceivedChatImage>(png, 300, 200);
    // Releasing the image before the line is appended makes this the expired one. The bubble still
    // has a picture area, which tapPicture() asserts, so there is something to tap.
    gone.image->release();
    page.session().appendPublicLine(live);
    page.session().appendPublicLine(gone);
    flush();
    kv::chat::ChatRowView* view = page.chatList()->view();
    auto tapPicture = [&](int row) {
        const auto* b = dynamic_cast<const kv::chat::ChatBubble*>(view->row(row));
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->thumbRect().isNull());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->rowRect(row).topLeft() + b->thumbRect().center().toPoint());
        flush();
    };
    // The expired picture was appended last, so it is at n - 1 and the live one at n - 2. The
    // expired one is tapped first, while no viewer is open, so finding none means that this tap
    // opened nothing.
    const int n = view->rowCount();
    tapPicture(n - 1);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("imageViewer")), nullptr);
    tapPicture(n - 2);
    auto* viewer = window->findChild<QWidget*>(QStringLiteral("imageViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->geometry(), window->rect());
}

// ---------------------------------------------------------------- layout

class RoomScreenLayout : public RoomScreenTest, public ::testing::WithParamInterface<kv::core::AppLang> {};

TEST_P(RoomScreenLayout, ThePanelStandsAtTheLeftInEveryLanguage)
{
    const kv::core::AppLang lang = GetParam();
    // The notifier from SetUp is replaced before open(), because that is where the page is given
    // *settings.
    settings = std::make_unique<kv::core::AppSettingsNotifier>(*store, settingsIn(lang));
    window->setLayoutDirection(lang == kv::core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    RoomScreen& page = open(guestJoin("Guest Gigi"));
    ASSERT_TRUE(waitUntil([&] { return connected() && page.participantsModel()->rowCount() >= 3; }));
    // The room's background picture, from the stand-in, behind the panel.
    ASSERT_TRUE(waitUntil([&] { return !page.participantsPanel()->backgroundPicture().isNull(); }));
    flush();
    // Leaves time for the last layout and painting before positions are read and the window is
    // grabbed.
    QTest::qWait(200);

    QWidget* panel = page.participantsPanel();
    // The panel stands at x = 0 in Arabic as well, although the window's direction would move it
    // to the right. Its own content still follows the language, as the direction check below
    // shows.
    EXPECT_EQ(panel->mapTo(window.get(), QPoint(0, 0)).x(), 0);
    EXPECT_EQ(panel->width(), 360);
    EXPECT_EQ(panel->layoutDirection(), lang == kv::core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    // The room's bar colours.
    EXPECT_EQ(page.barColor(QStringLiteral("top"), QStringLiteral("bg")), std::optional<QColor>(QColor(0x4A, 0x14, 0x8C)));
    // The welcome line greets me by name.
    bool welcomed = false;
    for (const auto& m : page.session().publicMessages())
        welcomed = welcomed || m.text.contains(QStringLiteral("Guest Gigi"));
    EXPECT_TRUE(welcomed);

    const QString name = lang == kv::core::AppLang::ar ? QStringLiteral("room_page_ar.png") : QStringLiteral("room_page_en.png");
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // Saves one picture for each language next to the test program. The check is that the file
    // could be written; the picture is not compared with anything.
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}
INSTANTIATE_TEST_SUITE_P(Languages, RoomScreenLayout, ::testing::Values(kv::core::AppLang::ar, kv::core::AppLang::en),
                         [](const auto& info) {
                             return std::string(info.param == kv::core::AppLang::ar ? "Arabic" : "English");
                         });


// ---------------------------------------------------------------- rockets

struct RocketFireCase {
    const char* name;
    const char* reply;  // none: a body that is not JSON
    const char* key;    // none: the error's own text
    // Replaces {m} in the translated text.
    const char* minutes;
};
class RoomScreenRocketFire : public RoomScreenTest, public ::testing::WithParamInterface<RocketFireCase> {
protected:
    // Taps the rocket item and confirms; the fire is then under way.
    QCoro::Task<> fireAndConfirm(RoomScreen& page)
    {
        // The coroutine starts running at the call and stops at the confirmation, so the dialog
        // can be waited for here. The task is returned without being awaited, which lets a test
        // look at the page while the request is still open.
        QCoro::Task<> fire = page.fireRocket();
        EXPECT_TRUE(waitUntil([&] { return !dialogs("rocketConfirm").isEmpty(); }));
        // EXPECT_TRUE does not stop the function when it fails, so the list is checked again
        // before first() is called on it.
        if (!dialogs("rocketConfirm").isEmpty())
            dialogs("rocketConfirm").first()->choose(1);
        return fire;
    }
    QStringList messages() const
    {
        QStringList out;
        for (auto* d : window->findChildren<kv::core::MessageDialog*>())
            out << d->message();
        return out;
    }
};

TEST_P(RoomScreenRocketFire, TheReplyBecomesTheMessage)
{
    const RocketFireCase c = GetParam();
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    auto& rockets = kv::standin::RoomPageEndpoints::of(standIn());
    if (c.reply)
        rockets.forceRocketReply(QJsonDocument::fromJson(c.reply).object());
    else
        rockets.setRocketBodyNotJson(true);
    QCoro::Task<> fire = fireAndConfirm(page);
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    // The page has to be ready for another rocket as soon as the message shows, not just after the
    // message is closed.
    EXPECT_FALSE(page.rocketBusy());
    const kv::core::Translator t(kv::core::AppLang::en);
    if (c.key) {
        EXPECT_EQ(messages(), QStringList{t.tr(QString::fromLatin1(c.key)).replace("{m}", QString::fromLatin1(c.minutes))});
    } else {
        // For a body that is not JSON the exact wording is left open. It must be a single text,
        // not empty and none of the four rocket messages.
        ASSERT_EQ(messages().size(), 1);
        for (const char* key : {"rocket_failed", "rocket_none", "rocket_cooldown", "rocket_royal_expired"})
            EXPECT_NE(messages().first(), t.tr(QString::fromLatin1(key)));
        EXPECT_FALSE(messages().first().isEmpty());
    }
}
// Minutes are rounded up: 61000 ms is just over one minute and is shown as 2. A cooldown reply
// without a time is shown as 0, and an unknown reason falls back to rocket_failed.
INSTANTIATE_TEST_SUITE_P(
    Replies, RoomScreenRocketFire,
    ::testing::Values(RocketFireCase{"cooldown", R"({"ok":false,"reason":"cooldown","cooldownMs":61000})",
                                     "rocket_cooldown", "2"},
                      RocketFireCase{"cooldownWithoutTime", R"({"ok":false,"reason":"cooldown"})", "rocket_cooldown", "0"},
                      RocketFireCase{"none", R"({"ok":false,"reason":"no_rockets"})", "rocket_none", ""},
                      RocketFireCase{"expired", R"({"ok":false,"reason":"royal_expired"})", "rocket_royal_expired", ""},
                      RocketFireCase{"other", R"({"ok":false,"reason":"odd"})", "rocket_failed", ""},
                      RocketFireCase{"notJson", nullptr, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomScreenRocketFire, ASuccessTakesTheCountAndShowsNothing)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    kv::standin::RoomPageEndpoints::of(standIn()).forceRocketReply(QJsonObject{{"ok", true}, {"rockets", 4}});
    QCoro::Task<> fire = fireAndConfirm(page);
    // The busy flag is part of the condition so that the check for messages comes after the whole
    // call has ended, not just after the count has changed to 4.
    ASSERT_TRUE(waitUntil([&] { return page.rocketsLeft() == 4 && !page.rocketBusy(); }));
    flush();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RoomScreenRocketFire, ASecondTapWhileTheFirstIsUnderWaySendsNothing)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    auto& rockets = kv::standin::RoomPageEndpoints::of(standIn());
    rockets.setRocketHold(true);
    rockets.forceRocketReply(QJsonObject{{"ok", false}, {"reason", "no_rockets"}});
    QCoro::Task<> fire = fireAndConfirm(page);
    ASSERT_TRUE(waitUntil([&] { return rockets.heldRocketCalls() == 1; }));
    EXPECT_TRUE(page.rocketBusy());
    QCoro::Task<> again = page.fireRocket();
    flush();
    EXPECT_TRUE(dialogs("rocketConfirm").isEmpty());  // not even asked
    rockets.setRocketHold(false);
    // The one message belongs to the first call, which now gets its no_rockets answer.
    ASSERT_TRUE(waitUntil([&] { return messages().size() == 1; }));
    EXPECT_EQ(rockets.heldRocketCalls(), 0);
}

TEST_F(RoomScreenRocketFire, AScreenClosedMeanwhileShowsNothing)
{
    RoomScreen& page = open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    auto& rockets = kv::standin::RoomPageEndpoints::of(standIn());
    rockets.setRocketHold(true);
    rockets.forceRocketReply(QJsonObject{{"ok", false}, {"reason", "no_rockets"}});
    QCoro::Task<> fire = fireAndConfirm(page);
    ASSERT_TRUE(waitUntil([&] { return rockets.heldRocketCalls() == 1; }));
    // The page goes while its coroutine waits for the held answer, and the reply is let go after
    // that, so it comes back to a page that is no longer there. From here on `page` must not be
    // used; the checks go through the window, which lives on.
    delete screen.data();
    rockets.setRocketHold(false);
    // No message is expected, so there is nothing to wait for, and a fixed pause gives the late
    // reply time to arrive.
    QTest::qWait(300);
    flush();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RoomScreenTest, ARocketInTheRoomPlaysOverTheWindowAndGoes)
{
    open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    server().sendSystem(QStringLiteral("1001"), QJsonObject{{"rocket", true}, {"byName", "Royal Rana"}});
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<kv::cosmetics::RocketOverlay*>().isEmpty(); }));
    auto* overlay = window->findChildren<kv::cosmetics::RocketOverlay*>().first();
    EXPECT_EQ(overlay->geometry(), window->rect());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The flush is inside the wait because a widget removed with deleteLater() stays among the
    // window's children until its deferred delete has run.
    ASSERT_TRUE(waitUntil([&] {
        flush();
        return window->findChildren<kv::cosmetics::RocketOverlay*>().isEmpty();
    }, 20s));
}

TEST_F(RoomScreenTest, ARocketInAnotherRoomSlidesABannerWithTheNameAndRoom)
{
    open(guestJoin());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // The message goes to my own room, 1001, and names the other room in roomName. The key
    // globalRocket in place of rocket is what leads to a banner and not to the overlay.
    server().sendSystem(QStringLiteral("1001"),
                        QJsonObject{{"globalRocket", true}, {"byName", "Royal Rana"}, {"roomName", "Room Two"}});
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<kv::cosmetics::SlidingBanner*>().isEmpty(); }));
    auto* banner = window->findChildren<kv::cosmetics::SlidingBanner*>().first();
    EXPECT_TRUE(banner->titleLines().join(' ').contains(QStringLiteral("Royal Rana")));
    EXPECT_EQ(banner->subtitleLines(), QStringList{QStringLiteral("Room Two")});
    // Jumps to the end of the run instead of waiting through it. Reaching the end finishes the
    // banner, and the flush carries out its deletion before the window is searched again.
    banner->animation().setCurrentTime(kv::cosmetics::SlidingBanner::runMs);
    flush();
    EXPECT_TRUE(window->findChildren<kv::cosmetics::SlidingBanner*>().isEmpty());
}

}  // namespace
