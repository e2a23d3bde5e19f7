/*
 * Runs the room entry flow without widgets: a recording view takes the place of the sheet, and the
 * fixture's entry API answers and records the requests. A table of cases sends a form down the
 * guest, role code or staff path and compares the requests made, the busy calls and the ending.
 * Role code entry tries the royal login and then the room's member code, staff entry tries
 * moderator and then master, and the second step follows only when the first finds no such
 * account. The remaining tests look at request bodies, path encoding, unusable answers, detaching,
 * the wait for an earlier leave, and the log. View and recorded requests pile up over several runs
 * in one test, so counts and indexes depend on the order of the runs.
 */
#include "lobby/entry/EntryFixture.h"

#include "SfuTokens.h"
#include "core/records/RoomJoinInfo.h"
#include "support/LogCapture.h"

#include <QJsonArray>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::RoomJoinInfo;
using kv::lobby::EntryForm;
using kv::lobby::EntryOutcome;
using kv::lobby::EntryPath;
using kv::lobby::RoomEntryFlow;

// Records what a flow shows instead of showing it.
class RecordingView final : public kv::lobby::EntryView {
public:
    // Keeps the whole history and not just the current state, since the tests check both the first
    // call and the last one.
    std::vector<bool> busy;
    QStringList messages;
    std::vector<EntryOutcome> outcomes;
    // Holds the latest join and is not reset between runs, so a later refused entry leaves the
    // earlier record in place.
    std::optional<RoomJoinInfo> joined;
    // The answer given to the visibility question: true for hidden, false for visible, and no
    // value when the user cancels.
    std::optional<bool> visibilityAnswer;
    int visibilityAsks = 0;

    void setBusy(bool b) override { busy.push_back(b); }
    void showEntryMessage(const QString& text) override { messages << text; }
    void showOutcome(const EntryOutcome& o) override { outcomes.push_back(o); }
    // Answers at once from the preset value, without waiting for anything, and counts the question
    // so a test can tell that it was asked exactly once.
    QCoro::Task<std::optional<bool>> askSupportVisibility() override
    {
        ++visibilityAsks;
        const std::optional<bool> answer = visibilityAnswer;
        co_return answer;
    }
    void navigate(const RoomJoinInfo& join) override { joined = join; }
    // Is false as well when busy was never set, which is the case after a failed field check.
    [[nodiscard]] bool lastBusy() const { return !busy.empty() && busy.back(); }
};

// Finer than EntryOutcome::Kind: a room ban and a global ban share one kind, as do the first code
// prompt and the one after a wrong code. Flags in the outcome tell those pairs apart.
enum class Expect { joined, message, ban, globalBan, suspended, expired, accountInUse, locked, codePrompt, wrongCode, nothing };

// One row of the table. Rows are filled by position, so the order of the fields matters. The last
// two have defaults and can be left out, but a row that sets visibility has to spell out lockCode
// before it.
struct LoginCase {
    const char* label;
    EntryPath path;
    const char* room;
    const char* name;
    const char* password;
    const char* code;
    Expect expect;
    const char* detail;  // joined: the role; message: the translation key; locked: the reason
    QStringList paths;   // what reached the stand-in's entry API, in order
    // Used by the guest path only; run() does not pass it to the other two.
    std::optional<QString> lockCode = std::nullopt;
    std::optional<bool> visibility = std::nullopt;
};

// Login paths are recorded with "<id>" in place of the room id, which is kept separately in the
// request's roomId. The same constant therefore fits every room.
const QString kToken = QStringLiteral("/livekit/token");
const QString kRoyal = QStringLiteral("/royal/login");
const QString kOrange = QStringLiteral("/rooms/<id>/orange/login");
const QString kMaster = QStringLiteral("/rooms/<id>/master/login");
const QString kModerator = QStringLiteral("/rooms/<id>/moderator/login");

