/*
 * Checks how RoomJoinInfo turns a JSON answer and a few local values into a map, and how its
 * getters read that map back. fromAnswer picks the keys for the guest or the login path, toExtra
 * and fromExtra carry the record through a route, and the getters put a default in place of a
 * value that is absent or of the wrong type. Two fixed tests pin the key sets and the defaults.
 * The OddFields table then sends one odd answer per row down the login path and lets the row's own
 * lambda judge the record.
 */
#include "core/records/RoomJoinInfo.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using kv::core::RoomJoinInfo;

// Text that does not parse, or whose top level is not an object, gives an empty object here. A
// typo in a row's JSON therefore shows up as missing keys, not as a parse error.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(RoomJoinInfo, EachPathHasExactlyItsKeys)
{
    // One answer feeds both paths: lockMode must survive only for login, cardDesign only for
    // guest, and the guest record must drop "extra".
    const QJsonObject answer = json(R"({"token":"t","url":"ws://h","extra":1,"lockMode":"code","cardDesign":"c"})");
    const auto guest = RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::guest, answer, "Lounge", "Layla", std::nullopt);
    const auto login = RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, answer, "Lounge", "Layla", "http://a/p.png");
    // The sizes catch a key that the contains checks do not name. They also count keys the answer
    // lacks: at most three of its five keys reach the guest record, yet that record has 19.
    EXPECT_EQ(guest.map().size(), 19);
    EXPECT_EQ(login.map().size(), 20);
    EXPECT_TRUE(guest.map().contains("cardDesign"));
    EXPECT_FALSE(guest.map().contains("lockMode"));
    EXPECT_FALSE(guest.map().contains("entryEffect"));
    EXPECT_TRUE(login.map().contains("lockMode"));
    EXPECT_TRUE(login.map().contains("entryEffect"));
    EXPECT_FALSE(login.map().contains("cardDesign"));
    EXPECT_FALSE(guest.map().contains("extra"));
    EXPECT_EQ(guest.roomName(), "Lounge");
    // avatar() is an optional, so an empty one compares unequal and fails here instead of being
    // dereferenced.
    EXPECT_EQ(login.avatar(), QStringLiteral("http://a/p.png"));
    EXPECT_FALSE(guest.avatar().has_value());
    EXPECT_EQ(login.lockMode(), "code");
    EXPECT_EQ(guest.lockMode(), "open");  // a guest record has none
    // Through the route and back.
    EXPECT_EQ(RoomJoinInfo::fromExtra(login.toExtra()).map(), login.map());
}

TEST(RoomJoinInfo, MissingKeysReadAsTheRoomsDefaults)
{
    const auto j = RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, {}, "R", "Me", std::nullopt);
    EXPECT_TRUE(j.map().contains("token"));  // present, without a value
    // value() returns an invalid QVariant for an absent key as well, so only the contains check
    // above tells "present without a value" from "not there".
    EXPECT_FALSE(j.map().value("token").isValid());
    EXPECT_EQ(j.token(), "");
    EXPECT_FALSE(j.url().has_value());
    EXPECT_FALSE(j.canConnect());
    EXPECT_EQ(j.role(), "guest");
    EXPECT_FALSE(j.colorKey().has_value());
    EXPECT_TRUE(j.permissions().isEmpty());
    EXPECT_FALSE(j.entryEffect());
    EXPECT_FALSE(j.royalEntry());
    EXPECT_FALSE(j.isRoyal());
    EXPECT_EQ(j.accessCamera(), "everyone");
    EXPECT_EQ(j.accessPrivate(), "everyone");
    EXPECT_EQ(j.accessMic(), "everyone");
    EXPECT_EQ(j.background(), "none");
    EXPECT_FALSE(j.barColors().has_value());
    EXPECT_EQ(j.welcomeMessage().text, "");
    EXPECT_FALSE(j.nowPlaying().has_value());
    EXPECT_TRUE(j.blocks().isEmpty());
    EXPECT_EQ(j.myName(), QStringLiteral("Me"));
    // A record without "name" falls back to "roomName"; anything but a map is an empty record.
    EXPECT_EQ(RoomJoinInfo::fromExtra(QVariantMap{{"roomName", "Old"}}).roomName(), "Old");
    // The QVariant holds a string, not a map, and must not be converted into a record with some
    // made-up key.
    EXPECT_TRUE(RoomJoinInfo::fromExtra(QStringLiteral("text")).map().isEmpty());
    // After fromAnswer the keys exist, but this record has none at all. The getters must therefore
    // give their defaults without relying on a key being present.
    EXPECT_EQ(RoomJoinInfo::fromExtra(QVariant()).role(), "guest");
}

