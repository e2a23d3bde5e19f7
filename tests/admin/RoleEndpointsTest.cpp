// The stand-in decides every role call by itself, from the rights it recorded: the client's
// gates are skipped here on purpose, calling the API directly.
#include "ModeratorsFixture.h"

#include "core/api/ApiError.h"
#include "lobby/entry/EntryApi.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

namespace {

using kv::admin::ModerationAnswer;
using kv::admin::RoleApi;
using kv::test::await;

// The path check further down spells this id out as "/rooms/1001/...", so the two have to change
// together.
const QString kRoom = QStringLiteral("1001");
// The PIN the room starts with. The guard table below repeats it as the literal "13579", because
// its column holds plain C strings, so a change here must be made there too.
const QString kPin = QStringLiteral("13579");

class RoleEndpoints : public kv::test::ModeratorsFixture {
protected:
    // Folds "no refusal" into the text "<ok>", so that one string column in the tables can state
    // acceptance as well as a refusal.
    QString reasonOf(const ModerationAnswer& a) { return a.refusal().value_or(QVariant(QStringLiteral("<ok>"))).toString(); }
};

// ---------------------------------------------------------------- refusals without any client gate

struct RefusalCase {
    // Shown in failure messages through PrintTo. The test's own name still ends in the row's
    // index, since the table is instantiated without a name generator.
    const char* name;
    const char* as;  // "master", "manager", "guest", "support"
    // The request is stored, not sent: it runs in the test body, after the caller has been chosen,
    // and gets the RoleApi of that moment.
    std::function<QCoro::Task<ModerationAnswer>(RoleApi)> call;
    const char* reason;  // "<ok>": accepted
};
// GoogleTest finds this by argument-dependent lookup. Without it a failing row would be printed as
// the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class RoleRefusals : public RoleEndpoints, public ::testing::WithParamInterface<RefusalCase> {};

// The caller has to be set before the stored request runs, as the answer depends on who asks. A
// word in "as" other than master, manager or support runs as guest.
TEST_P(RoleRefusals, TheServerAnswersWithItsReason)
{
    const RefusalCase& c = GetParam();
    const QString as = QLatin1String(c.as);
    if (as == QLatin1String("master"))
        asMaster();
    else if (as == QLatin1String("manager"))
        asManager();
    else if (as == QLatin1String("support"))
        asSupport();
    else
        asGuest();
    const ModerationAnswer a = run(c.call(roleApi()));
    EXPECT_EQ(reasonOf(a), QString::fromUtf8(c.reason));
}

QStringList keys(std::initializer_list<const char*> k)
{
    QStringList out;
    for (const char* s : k)
        out << QString::fromUtf8(s);
    return out;
}

// The lambda outlives this call, so it captures by value. For name, colour and password that
// copies only the pointer, which is fine for string literals; a pointer into a temporary buffer
// would dangle by the time the test runs. The defaults fill the fields a row doesn't care about.
auto create(const char* name, const char* color, QStringList perms = {}, const char* password = "pw")
{
    return [=](RoleApi api) {
        return api.createRole(kRoom, QString::fromUtf8(name), QString::fromUtf8(password), QString::fromUtf8(color),
                              perms);
    };
}

// Refused rows are kept otherwise valid, so that the reason can have one cause only: guestDeletes
// and managerSetsPin send the right PIN and still get "no_permission". Neighbouring rows mark the
// borders. A manager may create a green role but not a blue one, and green takes "mic.give" alone
// but not together with "room.lock". A name of two blanks counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Table, RoleRefusals,
    ::testing::Values(
        RefusalCase{"guestCreates", "guest", create("New", "green"), "no_permission"},
        RefusalCase{"guestDeletes", "guest", [](RoleApi a) { return a.deleteRole(kRoom, QStringLiteral("Plain Pat"), kPin); },
                    "no_permission"},
        RefusalCase{"guestGrantsRoyal", "guest",
                    [](RoleApi a) {
                        // A colour and a permission list make this call a grant. The guard test
                        // below passes nullopt for both, which turns the same call into the
                        // removal of the royal rights.
                        return a.addRoyalModerator(kRoom, QStringLiteral("Old Royal"), QStringLiteral("green"),
                                                   QStringList{}, std::nullopt);
                    },
                    "no_permission"},
        RefusalCase{"managerSetsPin", "manager",
                    [](RoleApi a) { return a.setRolePin(kRoom, QStringLiteral("1234"), kPin); }, "no_permission"},
        RefusalCase{"managerAdopts", "manager", [](RoleApi a) { return a.adoptOrange(kRoom, QStringLiteral("FREE1")); },
                    "no_permission"},
        RefusalCase{"missingName", "master", create("  ", "green"), "missing_fields"},
        RefusalCase{"missingPassword", "master", create("New", "green", {}, ""), "missing_fields"},
        RefusalCase{"seededName", "master", create("Master Mona", "green"), "name_reserved"},
        RefusalCase{"takenName", "master", create("Plain Pat", "green"), "name_taken"},
        RefusalCase{"unknownColour", "master", create("New", "mystery"), "unknown_color"},
        RefusalCase{"masterColour", "master", create("New", "master"), "reserved_color"},
        RefusalCase{"orangeColour", "master", create("New", "orange"), "reserved_color"},
        RefusalCase{"royalColour", "master", create("New", "royal"), "reserved_color"},
        RefusalCase{"beyondTheColour", "master", create("New", "green", keys({"mic.give", "room.lock"})),
                    "exceeds_color"},
        RefusalCase{"managerOnItsOwnRank", "manager", create("New", "blue"), "hierarchy"},
        RefusalCase{"managerOnHigherRank", "manager", create("New", "admin"), "hierarchy"},
        RefusalCase{"managerBelowItsRank", "manager", create("New", "green", keys({"mic.give"})), "<ok>"},
        RefusalCase{"managerEditsItsRank", "manager",
                    [](RoleApi a) {
                        // The body asks for no change at all, so the refusal comes from the rank
                        // of the row and not from anything in the request.
                        return a.updateRole(kRoom, QStringLiteral("Plain Pat"), nlohmann::ordered_json::object());
                    },
                    "hierarchy"},
        RefusalCase{"unknownRoyal", "master",
                    [](RoleApi a) {
                        return a.addRoyalModerator(kRoom, QStringLiteral("Nobody"), QStringLiteral("green"),
                                                   QStringList{}, std::nullopt);
                    },
                    "not_found"},
        RefusalCase{"royalGrant", "master",
                    [](RoleApi a) {
                        // Accepted although a PIN is set and none is sent: a grant isn't guarded.
                        // The same call as a removal is answered with "pin_required" in the guard
                        // table.
                        return a.addRoyalModerator(kRoom, QStringLiteral("Old Royal"), QStringLiteral("green"),
                                                   keys({"user.warn"}), std::nullopt);
                    },
                    "<ok>"},
        RefusalCase{"badNewPin", "master", [](RoleApi a) { return a.setRolePin(kRoom, QStringLiteral("12a4"), kPin); },
                    "pin_invalid"},
        RefusalCase{"noOldPin", "master",
                    [](RoleApi a) { return a.setRolePin(kRoom, QStringLiteral("2468"), std::nullopt); },
                    "old_pin_required"},
        RefusalCase{"supportChangesWithoutOld", "support",
                    [](RoleApi a) { return a.setRolePin(kRoom, QStringLiteral("2468"), std::nullopt); }, "<ok>"},
        RefusalCase{"unknownRoleDeleted", "support",
                    [](RoleApi a) { return a.deleteRole(kRoom, QStringLiteral("Nobody"), std::nullopt); },
                    "not_found"}));

