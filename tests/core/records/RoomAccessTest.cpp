/*
 * Checks the rules that turn a member's role, permissions and colour key into what they may do in
 * a room, and the reading of room settings from server JSON. One table runs every gate for each
 * kind of member, and another picks a colour row's default permissions. The settings tests start
 * from a join record, where missing keys give defaults, and then apply a system packet as a
 * partial change on top.
 */
#include "core/records/RoomAccess.h"
#include "core/records/RoomJoinInfo.h"
#include "core/records/RoomSettings.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using kv::core::RoomAccess;
using kv::core::RoomJoinInfo;
using kv::core::RoomSettings;
using kv::core::RoomSettingsChange;

struct GateCase {
    const char* name;
    const char* role;
    QStringList permissions;
    // No value means that the member has no colour key, which is not the same as the key "orange";
    // the password gate depends on it.
    std::optional<QString> colorKey;
    // Expected: staffOrPermitted, manageMic, staffRole, music, games, settings, password, banGlobal, owner,
    // and hasRoomPermission("user.kick").
    bool staffOrPermitted, manageMic, staffRole, music, games, settings, password, banGlobal, owner, kick;
};

class Gates : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gates, EveryGateFollowsRoleAndPermissions)
{
    const GateCase& c = GetParam();
    const RoomAccess a{QString::fromLatin1(c.role), QSet<QString>(c.permissions.begin(), c.permissions.end()),
                       c.colorKey};
    EXPECT_EQ(a.isStaffOrPermitted(), c.staffOrPermitted);
    EXPECT_EQ(a.canManageMic(), c.manageMic);
    EXPECT_EQ(a.isStaffRole(), c.staffRole);
    EXPECT_EQ(a.canManageMusic(), c.music);
    EXPECT_EQ(a.canStartGames(), c.games);
    EXPECT_EQ(a.canOpenRoomSettings(), c.settings);
    // The argument tells whether the member is royal. For others, the rows let an owner role or a
    // colour key other than orange pass: viewer with "blue" may, gatekeeper with "orange" and
    // archivist with no key may not.
    EXPECT_EQ(a.canChangeOwnPassword(false), c.password);
    EXPECT_EQ(a.canBanGlobally(), c.banGlobal);
    EXPECT_EQ(a.isOwnerRole(), c.owner);
    EXPECT_EQ(a.hasRoomPermission(QStringLiteral("user.kick")), c.kick);
    // Both calls must give the same answer, also for staff who pass by role without having the
    // permission in their list.
    EXPECT_EQ(a.allows(QStringLiteral("user.kick")), c.kick);
}

