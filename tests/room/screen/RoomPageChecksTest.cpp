/*
 * Checks the room page's pure decisions: time labels, permissions, access levels, colours, the
 * rejoin answer, the order of participants and the connection notice. Each test hands plain values
 * to a function and compares the result, with no widgets, server or event loop. Where a function
 * has many cases they sit in a table, one row for each rule or edge. Several rows hold unknown
 * keys, absent values or wrong types, and fix what the page falls back to.
 */
#include "core/i18n/Translator.h"
#include "room/screen/ConnectionDisplay.h"
#include "room/screen/ParticipantSort.h"
#include "room/screen/RejoinAnswer.h"
#include "room/screen/RoleColors.h"
#include "room/screen/RoomChecks.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace kv::room;

struct MicCase {
    int seconds;
    const char* shown;  // "{sec}" stands for the translated "sec"
};
class MicRemaining : public ::testing::TestWithParam<MicCase> {};
TEST_P(MicRemaining, ReadsAsMinutesAndSecondsFromAMinuteOn)
{
    const kv::core::Translator t(kv::core::AppLang::en);
    QString want = QString::fromUtf8(GetParam().shown);
    // The unit comes from the same translator that the function gets, so the test holds the format
    // and not the wording.
    want.replace(QStringLiteral("{sec}"), t.tr("sec"));
    EXPECT_EQ(formatMicRemaining(GetParam().seconds, t), want);
}
// The change comes at exactly 60. From there the seconds are padded to two digits, so 65 gives
// 1:05, while the minutes are not padded and simply grow, as in 12:00 for 720.
INSTANTIATE_TEST_SUITE_P(Table, MicRemaining,
                         ::testing::Values(MicCase{59, "59{sec}"}, MicCase{60, "1:00"}, MicCase{65, "1:05"},
                                           MicCase{125, "2:05"}, MicCase{720, "12:00"}, MicCase{0, "0{sec}"}));

struct PermissionCase {
    const char* role;
    QStringList permissions;
    const char* key;
    bool granted;
};
class RoomPermission : public ::testing::TestWithParam<PermissionCase> {};
TEST_P(RoomPermission, StaffPassEveryKeyOthersOnlyTheirOwn)
{
    const auto& c = GetParam();
    const QSet<QString> perms(c.permissions.begin(), c.permissions.end());
    EXPECT_EQ(hasRoomPermission(QString::fromLatin1(c.role), perms, QString::fromLatin1(c.key)), c.granted);
}
// orange, master, admin and support pass with an empty set, even for the made-up key "x".
// "moderator" is not among them and, like a guest, needs the key in its own set.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomPermission,
    ::testing::Values(PermissionCase{"orange", {}, "chat.clear", true}, PermissionCase{"orange", {}, "game.start", true},
                      PermissionCase{"master", {}, "room.music", true}, PermissionCase{"admin", {}, "x", true},
                      PermissionCase{"support", {}, "mic.kick", true},
                      PermissionCase{"guest", {"chat.clear"}, "chat.clear", true},
                      PermissionCase{"guest", {"chat.clear"}, "game.start", false},
                      PermissionCase{"guest", {}, "chat.clear", false},
                      PermissionCase{"moderator", {}, "chat.clear", false}));

TEST(RoomChecks, StaffOrPermittedAndTheMicrophoneAccess)
{
    EXPECT_TRUE(isStaffOrPermitted("orange", {}));
    EXPECT_TRUE(isStaffOrPermitted("guest", {"mic.kick"}));
    EXPECT_FALSE(isStaffOrPermitted("guest", {}));
    EXPECT_TRUE(canUseMic("everyone", "guest", {}));
    EXPECT_FALSE(canUseMic("moderators", "guest", {}));
    // One permission is enough, whatever it is called: "x" opens the microphone for a guest at the
    // "moderators" level. "none" and a level the code does not know stay shut even for orange.
    EXPECT_TRUE(canUseMic("moderators", "guest", {"x"}));
    EXPECT_FALSE(canUseMic("none", "orange", {}));
    EXPECT_FALSE(canUseMic("weird", "orange", {}));
    // A match without a game name and no match at all both get the general word for a game.
    EXPECT_EQ(activeGameLabel(QVariantMap{{"matchId", "m"}}), QStringLiteral("لعبة"));
    EXPECT_EQ(activeGameLabel(QVariantMap{{"game", "ludo"}}), QStringLiteral("لودو"));
    EXPECT_EQ(activeGameLabel(std::nullopt), QStringLiteral("لعبة"));
    // "none" and the empty string mean no background, and an address that is not http is dropped
    // the same way. Callers get an absent value and no error.
    EXPECT_FALSE(roomBackgroundUrl("none"));
    EXPECT_FALSE(roomBackgroundUrl(""));
    EXPECT_FALSE(roomBackgroundUrl("ftp://x"));
    EXPECT_EQ(roomBackgroundUrl("http://x/p.png"), QString("http://x/p.png"));
    EXPECT_FALSE(isRoleColorKey("royal"));
    EXPECT_FALSE(isRoleColorKey(QString()));
    EXPECT_TRUE(isRoleColorKey("orange"));
}

TEST(RoleColorsTest, HexColoursAndRows)
{
    EXPECT_EQ(parseHexColor("#4A148C"), QColor(0x4A, 0x14, 0x8C));
    EXPECT_FALSE(parseHexColor("#4A148"));
    // Seven characters long like a valid colour, but without the leading #, so a check of the
    // length alone would let it through.
    EXPECT_FALSE(parseHexColor("4A148C0"));
    // A number parser may take "+C" as 12, so the characters have to be hex digits themselves.
    EXPECT_FALSE(parseHexColor("#4A14+C"));
    EXPECT_FALSE(parseHexColor("#4a148g"));
    EXPECT_FALSE(parseHexColor(std::nullopt));
}

