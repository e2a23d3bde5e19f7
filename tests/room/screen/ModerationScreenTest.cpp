// The room page's moderation: its one runner of server actions, the member sheet it opens and
// what the members see, against the stand-in with real members.
#include "room/screen/RoomScreen.h"

#include "support/ClosedPort.h"
#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "ModerationEndpoints.h"
#include "RoomAdmin.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "admin/BanDialog.h"
#include "admin/ModerationApi.h"
#include "admin/SuspendSheet.h"
#include "admin/UserActionSheet.h"
#include "admin/ViewIpDialog.h"
#include "admin/WarnDialog.h"
#include "core/api/ApiClient.h"
#include "core/async/QtScheduler.h"
#include "core/backend/AuthClient.h"
#include "core/backend/AuthService.h"
#include "core/host/NativeHost.h"
#include "core/i18n/Translator.h"
#include "core/identity/DeviceIdentity.h"
#include "core/records/PendingLeave.h"
#include "core/records/RoomJoinInfo.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "core/ui/MessageDialog.h"
#include "lobby/entry/EntryApi.h"
#include "core/async/Spawn.h"
#include "room/screen/ParticipantTile.h"
#include "room/sfu/Room.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using kv::admin::ModerationAnswer;
using kv::admin::ModerationApi;
using kv::admin::UserActionSheet;
using kv::core::AppLang;
using kv::core::MessageDialog;
using kv::core::RoomJoinInfo;
using kv::core::Translator;
using kv::room::ParticipantTile;
using kv::room::RoomScreen;
using kv::standin::ModerationEndpoints;
using kv::test::await;
using kv::test::waitUntil;

// The one room used throughout: entries, moderation calls and the signal server lookups must name
// the same id to meet.
const QString kRoom = QStringLiteral("1001");

// Both clients enter with the same device id and fingerprint; what tells the members apart is the
// account each client is signed in with. moderatorLogin callers add the password themselves.
kv::lobby::EntryRequest entry(const QString& name)
{
    kv::lobby::EntryRequest r;
    r.roomId = kRoom;
    r.name = name;
    r.deviceId = QStringLiteral("install-1");
    r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
    return r;
}