// The rows differ where gates are easily confused. Orange is staff and may kick with an empty
// permission list, yet is no owner. Master has every gate but the global ban. "mic.kick_all" opens
// the mic gate but not "user.kick", and "room.access_control" opens the settings, while
// "room.backup" and "room.grant_log_view" do not.
INSTANTIATE_TEST_SUITE_P(
    Roles, Gates,
    ::testing::Values(
        //                                                                som  mic   stf  mus  gam  set  pwd  ban  own  kick
        GateCase{"guest", "guest", {}, std::nullopt, false, false, false, false, false, false, false, false, false, false},
        GateCase{"kickAllOnly", "mic_chief", {"mic.kick_all"}, std::nullopt, true, true, false, false, false, false, false,
                 false, false, false},
        GateCase{"master", "master", {}, std::nullopt, true, true, true, true, true, true, true, false, true, true},
        GateCase{"orange", "orange", {}, QStringLiteral("orange"), true, true, true, true, true, true, false, false, false,
                 true},
        GateCase{"support", "support", {}, std::nullopt, true, true, true, true, true, true, true, true, true, true},
        GateCase{"admin", "admin", {}, QStringLiteral("admin"), true, true, true, true, true, true, true, true, true, true},
        GateCase{"backupOnly", "archivist", {"room.backup"}, std::nullopt, true, false, false, false, false, false, false,
                 false, false, false},
        GateCase{"grantLogViewOnly", "viewer", {"room.grant_log_view"}, QStringLiteral("blue"), true, false, false, false,
                 false, false, true, false, false, false},
        GateCase{"accessControl", "gatekeeper", {"room.access_control"}, QStringLiteral("orange"), true, false, false,
                 false, false, true, false, false, false, false},
        GateCase{"helper", "helper", {"mic.give", "user.kick", "room.music", "game.start"}, QStringLiteral("green"), true,
                 true, false, true, true, false, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomAccessTest, ARoyalMemberWithAColourKeyMayNotChangeItsPassword)
{
    const RoomAccess a{QStringLiteral("helper"), {}, QStringLiteral("green")};
    EXPECT_TRUE(a.canChangeOwnPassword(false));
    // Being royal takes the right away from a member who has it through the colour key, but not
    // from an owner role such as master.
    EXPECT_FALSE(a.canChangeOwnPassword(true));
    EXPECT_TRUE((RoomAccess{QStringLiteral("master"), {}, std::nullopt}).canChangeOwnPassword(true));
}

TEST(RoomAccessTest, TheCataloguesHoldTheirKeys)
{
    EXPECT_EQ(kv::core::permissionKeys().size(), 29);
    // The first and last keys pin the order of the list, which the count alone would not.
    EXPECT_EQ(kv::core::permissionKeys().first(), "chat.clear");
    EXPECT_EQ(kv::core::permissionKeys().last(), "user.warn");
    EXPECT_EQ(kv::core::roomSettingsPermissions().size(), 11);
    EXPECT_EQ(kv::core::unassignablePermissions().size(), 6);
    EXPECT_FALSE(kv::core::ownerRoles().contains("orange"));
    // Catches a misspelt settings permission, which would leave the count of 11 unchanged but
    // match no known key.
    for (const QString& k : kv::core::roomSettingsPermissions())
        EXPECT_TRUE(kv::core::permissionKeys().contains(k)) << k.toStdString();
}

struct DefaultsCase {
    const char* name;
    const char* rows;  // JSON list
    const char* key;
    QStringList expected;
};

class Defaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(Defaults, TheRowsPermissionsWithoutTheUnassignableOnes)
{
    QList<QVariantMap> rows;
    for (const QVariant& v : QJsonDocument::fromJson(GetParam().rows).toVariant().toList())
        rows.append(v.toMap());
    EXPECT_EQ(kv::core::defaultPermissionsFor(rows, QString::fromLatin1(GetParam().key)), GetParam().expected);
}

// An empty "permissions" list is an answer and wins over the defaults, while null falls back to
// them. In the order case five entries shrink to two: "mic.kick_all" and "chat.close" are
// unassignable and 3 is no string. Of two rows with the same key only the first counts; they are
// not merged.
INSTANTIATE_TEST_SUITE_P(
    Rows, Defaults,
    ::testing::Values(
        DefaultsCase{"noRow", R"([{"key":"blue","permissions":["user.kick"]}])", "red", {}},
        DefaultsCase{"neitherList", R"([{"key":"red"}])", "red", {}},
        DefaultsCase{"emptyPermissionsWin", R"([{"key":"red","permissions":[],"default_permissions":["user.kick"]}])",
                     "red", {}},
        DefaultsCase{"nullPermissionsUseDefaults",
                     R"([{"key":"red","permissions":null,"default_permissions":["user.warn","room.logs"]}])", "red",
                     {"user.warn"}},
        DefaultsCase{"orderKeptUnassignableDropped",
                     R"([{"key":"red","permissions":["user.warn","mic.kick_all","user.kick","chat.close",3]}])", "red",
                     {"user.warn", "user.kick"}},
        DefaultsCase{"firstMatchingRow", R"([{"key":"red","permissions":["a"]},{"key":"red","permissions":["b"]}])",
                     "red", {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Malformed JSON gives an empty object here, not an error, so a typing mistake in a test's text
// would show up as default settings.
RoomJoinInfo joinOf(const char* json)
{
    return RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, QJsonDocument::fromJson(json).object(), "Room", "Me",
                                    std::nullopt);
}

TEST(RoomSettingsTest, AnEmptyJoinRecordGivesTheDefaults)
{
    const RoomSettings s = RoomSettings::fromJoin(joinOf("{}"));
    EXPECT_EQ(s.accessCamera, "everyone");
    EXPECT_EQ(s.accessPrivate, "everyone");
    EXPECT_EQ(s.accessMic, "everyone");
    EXPECT_EQ(s.lockMode, "open");
    EXPECT_EQ(s.background, "none");
    // Optional, so "not sent" stays distinct from an object without entries.
    EXPECT_FALSE(s.barColors);
    EXPECT_TRUE(s.welcomeMessage.text.isEmpty());
    EXPECT_FALSE(s.welcomeMessage.bg);
}

TEST(RoomSettingsTest, TheJoinRecordsValuesAreRead)
{
    const RoomSettings s = RoomSettings::fromJoin(
        joinOf(R"({"accessCamera":"none","accessPrivate":"moderators","accessMic":"odd","lockMode":"code",
                   "background":"http://x/b.png","barColors":{"top":{"bg":"#000000"}},"welcomeMessage":"hi"})"));
    EXPECT_EQ(s.accessCamera, "none");
    EXPECT_EQ(s.accessPrivate, "moderators");
    // An access value outside the usual words is kept as sent, not replaced by the default.
    EXPECT_EQ(s.accessMic, "odd");
    EXPECT_EQ(s.lockMode, "code");
    EXPECT_EQ(s.background, "http://x/b.png");
    // Has to stop the test when unset, since the next check dereferences it.
    ASSERT_TRUE(s.barColors);
    EXPECT_EQ(s.barColors->value("top").toMap().value("bg"), "#000000");
    // A welcome message sent as a plain string fills only the text and leaves the colours unset.
    // Sent as an object it can carry colours without a text, as the next test shows.
    EXPECT_EQ(s.welcomeMessage.text, "hi");
    EXPECT_FALSE(s.welcomeMessage.fg);
}

TEST(RoomSettingsTest, BarColorsThatAreNoObjectAndAWelcomeWithoutTextGiveNothing)
{
    const RoomSettings s = RoomSettings::fromJoin(joinOf(R"({"barColors":"#fff","welcomeMessage":{"bg":"#111111"}})"));
    EXPECT_FALSE(s.barColors);
    EXPECT_TRUE(s.welcomeMessage.text.isEmpty());
    EXPECT_EQ(s.welcomeMessage.bg, "#111111");
    // A list is valid JSON but no object, so it is ignored just like the string above.
    EXPECT_FALSE(RoomSettings::fromJoin(joinOf(R"({"barColors":["#fff"]})")).barColors);
}

TEST(RoomSettingsTest, ASystemPacketChangesEveryKeyWithItsType)
{
    const RoomSettingsChange c = RoomSettingsChange::fromSystem(
        QJsonDocument::fromJson(R"({"type":"system","camAccess":"none","pmAccess":5,"background":"b",
                                    "barColors":{"top":{}}})")
            .object());
    EXPECT_EQ(c.camAccess, "none");
    // The number 5 has the wrong type and counts as absent, the same as the missing mic key.
    // Applied to the defaults, the private access therefore stays "everyone".
    EXPECT_FALSE(c.pmAccess);
    EXPECT_FALSE(c.micAccess);
    const RoomSettings s = c.appliedTo(RoomSettings{});
    EXPECT_EQ(s.accessCamera, "none");
    EXPECT_EQ(s.accessPrivate, "everyone");
    EXPECT_EQ(s.background, "b");
    // An object whose "top" is empty still counts as bar colours being set.
    EXPECT_TRUE(s.barColors);
    // A packet without known keys yields an empty change.
    EXPECT_TRUE(RoomSettingsChange::fromSystem({}).isEmpty());
}

}  // namespace