// The role exists and the PIN is right, which leaves the missing bearer as the only ground for the
// 401.
TEST_F(RoleEndpoints, WithoutABearerEveryCallIsRefused)
{
    kv::core::ApiClient anonymous(nullptr, nullptr, kv::core::ApiClient::Options{baseUrl()});
    const ModerationAnswer a = run(RoleApi(anonymous).deleteRole(kRoom, QStringLiteral("Plain Pat"), kPin));
    EXPECT_EQ(a.status, 401);
    // The status alone wouldn't show that the deletion was stopped before it took effect.
    EXPECT_TRUE(hasRole(QStringLiteral("Plain Pat")));
}

TEST_F(RoleEndpoints, TheRoleListNeedsTheRightToManage)
{
    asGuest();
    // This call returns rows and not a ModerationAnswer, so a refusal arrives as a thrown ApiError
    // and there is no reason to pass to reasonOf().
    EXPECT_THROW((void)run(roleApi().roomRoles(kRoom)), kv::core::ApiError);
    asManager();
    const auto list = run(roleApi().roomRoles(kRoom));
    // A fatal check, because at(3) and at(0) below need those rows to exist.
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list.at(3).name(), QStringLiteral("a/b#c%"));
    EXPECT_FALSE(list.at(0).row.contains(QLatin1String("password")));
}