class EntryFlowTest : public kv::test::EntryFixture {
protected:
    // Takes the scheduler as a parameter so that a test can put its own in charge of timeouts. The
    // flow reports to the fixture's view, which must therefore outlive it; the overload below uses
    // the Qt scheduler.
    std::shared_ptr<RoomEntryFlow> flow(kv::core::Scheduler& scheduler)
    {
        return RoomEntryFlow::create(services(scheduler), view);
    }
    std::shared_ptr<RoomEntryFlow> flow() { return flow(qtScheduler); }
    // Passes the texts on untouched, spaces included, so that any trimming seen in the results is
    // the flow's work. No avatar is set; a test that needs one adds it afterwards.
    static EntryForm form(const char* room, const char* name, const char* password = "", const char* code = "")
    {
        return EntryForm{QString::fromUtf8(room), QStringLiteral("Room ") + QString::fromUtf8(room),
                         QString::fromUtf8(name), QString::fromUtf8(password), QString::fromUtf8(code), std::nullopt};
    }
    // Blocks until the entry has ended, so the view and the recorded requests can be checked right
    // after the call.
    void run(const std::shared_ptr<RoomEntryFlow>& f, EntryPath path, EntryForm fm,
             std::optional<QString> lockCode = std::nullopt)
    {
        switch (path) {
        case EntryPath::guest: kv::test::await(f->enterAsGuest(fm, lockCode)); break;
        case EntryPath::roleCode: kv::test::await(f->enterWithRoleCode(fm)); break;
        case EntryPath::staff: kv::test::await(f->enterAsStaff(fm)); break;
        }
    }

    RecordingView view;
};

// Each row runs as a test of its own with a new fixture, so no messages, outcomes or requests
// carry over from one row to the next.
class LoginPaths : public EntryFlowTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginPaths, EndOnTheRoomPageOrInTheirRefusal)
{
    const LoginCase& c = GetParam();
    view.visibilityAnswer = c.visibility;
    auto f = flow();
    run(f, c.path, form(c.room, c.name, c.password, c.code), c.lockCode);

    // Compares the full list in order, so an extra request fails the row just as a missing one
    // does.
    EXPECT_EQ(entry().paths(), c.paths);
    // A failed field check sends nothing and never turns busy on.
    EXPECT_EQ(view.busy.empty(), c.paths.isEmpty());
    if (!view.busy.empty()) {
        EXPECT_TRUE(view.busy.front());
    }
    const QString detail = QString::fromUtf8(c.detail);
    switch (c.expect) {
    case Expect::joined:
        ASSERT_TRUE(view.joined.has_value()) << view.messages.join(" | ").toStdString();
        EXPECT_EQ(view.joined->role(), detail);
        EXPECT_TRUE(view.joined->canConnect());
        // The name in the join record is the trimmed one: "  Layla " enters as "Layla".
        EXPECT_EQ(view.joined->myName(), QString::fromUtf8(c.name).trimmed());
        EXPECT_TRUE(view.messages.isEmpty());
        EXPECT_TRUE(view.lastBusy());  // the sheet closes busy
        // Leaves early because the checks after the switch are for refusals: they expect no join
        // and busy turned off again, the opposite of a success.
        return;
    case Expect::message:
        EXPECT_EQ(view.messages, QStringList{translator().tr(detail)});
        EXPECT_TRUE(view.outcomes.empty());
        break;
    case Expect::nothing:
        EXPECT_TRUE(view.messages.isEmpty());
        EXPECT_TRUE(view.outcomes.empty());
        break;
    // All remaining expectations end in exactly one outcome and no message.
    default: {
        ASSERT_EQ(view.outcomes.size(), 1u) << view.messages.join(" | ").toStdString();
        const EntryOutcome& o = view.outcomes.front();
        // Joined, message and nothing are absent because they never get here. An expectation newly
        // added to the enum needs an entry, or at() throws.
        const std::map<Expect, EntryOutcome::Kind> kinds{
            {Expect::ban, EntryOutcome::Kind::ban},          {Expect::globalBan, EntryOutcome::Kind::ban},
            {Expect::suspended, EntryOutcome::Kind::suspended}, {Expect::expired, EntryOutcome::Kind::expired},
            {Expect::accountInUse, EntryOutcome::Kind::accountInUse}, {Expect::locked, EntryOutcome::Kind::locked},
            {Expect::codePrompt, EntryOutcome::Kind::codePrompt}, {Expect::wrongCode, EntryOutcome::Kind::codePrompt}};
        EXPECT_EQ(o.kind, kinds.at(c.expect));
        // Checked for every outcome, so the flag must also be off where it does not belong, such
        // as on an ordinary room ban.
        EXPECT_EQ(o.globalBan, c.expect == Expect::globalBan);
        EXPECT_EQ(o.wrongCode, c.expect == Expect::wrongCode);
        // A missing reason and an empty one count as the same here, which is what the row with the
        // blank reason expects.
        if (c.expect == Expect::locked) {
            EXPECT_EQ(o.lockReason.value_or(QString()), detail);
        }
        EXPECT_TRUE(view.messages.isEmpty());
    }
    }
    EXPECT_FALSE(view.joined.has_value());
    EXPECT_FALSE(view.lastBusy());
}