class ModerationScreen : public kv::test::StandInFixture {
protected:
    // The base comes first because signedIn() and the API clients need baseUrl(). Preferences come
    // before the store and the identity, which are built on them.
    void SetUp() override
    {
        StandInFixture::SetUp();
        prefs = std::make_unique<kv::core::Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = std::make_unique<kv::core::SettingsStore>(*prefs);
        kv::core::AppSettings s = kv::core::AppSettings::defaults();
        // Dialog and row texts are compared with tr(), which translates to English, so the page
        // must use the same language.
        s.lang = AppLang::en;
        settings = std::make_unique<kv::core::AppSettingsNotifier>(*store, s);
        identity = std::make_unique<kv::core::DeviceIdentity>(*prefs);
        auth = signedIn();
        api = std::make_unique<kv::core::ApiClient>(auth.get(), nullptr, kv::core::ApiClient::Options{baseUrl()});
        otherAuth = signedIn();
        otherApi =
            std::make_unique<kv::core::ApiClient>(otherAuth.get(), nullptr, kv::core::ApiClient::Options{baseUrl()});
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // The window takes ownership of the layout; with no margins the page fills the whole
        // window.
        new QVBoxLayout(window.get());
        window->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // Tears down from the users to what they use. The page and the other session go first, then
    // flush() runs leftover deletions while the clients still exist. The API clients hold bare
    // pointers to the auth clients, so they are released before them, and the server side is taken
    // down last.
    void TearDown() override
    {
        // screen is a QPointer, so it is null here if no page was opened or the page has already
        // been deleted.
        if (screen)
            delete screen.data();
        other.reset();
        window.reset();
        flush();
        api.reset();
        otherApi.reset();
        auth.reset();
        otherAuth.reset();
        identity.reset();
        settings.reset();
        StandInFixture::TearDown();
    }
    // Makes a client with its own in-memory session storage, so two calls give two separate
    // guests. The AuthService is needed just for signing in; the session stays in the client that
    // is returned.
    std::unique_ptr<kv::core::backend::AuthClient> signedIn()
    {
        auto a = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce,
            std::make_shared<kv::test::MemorySessionStorage>(), 5s});
        kv::core::AuthService service(*a);
        await(service.ensureGuestSession());
        return a;
    }
    // Alternates ordinary events with pending deletions, since processEvents() outside an event
    // loop does not carry out deleteLater. The five rounds let one event or deletion set off the
    // next, but the count is fixed, so a reply from the server still needs waitUntil().
    static void flush()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Signs in with the moderator's password and turns the answer into a join record. The login
    // path is passed along, whereas guestJoin() passes the guest path.
    RoomJoinInfo modJoin(kv::core::ApiClient& client)
    {
        kv::lobby::EntryRequest r = entry(QStringLiteral("Mod Mazen"));
        r.password = QStringLiteral("mod pass");
        const QJsonObject answer = await(kv::lobby::EntryApi(client).moderatorLogin(r));
        return RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, answer, QStringLiteral("Room One"),
                                        QStringLiteral("Mod Mazen"), std::nullopt);
    }
    // A guest entry; the answer may be changed before it becomes the join record.
    RoomJoinInfo guestJoin(kv::core::ApiClient& client, const QString& name,
                           const std::function<void(QJsonObject&)>& change = {})
    {
        // The change touches the local copy of the answer and not the server's record. A test can
        // so give the page rights that the server will still refuse.
        QJsonObject answer = await(kv::lobby::EntryApi(client).joinToken(entry(name)));
        if (change)
            change(answer);
        return RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::guest, answer, QStringLiteral("Room One"), name,
                                        std::nullopt);
    }
    // Puts a page for the given join record into the window and returns once its session is
    // connected. It uses EXPECT rather than ASSERT because gtest's fatal checks need a function
    // returning void; a failed wait is therefore reported and the test goes on.
    RoomScreen& open(const RoomJoinInfo& join)
    {
        // The session gets a factory for further API clients, signed in as the same user as the
        // page's own client.
        kv::room::RoomSessionController::Services services{
            rooms, scheduler, host, pendingLeave,
            [this] { return std::make_unique<kv::core::ApiClient>(auth.get(), nullptr,
                                                                 kv::core::ApiClient::Options{baseUrl()}); }};
        // A fixed answer, so the session sees an app in the foreground whatever state the test
        // window is in.
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        RoomScreen::Context context{*settings, *api, std::move(services)};
        context.identity = identity.get();
        context.preferences = prefs.get();
        // Closing is just counted. The page stays in the window, so a test can still look for
        // dialogs after it has closed.
        context.closePage = [this] { ++closes; };
        // The window is the parent and so the owner; the QPointer merely watches the page.
        screen = new RoomScreen(std::move(context), kRoom, join, window.get());
        window->layout()->addWidget(screen);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitUntil([&] { return screen->session().connState() == kv::room::RoomConnState::connected; }));
        return *screen;
    }
    // The other member, connected with its own session (its entry recorded it on the server).
    kv::room::RoomSessionController& joinOther(const RoomJoinInfo& join)
    {
        // No API client factory is given here, unlike in open().
        kv::room::RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        other = std::make_unique<kv::room::RoomSessionController>(std::move(services));
        // A join record without a URL passes an empty string on to connect().
        await(other->connect(QStringLiteral("Room One"), join.token(), join.url().value_or(QString())));
        return *other;
    }
    // Relies on signedIn() having left a session in the client; the result of currentSession() is
    // not checked.
    QString myId() const { return auth->currentSession()->user.id; }
    QString otherId() const { return otherAuth->currentSession()->user.id; }
    ParticipantTile tileOf(const QString& id, const QString& name, bool local = false) const
    {
        ParticipantTile t;
        t.identity = id;
        t.name = name;
        t.isLocal = local;
        return t;
    }
    UserActionSheet* sheetOn(const QString& id, const QString& name)
    {
        // The tile counts as local when the id is the page user's own, so one helper serves for
        // both kinds of sheet.
        screen->openParticipantActions(tileOf(id, name, id == myId()));
        return shownSheet();
    }
    // Closed sheets can remain children of the window until their deletion runs, so only a visible
    // one counts. Returns null when none is shown.
    UserActionSheet* shownSheet() const
    {
        for (UserActionSheet* s : window->findChildren<UserActionSheet*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    // Hidden dialogs are left out for the same reason as in shownSheet(). The result is a list, so
    // comparing it whole also checks that no extra dialog appeared.
    QStringList dialogTexts() const
    {
        QStringList out;
        for (MessageDialog* d : window->findChildren<MessageDialog*>())
            if (d->isVisible())
                out << d->message();
        return out;
    }
    ModerationEndpoints& server() { return ModerationEndpoints::of(standIn()); }
    QStringList actionsSent() const
    {
        QStringList out;
        // standIn() is reached through a const_cast because this helper is const. Each request
        // becomes kind/action, with the feature added when the body has one: a microphone block
        // reads mod/block:mic.
        for (const auto& r : ModerationEndpoints::of(const_cast<ModerationScreen*>(this)->standIn()).requests())
            out << r.kind + "/" + r.action + (r.body.contains("feature") ? ":" + r.body.value("feature").toString()
                                                                           : QString());
        return out;
    }
    static QString tr(const char* key) { return Translator(AppLang::en).tr(key); }

    QTemporaryDir dir;
    std::unique_ptr<kv::core::Preferences> prefs;
    std::unique_ptr<kv::core::SettingsStore> store;
    std::unique_ptr<kv::core::AppSettingsNotifier> settings;
    std::unique_ptr<kv::core::DeviceIdentity> identity;
    std::unique_ptr<kv::core::backend::AuthClient> auth, otherAuth;
    std::unique_ptr<kv::core::ApiClient> api, otherApi;
    // These four are shared by the page's session and the other member's session. As plain members
    // they outlive both, which TearDown() destroys explicitly.
    kv::room::sfu::NetRoomFactory rooms;
    kv::core::QtScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    std::unique_ptr<QWidget> window;
    // A QPointer because the window owns the page and may delete it first.
    QPointer<RoomScreen> screen;
    std::unique_ptr<kv::room::RoomSessionController> other;
    // How often the page asked to be closed; one is expected after leaving or being kicked.
    int closes = 0;
};

// ---------------------------------------------------------------- the runner

struct RunnerCase {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* route;  // "mod/kick" or "mic/give"
    int status;
    const char* body;
    // What the dialog says: null for no dialog, a message key, or "~" and the raw text after
    // "action_failed: ", or "=" and the exact text.
    const char* shown;
};

// Lets gtest print a case by its name instead of dumping the bytes of the struct.
void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }

// Joins the page fixture with the table of answers, so each case runs against a freshly set up
// server and page.
class ModerationRunner : public ModerationScreen, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(ModerationRunner, ShowsARefusalAndNothingOnSuccess)
{
    const RunnerCase& c = GetParam();
    RoomScreen& page = open(modJoin(*api));
    // The answer is tied to the route, so the case's route must match the call chosen below.
    server().setRawAnswer(QString::fromLatin1(c.route), c.status, c.body);
    kv::core::ApiClient& client = *api;
    // The route's prefix picks the call: mic/give goes through giveMic, the rest through kick. The
    // two report failures differently, as the expected texts in the table show.
    const bool mic = QByteArray(c.route).startsWith("mic/");
    await(page.runModAction([&client, mic]() {
        return mic ? ModerationApi(client).giveMic(kRoom, "u-9") : ModerationApi(client).kick(kRoom, "u-9");
    }));
    flush();
    // Stays empty for a null shown, which then demands that no dialog is open. Otherwise one text
    // is built: "~500" becomes the translated action_failed, a colon, a space and 500, while a
    // lone "~" leaves nothing after the space.
    QStringList expected;
    if (c.shown && c.shown[0] == '~')
        expected << tr("action_failed") + ": " + QString::fromUtf8(c.shown + 1);
    else if (c.shown && c.shown[0] == '=')
        expected << QString::fromUtf8(c.shown + 1);
    else if (c.shown)
        expected << tr(c.shown);
    // Equality of the lists requires exactly the expected number of dialogs as well as their text.
    EXPECT_EQ(dialogTexts(), expected);
}