// ---------------------------------------------------------------- the PIN guard, on the server

struct GuardCase {
    const char* name;
    const char* as;
    // False clears the room's PIN before the first call; otherwise the room keeps kPin.
    bool pinSet;
    // nullopt means that no PIN is sent at all, which is a different request from one with an
    // empty PIN.
    std::optional<const char*> pin;
    // Expected of all three removals, apart from the two that a manager may not do under any PIN.
    const char* reason;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
class RolePinGuardOnServer : public RoleEndpoints, public ::testing::WithParamInterface<GuardCase> {};

// One row drives three removals in turn against the same room, so the reason must not depend on
// which of them is asked. No row sends a wrong PIN: that would use up tries from call to call, and
// the count has its own test below.
TEST_P(RolePinGuardOnServer, EveryRemovalChecksThePin)
{
    const GuardCase& c = GetParam();
    if (QLatin1String(c.as) == QLatin1String("support"))
        asSupport();
    else if (QLatin1String(c.as) == QLatin1String("manager"))
        asManager();
    else
        asMaster();
    if (!c.pinSet)
        roles().clearPin(kRoom);
    const std::optional<QString> pin = c.pin ? std::optional<QString>(QString::fromUtf8(*c.pin)) : std::nullopt;
    // The three guarded removals, each on a row the caller outranks.
    const QString deleted = reasonOf(run(roleApi().deleteRole(kRoom, QStringLiteral("Locked Lina"), pin)));
    const QString royal = reasonOf(run(
        roleApi().addRoyalModerator(kRoom, QStringLiteral("Orange Royal"), std::nullopt, std::nullopt, pin)));
    const QString code = reasonOf(run(roleApi().removeOrange(kRoom, QStringLiteral("Orange Omar"), pin)));
    const QString expected = QString::fromUtf8(c.reason);
    EXPECT_EQ(deleted, expected);
    // The manager's blue is below the row's orange, whatever the PIN.
    EXPECT_EQ(royal, QLatin1String(c.as) == QLatin1String("manager") ? QStringLiteral("hierarchy") : expected);
    // A manager gets "no_permission" both with the right PIN and in a room without one, where the
    // deletion above says "pin_not_set". The right to remove codes is therefore checked ahead of
    // the PIN.
    if (QLatin1String(c.as) != QLatin1String("manager"))
        EXPECT_EQ(code, expected);
    else
        EXPECT_EQ(code, QStringLiteral("no_permission"));
    // The row may be gone only if the deletion was accepted; a refusal has to leave it in place.
    EXPECT_EQ(hasRole(QStringLiteral("Locked Lina")), expected != QLatin1String("<ok>"));
    // What was sent: a "pin" only when one was given.
    const auto& sent = roles().requests();
    ASSERT_FALSE(sent.isEmpty());
    // first() is the deletion, the earliest of the three calls. Comparing the whole key list also
    // rules out a "pin" sent as null or empty when none was given.
    EXPECT_EQ(sent.first().bodyKeys, c.pin ? QList<QString>{QStringLiteral("pin")} : QList<QString>{});
}

// Whether the caller is exempt comes first, then whether a PIN exists, then the PIN itself.
// Support passes without one in either state. In a room with no PIN, the master's "13579" gives
// "pin_not_set" and not "pin_wrong", and the manager who sends nothing gets "pin_not_set" and not
// "pin_required".
INSTANTIATE_TEST_SUITE_P(
    Table, RolePinGuardOnServer,
    ::testing::Values(GuardCase{"exemptWithoutPin", "support", true, std::nullopt, "<ok>"},
                      GuardCase{"exemptWithoutAnyPinSet", "support", false, std::nullopt, "<ok>"},
                      GuardCase{"setRightPin", "master", true, "13579", "<ok>"},
                      GuardCase{"setNoPin", "master", true, std::nullopt, "pin_required"},
                      GuardCase{"notSet", "master", false, "13579", "pin_not_set"},
                      GuardCase{"notSetNotOwner", "manager", false, std::nullopt, "pin_not_set"},
                      GuardCase{"setNotOwnerRightPin", "manager", true, "13579", "<ok>"}));

// Five wrong tries lock the room's PIN: the first leaves 4, the second 3, and the fifth is itself
// answered with "pin_locked". The right PIN in between is spent on another role, so that "Plain
// Pat" is still there to be refused later.
TEST_F(RoleEndpoints, WrongPinsCountDownThenLockAndARightOneResets)
{
    asMaster();
    const QString name = QStringLiteral("Plain Pat");
    ModerationAnswer a = run(roleApi().deleteRole(kRoom, name, QStringLiteral("0000")));
    EXPECT_EQ(reasonOf(a), QStringLiteral("pin_wrong"));
    EXPECT_EQ(a.body.value(QLatin1String("attemptsLeft")).toInt(), 4);
    a = run(roleApi().deleteRole(kRoom, name, QStringLiteral("0000")));
    EXPECT_EQ(a.body.value(QLatin1String("attemptsLeft")).toInt(), 3);
    // A right PIN resets the count.
    EXPECT_TRUE(run(roleApi().deleteRole(kRoom, QStringLiteral("Ghost Gus"), kPin)).succeeded());
    EXPECT_EQ(roles().wrongPinTries(kRoom), 0);
    // Four tries, leaving 4, 3, 2 and 1. The next one, after the loop, is the fifth and sets the
    // lock.
    for (int left = 4; left >= 1; --left) {
        a = run(roleApi().deleteRole(kRoom, name, QStringLiteral("1111")));
        EXPECT_EQ(a.body.value(QLatin1String("attemptsLeft")).toInt(), left);
    }
    a = run(roleApi().deleteRole(kRoom, name, QStringLiteral("1111")));
    EXPECT_EQ(reasonOf(a), QStringLiteral("pin_locked"));
    // Locked: even the right PIN is refused, whatever the client sends.
    a = run(roleApi().deleteRole(kRoom, name, kPin));
    EXPECT_EQ(reasonOf(a), QStringLiteral("pin_locked"));
    // The lock belongs to the room's PIN and not to one kind of request, so a different removal is
    // refused as well.
    EXPECT_EQ(reasonOf(run(roleApi().removeOrange(kRoom, QStringLiteral("Orange Omar"), kPin))),
              QStringLiteral("pin_locked"));
    // Eight deletions of this role have been refused by now, the last of them with the right PIN.
    EXPECT_TRUE(hasRole(name));
    // Ends the lock directly, so the test doesn't have to wait for it to run out.
    roles().endPinLock(kRoom);
    EXPECT_TRUE(run(roleApi().deleteRole(kRoom, name, kPin)).succeeded());
    EXPECT_FALSE(hasRole(name));
}

// Changing the PIN must not offer a way to guess it for free: a wrong old PIN leaves 4 tries, just
// as a wrong PIN on a first deletion does.
TEST_F(RoleEndpoints, AWrongOldPinCountsAsAWrongTry)
{
    asMaster();
    const ModerationAnswer a = run(roleApi().setRolePin(kRoom, QStringLiteral("2468"), QStringLiteral("9999")));
    EXPECT_EQ(reasonOf(a), QStringLiteral("pin_wrong"));
    EXPECT_EQ(a.body.value(QLatin1String("attemptsLeft")).toInt(), 4);
    EXPECT_TRUE(run(roleApi().setRolePin(kRoom, QStringLiteral("2468"), kPin)).succeeded());
    // Deleting with "2468" proves that the change took effect, which the accepted answer alone
    // wouldn't.
    EXPECT_TRUE(run(roleApi().deleteRole(kRoom, QStringLiteral("Plain Pat"), QStringLiteral("2468"))).succeeded());
}

// The flags have to agree with what the calls do: needsOld is true for the master, who gets
// "old_pin_required" without the old PIN, and false for support, whose change passes without it.
// For the manager both canSet and exempt must be false, as the last check negates an "or".
TEST_F(RoleEndpoints, APinStateFollowsTheCallersRole)
{
    asMaster();
    auto s = run(roleApi().rolePinState(kRoom));
    EXPECT_TRUE(s.canSet() && s.isSet() && s.needsOld() && !s.exempt());
    asSupport();
    s = run(roleApi().rolePinState(kRoom));
    EXPECT_TRUE(s.canSet() && s.isSet() && !s.needsOld() && s.exempt());
    asManager();
    s = run(roleApi().rolePinState(kRoom));
    EXPECT_FALSE(s.canSet() || s.exempt());
}

// ---------------------------------------------------------------- names, holders, logins

TEST_F(RoleEndpoints, ANameWithSlashHashAndPercentIsOneRole)
{
    asMaster();
    nlohmann::ordered_json changes;
    changes["permissions"] = nlohmann::ordered_json::array({"user.warn"});
    EXPECT_TRUE(run(roleApi().updateRole(kRoom, QStringLiteral("a/b#c%"), changes)).succeeded());
    // The name has to travel as a single path segment: "/" becomes %2F, "#" becomes %23 and "%"
    // becomes %25. Left raw, the slash would split the segment and the "#" would begin a fragment.
    EXPECT_EQ(roles().requests().last().path, QStringLiteral("/rooms/1001/roles/a%2Fb%23c%25"));
    EXPECT_EQ(roles().role(kRoom, QStringLiteral("a/b#c%"))->value(QLatin1String("permissions")).toArray(),
              QJsonArray{QStringLiteral("user.warn")});
    EXPECT_TRUE(run(roleApi().deleteRole(kRoom, QStringLiteral("a/b#c%"), kPin)).succeeded());
    EXPECT_FALSE(hasRole(QStringLiteral("a/b#c%")));
    EXPECT_TRUE(hasRole(QStringLiteral("Plain Pat")));
}

// Follows a role from its creation through a visitor's login to the membership it gives. The login
// request carries no colour and no permissions, so those found on the member can only come from
// the role's row.
TEST_F(RoleEndpoints, ACreatedRoleSignsInWithItsPasswordNameColourAndKeys)
{
    asMaster();
    ASSERT_TRUE(run(roleApi().createRole(kRoom, QStringLiteral("Night Nada"), QStringLiteral("night pass"),
                                         QStringLiteral("green"), QStringList{QStringLiteral("user.warn")}))
                    .succeeded());
    kv::lobby::EntryRequest r;
    r.roomId = kRoom;
    r.name = QStringLiteral("Night Nada");
    r.password = QStringLiteral("wrong");
    r.deviceId = QStringLiteral("install-9");
    // Tried before the right password, while nobody holds the role yet. Only the throw is checked,
    // not its type.
    EXPECT_ANY_THROW((void)await(kv::lobby::EntryApi(visitor()).moderatorLogin(r)));
    r.password = QStringLiteral("night pass");
    const QJsonObject join = await(kv::lobby::EntryApi(visitor()).moderatorLogin(r));
    EXPECT_FALSE(join.isEmpty());
    const QString visitorId = visitorAuth->currentSession()->user.id;
    const auto grant = admin().member(kRoom, visitorId);
    ASSERT_TRUE(grant.has_value());
    EXPECT_EQ(grant->member.name, QStringLiteral("Night Nada"));
    EXPECT_EQ(grant->member.colorKey, QStringLiteral("green"));
    EXPECT_EQ(grant->permissions, QJsonArray{QStringLiteral("user.warn")});
    // Now held; a change reaches its holder at once.
    EXPECT_EQ(roles().role(kRoom, QStringLiteral("Night Nada"))->value(QLatin1String("claimed_by_uid")).toString(),
              visitorId);
    nlohmann::ordered_json changes;
    changes["permissions"] = nlohmann::ordered_json::array({"mic.give", "user.warn"});
    ASSERT_TRUE(run(roleApi().updateRole(kRoom, QStringLiteral("Night Nada"), changes)).succeeded());
    // Looked up again, because "grant" is a copy taken before the change.
    EXPECT_EQ(admin().member(kRoom, visitorId)->permissions,
              (QJsonArray{QStringLiteral("mic.give"), QStringLiteral("user.warn")}));
}

// Takes one code through a full round: free, adopted, taken, removed, free again. The refused
// adoptions in the middle must not disturb it.
TEST_F(RoleEndpoints, AdoptedCodesBecomeOrangeRowsAndRemovalFreesThem)
{
    asMaster();
    auto look = run(roleApi().lookupOrange(kRoom, QStringLiteral("FREE1")));
    EXPECT_TRUE(look.ok() && look.isFree());
    EXPECT_EQ(look.name(), QStringLiteral("Free Fadi"));
    ASSERT_TRUE(run(roleApi().adoptOrange(kRoom, QStringLiteral("FREE1"))).succeeded());
    EXPECT_EQ(roles().role(kRoom, QStringLiteral("Free Fadi"))->value(QLatin1String("color_key")).toString(),
              QStringLiteral("orange"));
    look = run(roleApi().lookupOrange(kRoom, QStringLiteral("FREE1")));
    EXPECT_FALSE(look.isFree());
    EXPECT_EQ(reasonOf(run(roleApi().adoptOrange(kRoom, QStringLiteral("FREE1")))), QStringLiteral("already_here"));
    EXPECT_EQ(reasonOf(run(roleApi().adoptOrange(kRoom, QStringLiteral("ELSE1")))), QStringLiteral("in_other_room"));
    EXPECT_EQ(reasonOf(run(roleApi().adoptOrange(kRoom, QStringLiteral("PROT1")))), QStringLiteral("orange_protected"));
    EXPECT_EQ(reasonOf(run(roleApi().adoptOrange(kRoom, QStringLiteral("NOPE")))), QStringLiteral("not_found"));
    // Adoption goes by the code, removal by the name of the row it became.
    ASSERT_TRUE(run(roleApi().removeOrange(kRoom, QStringLiteral("Free Fadi"), kPin)).succeeded());
    EXPECT_TRUE(run(roleApi().lookupOrange(kRoom, QStringLiteral("FREE1"))).isFree());
}

}  // namespace