// The label becomes the test's name, so it must be unique and made of letters and digits. The path
// lists show where an entry stops. A royal with a bad code ends after kRoyal, while an unknown
// name goes on to kOrange. A support account that makes its choice lists kModerator twice: the
// first answer raises the visibility question and the second request carries the reply. An empty
// list means the fields were refused before sending; a name of spaces is refused that way, but a
// password of spaces is sent as it is.
INSTANTIATE_TEST_SUITE_P(
    StandIn, LoginPaths,
    ::testing::Values(
        // The token path.
        LoginCase{"GuestEnters", EntryPath::guest, "1001", "  Layla ", "", "", Expect::joined, "guest", {kToken}},
        LoginCase{"GuestBannedFromRoom", EntryPath::guest, "1001", "محظور", "", "", Expect::ban, "", {kToken}},
        LoginCase{"GuestBannedEverywhere", EntryPath::guest, "1001", "Banned Everywhere", "", "", Expect::globalBan, "",
                  {kToken}},
        LoginCase{"GuestRoomSuspended", EntryPath::guest, "1010", "Layla", "", "", Expect::suspended, "", {kToken}},
        LoginCase{"GuestRoomExpired", EntryPath::guest, "1013", "Layla", "", "", Expect::expired, "", {kToken}},
        LoginCase{"GuestAccountInUse", EntryPath::guest, "1001", "Twin", "", "", Expect::accountInUse, "", {kToken}},
        LoginCase{"GuestRoomLocked", EntryPath::guest, "1004", "Layla", "", "", Expect::locked, "صيانة الغرفة", {kToken}},
        LoginCase{"GuestRoomLockedBlankReason", EntryPath::guest, "1008", "Layla", "", "", Expect::locked, "", {kToken}},
        LoginCase{"GuestCodeRequired", EntryPath::guest, "1003", "Layla", "", "", Expect::codePrompt, "", {kToken}},
        LoginCase{"GuestWrongCode", EntryPath::guest, "1003", "Layla", "", "", Expect::wrongCode, "", {kToken},
                  QStringLiteral("1111")},
        LoginCase{"GuestRightCode", EntryPath::guest, "1003", "Layla", "", "", Expect::joined, "guest", {kToken},
                  QStringLiteral("2468")},
        LoginCase{"GuestNameInUse", EntryPath::guest, "1001", "Taken", "", "", Expect::message, "err_name_in_use", {kToken}},
        LoginCase{"GuestNameReserved", EntryPath::guest, "1001", "Reserved", "", "", Expect::message, "err_name_reserved",
                  {kToken}},
        LoginCase{"GuestNameReservedPaid", EntryPath::guest, "1001", "Paid Name", "", "", Expect::message,
                  "err_name_reserved_paid", {kToken}},
        LoginCase{"GuestNameReservedMod", EntryPath::guest, "1001", "Mod Name", "", "", Expect::message,
                  "err_name_reserved_mod", {kToken}},
        LoginCase{"GuestNameOfSpaces", EntryPath::guest, "1001", "   ", "", "", Expect::message, "name_required", {}},
        // Royal accounts, then the member code of the room.
        LoginCase{"RoyalEnters", EntryPath::roleCode, "1001", "Royal Rana", "crown pass", "ROYAL1", Expect::joined, "guest",
                  {kRoyal, kToken}},
        LoginCase{"RoyalWrongPassword", EntryPath::roleCode, "1001", "Royal Rana", "crown", "ROYAL1", Expect::message,
                  "err_wrong_password", {kRoyal}},
        LoginCase{"RoyalBadCodeNotRetried", EntryPath::roleCode, "1001", "Royal Rana", "crown pass", "NOPE",
                  Expect::message, "orange_bad_code", {kRoyal}},
        LoginCase{"RoyalExpired", EntryPath::roleCode, "1001", "Old Royal", "old pass", "ROYAL2", Expect::message,
                  "royal_expired_msg", {kRoyal}},
        LoginCase{"MemberCodeEnters", EntryPath::roleCode, "1001", "Orange Omar", "orange pass", " ORANGE7 ",
                  Expect::joined, "orange", {kRoyal, kOrange}},
        LoginCase{"MemberCodeWrongPassword", EntryPath::roleCode, "1001", "Orange Omar", "orange", "ORANGE7",
                  Expect::message, "err_wrong_password", {kRoyal, kOrange}},
        LoginCase{"MemberCodeBadCode", EntryPath::roleCode, "1001", "Orange Omar", "orange pass", "ORANGE1",
                  Expect::message, "orange_bad_code", {kRoyal, kOrange}},
        LoginCase{"MemberCodeUnknown", EntryPath::roleCode, "1001", "Nobody", "pass", "CODE", Expect::message,
                  "orange_not_found", {kRoyal, kOrange}},
        LoginCase{"MemberCodeExpired", EntryPath::roleCode, "1001", "Expired Orange", "x pass", "ORANGE8",
                  Expect::message, "orange_expired_msg", {kRoyal, kOrange}},
        LoginCase{"MemberCodeDeviceLocked", EntryPath::roleCode, "1001", "Locked Device", "ld pass", "ORANGE9",
                  Expect::message, "err_device_locked", {kRoyal, kOrange}},
        LoginCase{"MemberCodeBanned", EntryPath::roleCode, "1001", "Banned Orange", "bo pass", "ORANGE5", Expect::ban, "",
                  {kRoyal, kOrange}},
        LoginCase{"MemberCodeAccountInUse", EntryPath::roleCode, "1001", "Twin Orange", "to pass", "ORANGE4",
                  Expect::accountInUse, "", {kRoyal, kOrange}},
        LoginCase{"MemberCodeMissingField", EntryPath::roleCode, "1001", "Orange Omar", "orange pass", "  ",
                  Expect::message, "orange_login_required", {}},
        // Staff: moderators, then the room's master.
        LoginCase{"ModeratorEnters", EntryPath::staff, "1001", "Mod Mazen", "mod pass", "", Expect::joined, "admin",
                  {kModerator}},
        LoginCase{"MasterAfterModeratorNotFound", EntryPath::staff, "1001", "Master Mona", "master pass", "",
                  Expect::joined, "master", {kModerator, kMaster}},
        LoginCase{"StaffWrongPassword", EntryPath::staff, "1001", "Mod Mazen", "mod", "", Expect::message,
                  "err_wrong_password", {kModerator}},
        LoginCase{"StaffUnknownEverywhere", EntryPath::staff, "1001", "Nobody", "pass", "", Expect::message,
                  "err_not_found", {kModerator, kMaster}},
        LoginCase{"StaffPinRule", EntryPath::staff, "1001", "Pin Person", "pin pass", "", Expect::message,
                  "err_pin_required", {kModerator}},
        LoginCase{"StaffNameInUse", EntryPath::staff, "1001", "Busy Mod", "busy pass", "", Expect::message,
                  "err_name_in_use", {kModerator}},
        LoginCase{"StaffPinWrong", EntryPath::staff, "1001", "Pin Wrong", "pin pass", "", Expect::message,
                  "err_pin_wrong", {kModerator}},
        LoginCase{"StaffPinLocked", EntryPath::staff, "1001", "Pin Locked", "pin pass", "", Expect::message,
                  "err_pin_locked", {kModerator}},
        LoginCase{"StaffDeviceRequired", EntryPath::staff, "1001", "New Device", "nd pass", "", Expect::message,
                  "err_device_required", {kModerator}},
        LoginCase{"StaffDeviceLocked", EntryPath::staff, "1001", "Locked Mod", "lm pass", "", Expect::message,
                  "err_device_locked", {kModerator}},
        LoginCase{"StaffBanned", EntryPath::staff, "1001", "Banned Mod", "bm pass", "", Expect::ban, "", {kModerator}},
        LoginCase{"StaffRoomSuspended", EntryPath::staff, "1010", "Mod Mazen", "mod pass", "", Expect::suspended, "",
                  {kModerator}},
        LoginCase{"StaffRoomExpired", EntryPath::staff, "1013", "Mod Mazen", "mod pass", "", Expect::expired, "",
                  {kModerator}},
        LoginCase{"StaffPasswordOfSpacesIsSent", EntryPath::staff, "1001", "Mod Mazen", "   ", "", Expect::message,
                  "err_wrong_password", {kModerator}},
        LoginCase{"StaffMissingPassword", EntryPath::staff, "1001", "Mod Mazen", "", "", Expect::message,
                  "name_password_required", {}},
        LoginCase{"SupportEntersHidden", EntryPath::staff, "1001", "Support Sara", "support pass", "", Expect::joined,
                  "support", {kModerator, kModerator}, std::nullopt, true},
        LoginCase{"SupportCancelsTheChoice", EntryPath::staff, "1001", "Support Sara", "support pass", "",
                  Expect::nothing, "", {kModerator}, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EntryFlowTest, EveryEntrySendsTheInstallIdAnchorsAndToken)
{
    auto f = flow();
    run(f, EntryPath::guest, form("1001", "Layla"));
    run(f, EntryPath::staff, form("1001", "Master Mona", "master pass"));
    const QString installId = kv::test::await(scope->read(kv::core::deviceIdentityProvider).installId());
    const auto anchors = kv::test::await(scope->read(kv::core::deviceIdentityProvider).anchors());
    // One request for the guest and two for Master Mona, who is tried as a moderator first and
    // then as the master.
    ASSERT_EQ(entry().requests().size(), 3);
    for (const auto& r : entry().requests()) {
        EXPECT_TRUE(r.hadBearer) << r.path.toStdString();
        EXPECT_EQ(r.body.value("deviceId").toString(), installId);
        // Only the number of fingerprint entries is compared with the device's anchors, not their
        // content.
        EXPECT_EQ(r.body.value("fingerprint").toObject().keys().size(), anchors.size());
        EXPECT_FALSE(r.body.contains("hidden"));
    }
    // bodyKeys keeps the keys in the order they were sent, which a QJsonObject would not, since it
    // sorts them. The list is complete, so an unset avatar or code must not appear as an empty
    // key.
    EXPECT_EQ(entry().requests().at(0).bodyKeys,
              (QList<QString>{"roomId", "name", "royal", "deviceId", "fingerprint"}));
    EXPECT_EQ(entry().requests().at(0).body.value("royal"), QJsonValue(false));
    // Index 2 is the master login. The room id is not among its keys because it is part of the
    // path.
    EXPECT_EQ(entry().requests().at(2).bodyKeys, (QList<QString>{"name", "password", "deviceId", "fingerprint"}));
}

TEST_F(EntryFlowTest, RoyalLoginTakesTheGuestPathWithTheRoyalFlag)
{
    auto f = flow();
    run(f, EntryPath::roleCode, form("1001", "Royal Rana", "crown pass", "ROYAL1"));
    ASSERT_TRUE(view.joined.has_value());
    // The flag is state of the flow, set by the royal login and then sent along with the token
    // request that follows.
    EXPECT_TRUE(f->royal());
    // Index 0 is the royal login, index 1 the token request it leads to.
    const auto& token = entry().requests().at(1);
    EXPECT_EQ(token.body.value("royal"), QJsonValue(true));
    // The guest record: "cardDesign" but no "lockMode" or "entryEffect".
    EXPECT_EQ(view.joined->map().size(), 19);
    EXPECT_TRUE(view.joined->isRoyal());
    EXPECT_EQ(view.joined->cardDesign(), QStringLiteral("royal-empire"));
    EXPECT_FALSE(view.joined->map().contains("lockMode"));
    // The signed token carries the seeded member's metadata.
    const auto grant = standIn().sfuTokens().verify(view.joined->token());
    // The token is verified and not just decoded, so a value without a valid signature stops the
    // test here.
    ASSERT_TRUE(grant.has_value());
    EXPECT_EQ(grant->name, "Royal Rana");
    EXPECT_EQ(grant->room, "1001");
    EXPECT_EQ(grant->metadata.value("isRoyal"), QJsonValue(true));
    EXPECT_EQ(grant->metadata.value("royalFrame"), QJsonValue("crown"));
    EXPECT_EQ(grant->metadata.value("role"), QJsonValue("guest"));
    EXPECT_EQ(grant->metadata.value("banned"), QJsonValue(false));
    // A plain guest entry afterwards is not royal again.
    run(f, EntryPath::guest, form("1001", "Layla"));
    // The same flow object is used again, so this shows that the flag is reset and does not stick
    // to the next entry.
    EXPECT_FALSE(f->royal());
    EXPECT_EQ(entry().requests().last().body.value("royal"), QJsonValue(false));
}

TEST_F(EntryFlowTest, RoyalNotFoundFallsBackToTheMemberCodeWithTheSameValues)
{
    auto f = flow();
    EntryForm fm = form("1001", "Orange Omar", "orange pass", "ORANGE7");
    fm.avatar = QStringLiteral("http://127.0.0.1/a.png");
    run(f, EntryPath::roleCode, fm);
    ASSERT_EQ(entry().paths(), (QStringList{kRoyal, kOrange}));
    const auto& royal = entry().requests().at(0);
    const auto& orange = entry().requests().at(1);
    EXPECT_EQ(orange.roomId, "1001");
    // Both logins must carry the same password and code. Only the key of the code differs:
    // royalCode in the first request, orangeCode in the second.
    EXPECT_EQ(orange.body.value("password"), royal.body.value("password"));
    EXPECT_EQ(orange.body.value("orangeCode"), royal.body.value("royalCode"));
    EXPECT_EQ(orange.body.value("avatar"), QJsonValue("http://127.0.0.1/a.png"));
    // The chosen avatar goes to the member code login only.
    EXPECT_FALSE(royal.body.contains("avatar"));
    EXPECT_EQ(orange.bodyKeys,
              (QList<QString>{"name", "password", "orangeCode", "deviceId", "avatar", "fingerprint"}));
    ASSERT_TRUE(view.joined.has_value());
    // One field more than the 19 of a guest record.
    EXPECT_EQ(view.joined->map().size(), 20);
    EXPECT_EQ(view.joined->role(), "orange");
    EXPECT_TRUE(view.joined->entryEffect());
    // Compared as a set, so the order in which the permissions arrive does not matter.
    EXPECT_EQ(view.joined->permissions(), (QSet<QString>{"mic.kick", "room.lock"}));
    EXPECT_EQ(view.joined->lockMode(), "open");
    // The %NAME% placeholder is still there: the join record keeps the message as it was received.
    EXPECT_EQ(view.joined->welcomeMessage().text, QStringLiteral("أهلاً %NAME% في سهرة الفن"));
}

TEST_F(EntryFlowTest, SupportChoiceIsSentAsHidden)
{
    // False is a real answer and differs from no value: it sends the second login with hidden set
    // to false, whereas a cancelled question would end the entry after the first.
    view.visibilityAnswer = false;
    auto f = flow();
    run(f, EntryPath::staff, form("1001", "Support Sara", "support pass"));
    ASSERT_TRUE(view.joined.has_value());
    EXPECT_EQ(view.visibilityAsks, 1);
    // The first login cannot carry the choice, because the question comes up only once the account
    // has turned out to be a support one.
    EXPECT_FALSE(entry().requests().at(0).body.contains("hidden"));
    EXPECT_EQ(entry().requests().at(1).body.value("hidden"), QJsonValue(false));
    EXPECT_EQ(entry().requests().at(1).bodyKeys.last(), "hidden");
}

TEST_F(EntryFlowTest, ARoomIdHoldingASlashReachesItsOwnStaffLogin)
{
    auto f = flow();
    run(f, EntryPath::staff, form("club/7", "Mod Mazen", "mod pass"));
    ASSERT_EQ(entry().requests().size(), 1);
    EXPECT_EQ(entry().requests().at(0).path, kModerator);
    // The slash has to be encoded in the path. Unencoded, "club/7" would be two segments and the
    // request would not match the login route.
    EXPECT_EQ(entry().requests().at(0).roomId, QStringLiteral("club/7"));
    ASSERT_TRUE(view.joined.has_value());
    EXPECT_EQ(view.joined->role(), "admin");
}

TEST_F(EntryFlowTest, TheRoomIdIsOneEncodedSegmentOfTheLoginPath)
{
    auto f = flow();
    // A query or fragment in the id stays part of the id.
    const char* odd = "10 01?x=1#frag";
    run(f, EntryPath::staff, form(odd, "Mod Mazen", "mod pass"));
    ASSERT_FALSE(entry().requests().isEmpty());
    EXPECT_EQ(entry().requests().at(0).path, kModerator);
    // Space, question mark and hash must all come back unchanged, which shows that the id was
    // encoded once and decoded once.
    EXPECT_EQ(entry().requests().at(0).roomId, QString::fromUtf8(odd));
    // Slashes cannot walk the password over to another endpoint.
    entry().clearRequests();
    // The earlier requests were cleared first, so the count of royal logins below covers just
    // these two runs.
    run(f, EntryPath::staff, form("1001/../../../royal/login", "Mod Mazen", "mod pass"));
    run(f, EntryPath::roleCode, form("../../royal/login", "Nobody", "pass", "CODE"));
    // Only the member-code entry's own royal login reached "/royal/login".
    EXPECT_EQ(entry().paths().count(kRoyal), 1);
    for (const auto& r : entry().requests()) {
        if (r.path == kRoyal) {
            // The royal login on record must belong to the second run. A request with Mod Mazen's
            // name here would mean the staff login had left its own path.
            EXPECT_EQ(r.body.value("name"), QJsonValue("Nobody"));
        }
    }
}

TEST_F(EntryFlowTest, AProxyPageIsNeverShown)
{
    const QByteArray page = "<html><body><h1>502 Bad Gateway</h1>nginx</body></html>";
    // Both endpoints get the same HTML answer, since the guest and the staff path word their
    // failures differently: the first shows the bare status, the second puts "login" in front of
    // it.
    entry().setRawAnswer(kToken, 502, page, "text/html");
    entry().setRawAnswer(kModerator, 502, page, "text/html");
    auto f = flow();
    run(f, EntryPath::guest, form("1001", "Layla"));
    run(f, EntryPath::staff, form("1001", "Mod Mazen", "mod pass"));
    ASSERT_EQ(view.messages.size(), 2);
    EXPECT_EQ(view.messages.at(0), translator().tr("action_failed") + ": 502");
    EXPECT_EQ(view.messages.at(1), translator().tr("action_failed") + ": login 502");
    for (const QString& m : view.messages)
        EXPECT_FALSE(m.contains("html") || m.contains("nginx")) << m.toStdString();
    EXPECT_FALSE(view.joined.has_value());
}

TEST_F(EntryFlowTest, AnAnswerWithoutSfuTokenOrUrlIsAFailedEntry)
{
    auto f = flow();
    // Status 200 and "ok" are not enough for a join. The first answer lacks the token and the
    // second has an empty url, and both end in the same no_token message.
    entry().setRawAnswer(kToken, 200, R"({"ok":true,"url":"ws://127.0.0.1:1"})");
    run(f, EntryPath::guest, form("1001", "Layla"));
    entry().setRawAnswer(kModerator, 200, R"({"ok":true,"token":"abc","url":""})");
    run(f, EntryPath::staff, form("1001", "Mod Mazen", "mod pass"));
    EXPECT_FALSE(view.joined.has_value());
    EXPECT_EQ(view.messages, (QStringList{translator().tr("action_failed") + ": no_token",
                                          translator().tr("action_failed") + ": no_token"}));
    EXPECT_FALSE(view.lastBusy());
}

TEST_F(EntryFlowTest, AFlowWhoseSheetWentShowsNothing)
{
    auto f = flow();
    bool done = false;
    // The lambda captures nothing and takes everything as parameters, because those are copied
    // into the coroutine's frame. Only d is a reference, so done has to live until the task has
    // ended.
    auto runner = [](std::shared_ptr<RoomEntryFlow> flow, EntryForm fm, bool& d) -> QCoro::Task<> {
        co_await flow->enterAsStaff(fm);
        d = true;
    };
    // A QCoro task starts running when it is called, so the entry is already under way when
    // detach() comes.
    auto task = runner(f, form("1001", "Mod Mazen", "bad"), done);
    f->detach();
    f.reset();  // the sheet is gone; the flow keeps itself alive until it ends
    ASSERT_TRUE(kv::test::waitUntil([&] { return done; }));
    // The login was still sent and refused for its wrong password; only the showing of the result
    // is dropped.
    EXPECT_EQ(entry().paths(), QStringList{kModerator});
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_TRUE(view.outcomes.empty());
    EXPECT_FALSE(view.joined.has_value());
}

TEST_F(EntryFlowTest, AnEntryWaitsForThePreviousLeaveAtMostFourSeconds)
{
    kv::test::FakeScheduler fake;
    auto& leave = scope->read(kv::core::pendingLeaveProvider);
    // Stands for a leave that does not finish by itself: an hour is far longer than the test runs,
    // and the test ends it by hand.
    auto never = std::make_shared<QTimer>();
    never->setSingleShot(true);
    never->start(std::chrono::hours(1));
    // The timer is passed as an argument and not captured. This lambda is a temporary, so its
    // captures would be gone when the coroutine resumes, while a parameter lives in the
    // coroutine's frame.
    leave.set([](std::shared_ptr<QTimer> t) -> QCoro::Task<> { co_await *t; }(never));
    auto f = flow(fake);
    bool done = false;
    auto runner = [](std::shared_ptr<RoomEntryFlow> flow, EntryForm fm, bool& d) -> QCoro::Task<> {
        co_await flow->enterAsGuest(fm);
        d = true;
    };
    auto task = runner(f, form("1001", "Layla"), done);
    QTest::qWait(150);
    EXPECT_TRUE(entry().requests().isEmpty());  // nothing goes out while the leave is pending
    // Exactly one timer is armed, for four seconds, and it belongs to the fake scheduler, so it
    // does not run out in real time.
    EXPECT_EQ(fake.armed(), (std::vector<std::chrono::milliseconds>{4000ms}));
    // Makes the limit expire at once, which lets the entry go on although the leave is still
    // pending.
    ASSERT_TRUE(fake.fireNext());
    ASSERT_TRUE(kv::test::waitUntil([&] { return done; }));
    EXPECT_EQ(entry().paths(), QStringList{kToken});
    EXPECT_TRUE(view.joined.has_value());
    EXPECT_TRUE(leave.isPending());  // still the room session's to end
    // Restarting with zero makes the timer fire on the next turn of the event loop. The leave then
    // ends within the test and no suspended coroutine is left behind.
    never->start(0);
    ASSERT_TRUE(kv::test::waitUntil([&] { return !leave.isPending(); }));
}

TEST_F(EntryFlowTest, SecretsNeverReachTheLog)
{
    // Created before the flow, so that every line logged during the two entries is captured.
    kv::test::LogCapture log;
    auto f = flow();
    run(f, EntryPath::roleCode, form("1001", "Orange Omar", "orange pass", "ORANGE7"));
    // A refused login with a password of its own, so the failure path is searched for secrets as
    // well as the successful one.
    run(f, EntryPath::staff, form("1001", "Mod Mazen", "wrong secret pass"));
    ASSERT_TRUE(view.joined.has_value());
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("orange pass")) << line.toStdString();
        EXPECT_FALSE(line.contains("ORANGE7")) << line.toStdString();
        EXPECT_FALSE(line.contains("wrong secret pass")) << line.toStdString();
        // The token comes from the first run. The refused second one did not navigate, so
        // view.joined still holds it.
        EXPECT_FALSE(line.contains(view.joined->token())) << line.toStdString();
    }
}

}  // namespace