// The status alone does not decide the outcome. A 200 with ok false is a refusal, and for mod/kick
// a 200 with an empty object fails too and shows the status, while the same empty object is a
// success for mic/give. A known reason is translated, an unknown one such as moon_phase is shown
// raw, and a 403 with ok false but no reason leaves the raw part empty.
INSTANTIATE_TEST_SUITE_P(
    Answers, ModerationRunner,
    ::testing::Values(RunnerCase{"OkTrue", "mod/kick", 200, R"({"ok":true})", nullptr},
                      RunnerCase{"Hierarchy", "mod/kick", 403, R"({"ok":false,"reason":"hierarchy"})", "err_hierarchy"},
                      RunnerCase{"Forbidden", "mod/kick", 403, R"({"ok":false,"reason":"forbidden"})",
                                 "err_no_permission"},
                      RunnerCase{"AlreadyElsewhere", "mod/kick", 200,
                                 R"({"ok":false,"reason":"orange_already_elsewhere"})", "err_orange_in_other_room"},
                      RunnerCase{"UnknownReason", "mod/kick", 403, R"({"ok":false,"reason":"moon_phase"})",
                                 "~moon_phase"},
                      RunnerCase{"NoReason", "mod/kick", 403, R"({"ok":false})", "~"},
                      RunnerCase{"EmptyOk", "mod/kick", 200, R"({})", "~200"},
                      RunnerCase{"ServerError", "mod/kick", 500, R"({})", "~500"},
                      RunnerCase{"Unauthorized", "mod/kick", 401, R"({"error":"invalid_token"})", "~invalid_token"},
                      RunnerCase{"MicRefusal", "mic/give", 403, R"({"ok":false,"reason":"hierarchy"})",
                                 "=Exception: mic/give: 403"},
                      RunnerCase{"MicSuccess", "mic/give", 200, R"({})", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModerationScreen, AnAnswerThatIsNoObjectShowsTheReadersError)
{
    RoomScreen& page = open(modJoin(*api));
    server().setRawAnswer(QStringLiteral("mod/kick"), 502, "<html>gateway</html>");
    // Uses the overload that takes an action name and a JSON body, where the other tests of
    // failures pass a callable.
    await(page.runModAction(QStringLiteral("kick"), nlohmann::ordered_json{{"targetUid", "u-9"}}));
    flush();
    ASSERT_EQ(dialogTexts().size(), 1);
    // Only the prefix is compared, which leaves the wording of the parser's message open.
    EXPECT_TRUE(dialogTexts().first().startsWith("JsonDecodeError: ")) << dialogTexts().first().toStdString();
}

TEST_F(ModerationScreen, ANetworkFailureShowsItsText)
{
    RoomScreen& page = open(modJoin(*api));
    // Signed in like the page's client but pointed at a closed port, so the request fails before
    // there is any HTTP status to read.
    kv::core::ApiClient closed(auth.get(), nullptr, kv::core::ApiClient::Options{kv::test::closedPortUrl()});
    await(page.runModAction([&closed] { return ModerationApi(closed).kick(kRoom, "u-9"); }));
    flush();
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts().first().startsWith("NetworkException: ")) << dialogTexts().first().toStdString();
}

TEST_F(ModerationScreen, AnAnswerAfterThePageClosedShowsNothing)
{
    RoomScreen& page = open(modJoin(*api));
    // The server keeps requests unanswered until setHeld(false), which gives the test time to
    // close the page in between.
    server().setHeld(true);
    kv::core::ApiClient& client = *api;
    bool finished = false;
    // Page, client and flag are passed as parameters, so the references are kept in the
    // coroutine's frame; captures would live in the lambda object instead.
    auto run = [](RoomScreen& p, kv::core::ApiClient& c, bool& done) -> QCoro::Task<> {
        co_await p.runModAction([&c] { return ModerationApi(c).kick(kRoom, "u-9"); });
        done = true;
    };
    kv::core::spawn(run(page, client, finished));
    ASSERT_TRUE(waitUntil([&] { return server().requests().size() == 1; }));
    // Set while the request is held, so the answer released later is a refusal that would show a
    // dialog on an open page.
    server().setRawAnswer(QStringLiteral("mod/kick"), 403, R"({"ok":false,"reason":"hierarchy"})");
    // The page leaves with the action still waiting for its answer.
    await(page.leaveRoom());
    EXPECT_EQ(closes, 1);
    server().setHeld(false);
    // The action must still run to its end after the page has closed; an empty dialog list before
    // that would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    flush();
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(ModerationScreen, ActionsRunSideBySideEachWithItsOwnDialog)
{
    RoomScreen& page = open(modJoin(*api));
    server().setHeld(true);
    // Two different reasons, so each dialog can be matched to its own action.
    server().setRawAnswer(QStringLiteral("mod/kick"), 403, R"({"ok":false,"reason":"hierarchy"})");
    server().setRawAnswer(QStringLiteral("mod/warn"), 403, R"({"ok":false,"reason":"invalid_target"})");
    (void)page.runModAction(QStringLiteral("kick"), nlohmann::ordered_json{{"targetUid", "u-9"}});
    (void)page.runModAction(QStringLiteral("warn"), nlohmann::ordered_json{{"targetUid", "u-9"}, {"text", "x"}});
    // Both are on the wire before either is answered.
    ASSERT_TRUE(waitUntil([&] { return server().requests().size() == 2; }));
    // With both requests already waiting, an action queued behind the other would have failed the
    // wait above.
    server().setHeld(false);
    ASSERT_TRUE(waitUntil([&] { return dialogTexts().size() == 2; }));
    // Looked up with contains() because the order of the two dialogs is not fixed.
    EXPECT_TRUE(dialogTexts().contains(tr("err_hierarchy")));
    EXPECT_TRUE(dialogTexts().contains(tr("err_invalid_target")));
}

TEST_F(ModerationScreen, ClearingTheChatByNameSendsAnEmptyObject)
{
    RoomScreen& page = open(modJoin(*api));
    await(page.runModAction(QStringLiteral("clear-chat"), {}));
    ASSERT_EQ(server().requests().size(), 1);
    // The raw bytes are compared because the body must be an empty JSON object and not null or
    // nothing at all.
    EXPECT_EQ(server().requests().first().raw, "{}");
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(ModerationScreen, AGuestCallingKickIsRefusedAndNothingReachesTheRoom)
{
    // The target enters and connects first, so the refused kick is aimed at a member who is really
    // in the room.
    const RoomJoinInfo target = guestJoin(*otherApi, QStringLiteral("Guest Hiba"));
    kv::room::RoomSessionController& hiba = joinOther(target);
    RoomScreen& page = open(guestJoin(*api, QStringLiteral("Guest Gigi")));
    kv::core::ApiClient& client = *api;
    // Copied before the call, so the callable holds its own id.
    const QString id = otherId();
    await(page.runModAction([&client, id] { return ModerationApi(client).kick(kRoom, id); }));
    ASSERT_TRUE(waitUntil([&] { return dialogTexts() == QStringList{tr("err_no_permission")}; }));
    flush();
    // exitBy is filled when a member is removed, as the kick test below shows, so an empty value
    // together with the participant list says the guest is still in.
    EXPECT_FALSE(hiba.exitBy().has_value());
    EXPECT_TRUE(standIn().signalServer().participants(kRoom).contains(id));
}

// ---------------------------------------------------------------- the member sheet on the page

TEST_F(ModerationScreen, TheAdminsSheetOfAGuestOffersTheModerationRows)
{
    const RoomJoinInfo guest = guestJoin(*otherApi, QStringLiteral("Guest Gigi"));
    joinOther(guest);
    open(modJoin(*api));
    UserActionSheet* sheet = sheetOn(otherId(), QStringLiteral("Guest Gigi"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->header()->text(), "Guest Gigi");
    // Plain text keeps markup typed into a name from being rendered.
    EXPECT_EQ(sheet->header()->textFormat(), Qt::PlainText);
    for (const char* key : {"mention_user", "kick", "ban_room", "ban_global", "warn", "view_ip", "suspend_user", "ignore"})
        EXPECT_TRUE(sheet->rowTitles().contains(tr(key))) << key;
    // The sheet may take up to 80 percent of the window: 800 high gives 640, and the extra 1
    // allows for rounding.
    EXPECT_LE(sheet->height(), int(window->height() * 0.8) + 1);
    // The destructive rows wear warning colours.
    auto colour = [sheet](kv::admin::MemberItem item) { return sheet->row(item)->property("iconColor").value<QColor>(); };
    // The icon colours are read from a dynamic property on the row, so renaming that property
    // breaks these checks.
    EXPECT_EQ(colour(kv::admin::MemberItem::kick), QColor(0xE5, 0x39, 0x35));
    EXPECT_EQ(colour(kv::admin::MemberItem::banRoom), QColor(0xB7, 0x1C, 0x1C));
    EXPECT_EQ(colour(kv::admin::MemberItem::warn), QColor(0xFB, 0x8C, 0x00));
    EXPECT_EQ(colour(kv::admin::MemberItem::suspend), QColor(0xFF, 0xB3, 0x00));
    // The mention row carries its hint as a second line of the same text.
    EXPECT_EQ(sheet->row(kv::admin::MemberItem::mention)->text(), tr("mention_user") + "\n" + tr("mention_hint"));
}

TEST_F(ModerationScreen, TheGuestsSheetOfTheAdminOffersMentionPrivateAndIgnoreOnly)
{
    const RoomJoinInfo admin = modJoin(*otherApi);
    joinOther(admin);
    open(guestJoin(*api, QStringLiteral("Guest Gigi")));
    // Waits until the page's room lists the admin, so that the sheet is opened on a participant it
    // knows.
    ASSERT_TRUE(waitUntil([&] { return screen->session().room()->remoteParticipant(otherId()) != nullptr; }));
    UserActionSheet* sheet = sheetOn(otherId(), QStringLiteral("Mod Mazen"));
    ASSERT_NE(sheet, nullptr);
    QStringList expected{tr("mention_user")};
    // Whether private messages are allowed comes from the room, so the expected list asks the
    // session instead of assuming it.
    if (screen->session().roomAllowsPrivate(otherId()))
        expected << tr("private_message");
    expected << tr("ignore");
    // Comparing the lists whole checks the order too, and that no moderation row slipped in.
    EXPECT_EQ(sheet->rowTitles(), expected);
}

TEST_F(ModerationScreen, KickingFromTheSheetClosesTheGuestsRoomWithTheModeratorsName)
{
    // The guest's page, the admin acting on it from its own client.
    const RoomJoinInfo admin = modJoin(*otherApi);
    joinOther(admin);
    RoomScreen& page = open(guestJoin(*api, QStringLiteral("Guest Gigi")));
    // The kick goes out from the admin's own client, so the page learns of it as any kicked
    // member's page would.
    EXPECT_TRUE(await(ModerationApi(*otherApi).kick(kRoom, myId())).succeeded());
    ASSERT_TRUE(waitUntil([&] { return closes == 1; }));
    EXPECT_TRUE(page.closed());
    ASSERT_TRUE(waitUntil([&] { return !dialogTexts().isEmpty(); }));
    // The moderator's name from the join record ends the message.
    EXPECT_EQ(dialogTexts(), QStringList{tr("you_were_kicked") + " — " + tr("by") + ": Mod Mazen"});
}

TEST_F(ModerationScreen, AKickAllOnlyMemberIsOfferedGiveMicAndTheServerRefusesIt)
{
    joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    // This account logs in through the moderator path with a password of its own, so the page
    // holds its server-given rights.
    kv::lobby::EntryRequest r = entry(QStringLiteral("Kick All Karim"));
    r.password = QStringLiteral("kick pass");
    const QJsonObject answer = await(kv::lobby::EntryApi(*api).moderatorLogin(r));
    RoomScreen& page = open(RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, answer, QStringLiteral("Room One"),
                                                     QStringLiteral("Kick All Karim"), std::nullopt));
    // The room says the guest waits for the microphone.
    const QJsonObject state{{"type", "mic_state"}, {"primary", QJsonValue::Null}, {"coSpeakers", QJsonArray{}},
                            {"queue", QJsonArray{otherId()}}};
    // Sent as room data from the server; the guest's id in queue is what the session reports as
    // waiting for the microphone.
    standIn().signalServer().sendServerData(kRoom, QJsonDocument(state).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(waitUntil([&] { return page.session().micQueue().contains(otherId()); }));
    UserActionSheet* sheet = sheetOn(otherId(), QStringLiteral("Guest Gigi"));
    ASSERT_NE(sheet, nullptr);
    // The row is offered here, although the server goes on to refuse the call.
    ASSERT_NE(sheet->row(kv::admin::MemberItem::giveMic), nullptr);
    QTest::mouseClick(sheet->row(kv::admin::MemberItem::giveMic), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialogTexts().isEmpty(); }));
    // The same unmapped text as in the runner's MicRefusal case: mic/give shows its status and not
    // a translated reason.
    EXPECT_EQ(dialogTexts(), QStringList{"Exception: mic/give: 403"});
}

TEST_F(ModerationScreen, TheSheetsKickRowReachesTheMember)
{
    kv::room::RoomSessionController& guest = joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    open(modJoin(*api));
    UserActionSheet* sheet = sheetOn(otherId(), QStringLiteral("Guest Gigi"));
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->row(kv::admin::MemberItem::kick), Qt::LeftButton);
    // Handles the sheet's closing before it is looked for; the kick's own answer may come later.
    flush();
    EXPECT_EQ(shownSheet(), nullptr) << "the row closes the sheet first";
    // The member's session names the moderator, which shows that the kick arrived there and was
    // not just accepted by the server.
    ASSERT_TRUE(waitUntil([&] { return guest.exitBy() == QStringLiteral("Mod Mazen"); }));
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(ModerationScreen, CancellingTheBanLeavesTheSheetOpenAndSendsNothing)
{
    kv::room::RoomSessionController& guest = joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    open(modJoin(*api));
    UserActionSheet* sheet = sheetOn(otherId(), QStringLiteral("Guest Gigi"));
    ASSERT_NE(sheet, nullptr);
    // The ban row opens a dialog on top and, unlike the kick row, leaves the sheet open until a
    // choice is made.
    QTest::mouseClick(sheet->row(kv::admin::MemberItem::banRoom), Qt::LeftButton);
    auto* ban = window->findChild<kv::admin::BanDialog*>();
    ASSERT_NE(ban, nullptr);
    EXPECT_EQ(ban->titleLabel()->text(), tr("ban_room") + ": Guest Gigi");
    QTest::mouseClick(ban->cancelButton(), Qt::LeftButton);
    flush();
    // Compared with the original pointer, so a sheet that closed and opened again would fail.
    EXPECT_EQ(shownSheet(), sheet);
    EXPECT_TRUE(server().requests().isEmpty());

    // Chosen with the address: the sheet closes and the ban goes out.
    QTest::mouseClick(sheet->row(kv::admin::MemberItem::banGlobal), Qt::LeftButton);
    // The cancelled dialog may still be a child of the window, so the visible one is searched for
    // afresh.
    ban = nullptr;
    for (auto* b : window->findChildren<kv::admin::BanDialog*>())
        if (b->isVisible())
            ban = b;
    ASSERT_NE(ban, nullptr);
    QTest::mouseClick(ban->withIpButton(), Qt::LeftButton);
    flush();
    EXPECT_EQ(shownSheet(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return server().requests().size() == 1; }));
    // The raw body is compared, which fixes the order of the fields as well as banIp being true.
    EXPECT_EQ(server().requests().first().raw, QByteArray(R"({"targetUid":")") + otherId().toUtf8() + R"(","banIp":true})");
    // A guest is not banned everywhere: the server says so.
    ASSERT_TRUE(waitUntil([&] { return dialogTexts() == QStringList{tr("err_guest_not_bannable")}; }));
    // The refused ban must not have removed the guest from the room.
    EXPECT_FALSE(guest.exitBy().has_value());
}

TEST_F(ModerationScreen, AWarningOfBlanksStaysOpenAndAWordReachesTheGuest)
{
    kv::room::RoomSessionController& guest = joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    open(modJoin(*api));
    sheetOn(otherId(), QStringLiteral("Guest Gigi"))->activate(kv::admin::MemberItem::warn);
    auto* warn = window->findChild<kv::admin::WarnDialog*>();
    ASSERT_NE(warn, nullptr);
    // Three blanks trim to nothing, so the button must neither close the dialog nor send a
    // request.
    QTest::keyClicks(warn->field(), QStringLiteral("   "));
    QTest::mouseClick(warn->warnButton(), Qt::LeftButton);
    flush();
    EXPECT_TRUE(warn->isVisible());
    EXPECT_TRUE(server().requests().isEmpty());
    warn->field()->setText(QStringLiteral("  بلا سباب "));
    QTest::mouseClick(warn->warnButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return guest.warningText().has_value(); }));
    // The blanks around the word are trimmed and the moderator's name is put in front, joined by a
    // colon and a space.
    EXPECT_EQ(guest.warningText(), QStringLiteral("Mod Mazen: بلا سباب"));
}