TEST(RejoinAnswerTest, AnAnswerWithoutRoleKeepsItAbsentAndWrongTypesReadAsAbsent)
{
    const auto a = RejoinAnswer::fromJson(QJsonDocument::fromJson(R"({"url":"ws://x","token":"t"})").object());
    // Connecting needs both url and token. The role is no part of it: it stays absent, so the
    // caller can tell "not sent" from a role that was sent.
    EXPECT_TRUE(a.canConnect());
    EXPECT_FALSE(a.role);
    const auto b = RejoinAnswer::fromJson(
        QJsonDocument::fromJson(R"({"url":5,"token":"","role":"orange","permissions":"x","nowPlaying":[1]})").object());
    // Each field is judged by itself. The number as url and the empty token prevent connecting,
    // and the wrongly typed permissions and nowPlaying read as empty or absent, yet the role
    // beside them is still taken.
    EXPECT_FALSE(b.canConnect());
    EXPECT_EQ(b.role, QString("orange"));
    EXPECT_TRUE(b.permissions.isEmpty());
    EXPECT_FALSE(b.nowPlaying);
}

// Reduces the sorted entries to their identities, so an expected order can be written as a short
// list.
QStringList order(const QList<SortEntry>& entries, const MicSeats& seats, const RoleColors& colors)
{
    QStringList ids;
    for (const auto& e : sortParticipants(entries, seats, colors))
        ids << e.identity;
    return ids;
}

TEST(ParticipantSortTest, QueueFirstThenRanksThenNamesThenIdentities)
{
    RoleColors catalogue;
    // Names run against the ranks on purpose: Zed is the admin and Amal has no role, so an order
    // by name alone would fail.
    const QList<SortEntry> people{{"A", "Amal", std::nullopt},     {"C", "Carim", std::nullopt},
                                  {"adm", "Zed", QString("admin")}, {"sup", "Yas", QString("support")},
                                  {"roy", "Xen", QString("royal")}, {"odd", "Wil", QString("nokey")}};
    // Queue [C, A] with no seats taken: C, A, then the rest by rank.
    EXPECT_EQ(order(people, MicSeats{std::nullopt, {}, {"C", "A"}}, catalogue),
              (QStringList{"C", "A", "adm", "sup", "roy", "odd"}));
    // The catalogue's own royal rank counts.
    catalogue = RoleColors({}, {{"royal", 950}});
    // The catalogue lifts roy from the built-in 35 to 950, past sup but not past adm.
    EXPECT_EQ(order(people, MicSeats{}, catalogue).mid(0, 3), (QStringList{"adm", "roy", "sup"}));
    // Seats before the queue; co-speakers in their order.
    EXPECT_EQ(order(people, MicSeats{QString("odd"), {"sup", "A"}, {"C"}}, RoleColors{}).mid(0, 4),
              (QStringList{"odd", "sup", "A", "C"}));
    // Case is ignored in names; equal names go by identity.
    const QList<SortEntry> names{{"2", "bob", std::nullopt}, {"1", "Alice", std::nullopt}, {"b", "Same", std::nullopt},
                                 {"a", "same", std::nullopt}};
    // "Same" and "same" are equal once case is ignored, so identity decides and a comes before b.
    // A comparison with case would put the capital S, and so b, first.
    EXPECT_EQ(order(names, MicSeats{}, RoleColors{}), (QStringList{"1", "2", "a", "b"}));
    // With an empty catalogue the built-in rank applies. An empty role counts the same as an
    // absent one and ranks 0.
    EXPECT_EQ(roleSortRank(RoleColors{}, QString("royal")), 35);
    EXPECT_EQ(roleSortRank(RoleColors{}, QString()), 0);
    EXPECT_EQ(roleSortRank(RoleColors{}, std::nullopt), 0);
}

// connectedOnce tells a connection that was lost from one that was never made: idle shows "lost"
// with it and nothing without it.
struct DisplayCase {
    RoomConnState state;
    bool reconnecting, netDown, connectedOnce;
    ConnectionDisplay shown;
};
class ConnectionDisplayTable : public ::testing::TestWithParam<DisplayCase> {};
TEST_P(ConnectionDisplayTable, FirstMatchWins)
{
    const auto& c = GetParam();
    EXPECT_EQ(connectionDisplay(c.state, c.reconnecting, c.netDown, c.connectedOnce), c.shown);
}
// The rules overlap, so their order counts. A session that still says connected shows
// "reconnecting" when either the reconnecting or the netDown flag is set. While it is connecting,
// netDown alone shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionDisplayTable,
    ::testing::Values(DisplayCase{RoomConnState::connected, true, false, true, ConnectionDisplay::reconnecting},
                      DisplayCase{RoomConnState::connected, false, true, true, ConnectionDisplay::reconnecting},
                      DisplayCase{RoomConnState::connecting, false, true, true, ConnectionDisplay::none},
                      DisplayCase{RoomConnState::error, false, false, false, ConnectionDisplay::failed},
                      DisplayCase{RoomConnState::idle, false, false, true, ConnectionDisplay::lost},
                      DisplayCase{RoomConnState::idle, false, false, false, ConnectionDisplay::none},
                      DisplayCase{RoomConnState::connected, false, false, true, ConnectionDisplay::none}));

}  // namespace