// One row of the table. The name becomes part of the test's name, so it must be unique in the
// table and hold only letters, digits and underscores.
struct OddCase {
    const char* name;
    const char* answer;
    // Makes its own EXPECT calls rather than returning a bool, so a failure points at the exact
    // check inside the row.
    std::function<void(const RoomJoinInfo&)> check;
};

class OddFields : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddFields, ReadAsAbsentOrAsTheirText)
{
    // The login path is needed because it keeps lockMode and entryEffect. On the guest path the
    // LockModeNull row would read "open" merely because the key is dropped.
    GetParam().check(RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, json(GetParam().answer), "R", "Me", std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OddFields,
    ::testing::Values(
        OddCase{"TokenNumber", R"({"token":42,"url":"ws://h"})",
                [](const RoomJoinInfo& j) { EXPECT_EQ(j.token(), ""); EXPECT_FALSE(j.canConnect()); }},
        OddCase{"UrlBlank", R"({"token":"t","url":"  "})", [](const RoomJoinInfo& j) { EXPECT_FALSE(j.canConnect()); }},
        OddCase{"UrlNull", R"({"token":"t","url":null})", [](const RoomJoinInfo& j) { EXPECT_FALSE(j.url()); }},
        OddCase{"RoleNumber", R"({"role":7})", [](const RoomJoinInfo& j) { EXPECT_EQ(j.role(), "guest"); }},
        OddCase{"FlagsAsText", R"({"entryEffect":"true","royalEntry":1,"isRoyal":true})",
                [](const RoomJoinInfo& j) {
                    // Only a real JSON boolean counts as set. QVariant::toBool would turn both the
                    // text "true" and the number 1 into true, so the getters cannot rest on it
                    // alone.
                    EXPECT_FALSE(j.entryEffect());
                    EXPECT_FALSE(j.royalEntry());
                    EXPECT_TRUE(j.isRoyal());
                }},
        OddCase{"PermissionsNotAList", R"({"permissions":"mic.kick"})",
                [](const RoomJoinInfo& j) { EXPECT_TRUE(j.permissions().isEmpty()); }},
        OddCase{"PermissionsMixed", R"({"permissions":["mic.kick",3,null,"mic.kick","room.lock"]})",
                [](const RoomJoinInfo& j) { EXPECT_EQ(j.permissions(), (QSet<QString>{"mic.kick", "room.lock"})); }},
        OddCase{"BarColorsList", R"({"barColors":["#fff"]})", [](const RoomJoinInfo& j) { EXPECT_FALSE(j.barColors()); }},
        OddCase{"BarColorsMap", R"({"barColors":{"top":"#fff"}})",
                [](const RoomJoinInfo& j) { EXPECT_EQ(j.barColors()->value("top"), "#fff"); }},
        OddCase{"WelcomeText", R"({"welcomeMessage":"hi"})",
                [](const RoomJoinInfo& j) { EXPECT_EQ(j.welcomeMessage().text, "hi"); }},
        OddCase{"WelcomeNumber", R"({"welcomeMessage":5})",
                [](const RoomJoinInfo& j) { EXPECT_EQ(j.welcomeMessage().text, "5"); }},
        OddCase{"WelcomeMapWithoutText", R"({"welcomeMessage":{"bg":"#000","fg":3}})",
                [](const RoomJoinInfo& j) {
                    // A map without "text" gives an empty text but keeps its other fields. The
                    // numeric fg reads as absent, while a bare welcomeMessage of 5 reads as the
                    // text "5".
                    EXPECT_EQ(j.welcomeMessage().text, "");
                    EXPECT_EQ(j.welcomeMessage().bg, QStringLiteral("#000"));
                    EXPECT_FALSE(j.welcomeMessage().fg.has_value());
                }},
        OddCase{"WelcomeList", R"({"welcomeMessage":["a"]})",
                [](const RoomJoinInfo& j) { EXPECT_EQ(j.welcomeMessage().text, ""); }},
        OddCase{"AccessNumber", R"({"accessCamera":0,"accessMic":"none"})",
                [](const RoomJoinInfo& j) {
                    // The number 0 falls back to "everyone" while accessMic from the same answer
                    // keeps "none": one odd field does not spoil its neighbours.
                    EXPECT_EQ(j.accessCamera(), "everyone");
                    EXPECT_EQ(j.accessMic(), "none");
                }},
        OddCase{"NowPlayingText", R"({"nowPlaying":"song"})", [](const RoomJoinInfo& j) { EXPECT_FALSE(j.nowPlaying()); }},
        OddCase{"BlocksList", R"({"blocks":[1,2]})", [](const RoomJoinInfo& j) { EXPECT_TRUE(j.blocks().isEmpty()); }},
        OddCase{"LockModeNull", R"({"lockMode":null})", [](const RoomJoinInfo& j) { EXPECT_EQ(j.lockMode(), "open"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