TEST_F(ModerationScreen, TheAddressDialogShowsWhatTheServerKnows)
{
    joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    open(modJoin(*api));
    sheetOn(otherId(), QStringLiteral("Guest Gigi"))->activate(kv::admin::MemberItem::viewIp);
    // The dialog appears once the server has answered, so it has to be waited for, unlike the ban
    // and warning dialogs.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<kv::admin::ViewIpDialog*>() != nullptr; }));
    auto* dialog = window->findChild<kv::admin::ViewIpDialog*>();
    // The loopback address, since the guest's client runs on the same machine as the server.
    EXPECT_EQ(dialog->ipLabel()->text(), "127.0.0.1");
    EXPECT_EQ(dialog->ipLabel()->textFormat(), Qt::PlainText);
    // The flags are a bit set, so the test asks for this one bit and leaves others open.
    EXPECT_TRUE(dialog->ipLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(dialog->titleLabel()->text().endsWith(tr("view_ip") + " — Guest Gigi"));
    EXPECT_EQ(dialog->flagLabel()->text(), "🇪🇬");
    // The button is absent when there is no address, hence the check before the click.
    ASSERT_NE(dialog->copyButton(), nullptr);
    QTest::mouseClick(dialog->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "127.0.0.1");
    // Copying is confirmed by a dialog of its own, which comes on top of the address dialog.
    ASSERT_TRUE(waitUntil([&] { return dialogTexts() == QStringList{tr("copied")}; }));
}

TEST_F(ModerationScreen, AMemberWithoutAddressShowsUnavailableWithoutFlagOrCopy)
{
    joinOther(guestJoin(*otherApi, QStringLiteral("Quiet Qamar")));
    open(modJoin(*api));
    sheetOn(otherId(), QStringLiteral("Quiet Qamar"))->activate(kv::admin::MemberItem::viewIp);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<kv::admin::ViewIpDialog*>() != nullptr; }));
    auto* dialog = window->findChild<kv::admin::ViewIpDialog*>();
    EXPECT_EQ(dialog->ipLabel()->text(), tr("ip_unavailable"));
    // These parts are not created at all, so callers get null rather than an empty widget.
    EXPECT_EQ(dialog->flagLabel(), nullptr);
    EXPECT_EQ(dialog->countryLabel(), nullptr);
    EXPECT_EQ(dialog->copyButton(), nullptr);
}

TEST_F(ModerationScreen, AnAddressRefusalShowsTheRawReason)
{
    joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    open(modJoin(*api));
    // The runner translates this same reason to err_hierarchy for a kick; the address path shows
    // it untranslated.
    server().setRawAnswer(QStringLiteral("mod/view-ip"), 403, R"({"ok":false,"reason":"hierarchy"})");
    sheetOn(otherId(), QStringLiteral("Guest Gigi"))->activate(kv::admin::MemberItem::viewIp);
    ASSERT_TRUE(waitUntil([&] { return !dialogTexts().isEmpty(); }));
    EXPECT_EQ(dialogTexts(), QStringList{tr("action_failed") + ": hierarchy"});
    // The refusal takes the place of the address dialog and does not open beside it.
    EXPECT_EQ(window->findChild<kv::admin::ViewIpDialog*>(), nullptr);
}

TEST_F(ModerationScreen, SuspendAllBlocksEveryFeatureThenLiftsThemAll)
{
    kv::room::RoomSessionController& guest = joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    RoomScreen& page = open(modJoin(*api));
    const QString id = otherId();
    // Only chat is blocked: all three are blocked, chat again.
    ASSERT_TRUE(await(ModerationApi(*api).blockFeature(kRoom, id, "chat")).succeeded());
    // The page must know of the chat block before the sheet opens, because the rows are checked
    // against that state.
    ASSERT_TRUE(waitUntil([&] { return page.session().isFeatureBlocked(id, "chat"); }));
    // Forgets the first block, so the count of three below covers just the sheet's own calls.
    server().clearRequests();
    sheetOn(id, QStringLiteral("Guest Gigi"))->activate(kv::admin::MemberItem::suspend);
    auto* suspend = window->findChild<kv::admin::SuspendSheet*>();
    ASSERT_NE(suspend, nullptr);
    // The key follows the feature's state: chat is blocked and offers the lifting, mic is free and
    // offers the block.
    EXPECT_EQ(suspend->row("chat")->property("key"), "unsuspend_chat");
    EXPECT_EQ(suspend->row("mic")->property("key"), "suspend_mic");
    QTest::mouseClick(suspend->allRow(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return server().requests().size() == 3; }));
    // One call per feature in the order mic, chat, cam; chat is sent again although it was blocked
    // before.
    EXPECT_EQ(actionsSent(), QStringList({"mod/block:mic", "mod/block:chat", "mod/block:cam"}));
    ASSERT_TRUE(waitUntil([&] { return guest.micBlocked() && guest.chatBlocked() && guest.camBlocked(); }));
    // Cam is the last of the three calls, so its block on the page's side is awaited before the
    // sheet is opened again. Opened too early, the row for all could still see a free feature and
    // block instead of lifting.
    ASSERT_TRUE(waitUntil([&] { return page.session().isFeatureBlocked(id, "cam"); }));

    // All three blocked: the same row lifts them.
    server().clearRequests();
    flush();
    sheetOn(id, QStringLiteral("Guest Gigi"))->activate(kv::admin::MemberItem::suspend);
    // The first suspend sheet may still exist, so the visible one is picked, as with the ban
    // dialog.
    suspend = nullptr;
    for (auto* s : window->findChildren<kv::admin::SuspendSheet*>())
        if (s->isVisible())
            suspend = s;
    ASSERT_NE(suspend, nullptr);
    suspend->tapAll();
    ASSERT_TRUE(waitUntil([&] { return server().requests().size() == 3; }));
    // With all three blocked the row turns round and lifts them, in the same order.
    EXPECT_EQ(actionsSent(), QStringList({"mod/unblock:mic", "mod/unblock:chat", "mod/unblock:cam"}));
    ASSERT_TRUE(waitUntil([&] { return !guest.micBlocked() && !guest.chatBlocked() && !guest.camBlocked(); }));
}

TEST_F(ModerationScreen, WithOnlyTheChatRightTheSuspendSheetHasOneRowAndOneCall)
{
    joinOther(guestJoin(*otherApi, QStringLiteral("Guest Gigi")));
    // My join record says I may block chat only (the server still holds me a guest).
    open(guestJoin(*api, QStringLiteral("Helper Huda"), [](QJsonObject& a) {
        // Role and permissions are replaced in the answer before it becomes the join record, so
        // just the page believes in them.
        a.insert("role", "helper");
        a.insert("permissions", QJsonArray{"user.block_chat"});
    }));
    sheetOn(otherId(), QStringLiteral("Guest Gigi"))->activate(kv::admin::MemberItem::suspend);
    auto* suspend = window->findChild<kv::admin::SuspendSheet*>();
    ASSERT_NE(suspend, nullptr);
    EXPECT_NE(suspend->row("chat"), nullptr);
    // A feature without its permission has no row, and row() gives null for it.
    EXPECT_EQ(suspend->row("mic"), nullptr);
    EXPECT_EQ(suspend->row("cam"), nullptr);
    // The row for all keeps to the features on offer, here chat alone, so one request goes out
    // instead of three.
    suspend->tapAll();
    ASSERT_TRUE(waitUntil([&] { return !dialogTexts().isEmpty(); }));
    EXPECT_EQ(actionsSent(), QStringList{"mod/block:chat"});
    // The gate showed the row; the server refuses on its own.
    EXPECT_EQ(dialogTexts(), QStringList{tr("err_no_permission")});
}

TEST_F(ModerationScreen, BlocksGivenBeforeTheEntryArriveOnConnect)
{
    const RoomJoinInfo admin = modJoin(*otherApi);
    // Taken before the block is given, so the record itself cannot contain it.
    const RoomJoinInfo mine = guestJoin(*api, QStringLiteral("Guest Gigi"));
    // Blocked after my entry answer: the page finds it in the blocks call once connected.
    ASSERT_TRUE(await(ModerationApi(*otherApi).blockFeature(kRoom, myId(), "chat")).succeeded());
    RoomScreen& page = open(mine);
    ASSERT_TRUE(waitUntil([&] { return page.session().chatBlocked(); }));
    // The blocks call also brings the name of the moderator who gave the block.
    EXPECT_EQ(page.session().blockedBy(), "Mod Mazen");
    // A block on chat leaves the other features alone.
    EXPECT_FALSE(page.session().micBlocked());
}

}  // namespace
