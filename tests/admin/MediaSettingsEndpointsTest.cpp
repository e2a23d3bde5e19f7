// The stand-in's room media saves: each needs its own right, checks its value, and stores
// nothing when it refuses.
#include "admin/MediaSettingsFixture.h"

#include "admin/RoomSettingsApi.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using kv::admin::RoomSettingsApi;
using kv::test::await;

// Calls the save routes directly, with no settings page in between, so the server's own checks are
// what is tested.
class MediaSettingsEndpointsTest : public kv::test::MediaSettingsFixture {
protected:
    // Sends any JSON value to a route, so wrong types reach the server too.
    QJsonObject put(const char* route, const QJsonValue& value)
    {
        return await(RoomSettingsApi(client()).putMedia("1001", QString::fromLatin1(route), value, "t"));
    }
    // The lock has a call of its own because it takes a mode and a code instead of a single value.
    QJsonObject lockCode() { return await(RoomSettingsApi(client()).setRoomLock("1001", "code", "1234", std::nullopt)); }
};

struct RightCase {
    const char* name;
    const char* route;
    // The name under which the value is stored, which can differ from the route: "bar-colors" is
    // kept as "barColors" and "lock" as "lockMode".
    const char* settingKey;
    QStringList permissions;
    bool allowed;
};

class MediaRights : public MediaSettingsEndpointsTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(MediaRights, EachSaveNeedsItsOwnRight)
{
    const RightCase& c = GetParam();
    // A helper gets nothing from the role itself, so the listed keys alone decide.
    enterAs("helper", c.permissions);
    const QString route = QString::fromLatin1(c.route);
    // Each route is given a value it accepts, so a refusal can only be about the right.
    QJsonObject a;
    if (route == "lock")
        a = lockCode();
    else if (route == "background")
        a = put(c.route, "none");
    else if (route == "bar-colors")
        a = put(c.route, QJsonDocument::fromJson(R"({"top":{"bg":"#111111"},"bottom":{"bg2":null}})").object());
    else
        a = put(c.route, QJsonDocument::fromJson(R"({"text":"Hi","bg":null,"fg":"#FFFFFF"})").object());
    if (c.allowed) {
        EXPECT_EQ(a.value("ok"), QJsonValue(true));
        // Checked on the stored settings as well, since an "ok" alone would not show that anything
        // was saved.
        EXPECT_TRUE(admin().changedSince("1001", c.settingKey));
    } else {
        EXPECT_EQ(a.value("ok"), QJsonValue(false));
        EXPECT_EQ(a.value("reason"), "no_permission");
        EXPECT_FALSE(admin().changedSince("1001", c.settingKey));
    }
}

// The refused cases hold a key for some other setting, not an empty list. That shows that one
// right does not open another route.
INSTANTIATE_TEST_SUITE_P(
    Rights, MediaRights,
    ::testing::Values(RightCase{"lockWithout", "lock", "lockMode", {"room.background", "room.welcome_msg"}, false},
                      RightCase{"lockWith", "lock", "lockMode", {"room.lock"}, true},
                      RightCase{"backgroundWithout", "background", "background", {"room.lock"}, false},
                      RightCase{"backgroundWith", "background", "background", {"room.background"}, true},
                      RightCase{"barsWithout", "bar-colors", "barColors", {"room.background"}, false},
                      RightCase{"barsWith", "bar-colors", "barColors", {"room.bar_colors"}, true},
                      RightCase{"welcomeWithout", "welcome", "welcomeMessage", {"room.bar_colors"}, false},
                      RightCase{"welcomeWith", "welcome", "welcomeMessage", {"room.welcome_msg"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSettingsEndpointsTest, ANonMemberIsRefusedEverywhereAndStaffPassEverywhere)
{
    // No role has been recorded yet: the user is signed in but is not a member of this room.
    EXPECT_EQ(lockCode().value("reason"), "no_permission");
    EXPECT_EQ(put("background", "none").value("reason"), "no_permission");
    EXPECT_FALSE(admin().changedSince("1001", "lockMode"));
    EXPECT_FALSE(admin().changedSince("1001", "background"));
    // A client without a session. Its call throws "unauthorized", while a signed-in user without
    // the right gets an answer with a reason.
    kv::core::ApiClient anonymous(nullptr, nullptr, kv::core::ApiClient::Options{baseUrl()});
    EXPECT_EQ(thrown(RoomSettingsApi(anonymous).setWelcomeMessage("1001", {})), "Exception: unauthorized");
    // No keys are given, so it is the role alone that lets both saves through.
    enterAs("orange", {});
    EXPECT_EQ(lockCode().value("ok"), QJsonValue(true));
    EXPECT_EQ(put("background", "none").value("ok"), QJsonValue(true));
}

struct ValueCheck {
    const char* name;
    const char* route;
    const char* value;  // JSON of "value"
    const char* settingKey;
};

class MediaValues : public MediaSettingsEndpointsTest, public ::testing::WithParamInterface<ValueCheck> {};

TEST_P(MediaValues, AValueOutsideWhatTheRoomTakesIsRefused)
{
    const ValueCheck& c = GetParam();
    // A master may make all of these saves, so the value is the only thing left to refuse.
    enterAs("master", {});
    // A JSON document needs an object or an array at the top, so the value is wrapped: 7 is read
    // as [7] and taken out again at index 0.
    const QJsonValue value = QJsonDocument::fromJson(QByteArray("[") + c.value + "]").array().at(0);
    const QJsonObject a = put(c.route, value);
    EXPECT_EQ(a.value("ok"), QJsonValue(false));
    EXPECT_EQ(a.value("reason"), "invalid_value");
    EXPECT_FALSE(admin().changedSince("1001", c.settingKey));
}

// Colours must be six hex digits with a hash: "#11111" has five, and names such as "white" are
// refused. Bars need both top and bottom, and a welcome message needs a text. A background has to
// be a text, and an address on another port than the server's is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, MediaValues,
    ::testing::Values(
        ValueCheck{"barsNotAnObject", "bar-colors", R"("red")", "barColors"},
        ValueCheck{"barsWithoutBottom", "bar-colors", R"({"top":{"bg":"#111111"}})", "barColors"},
        ValueCheck{"barsShortHex", "bar-colors", R"({"top":{"bg":"#11111"},"bottom":{}})", "barColors"},
        ValueCheck{"barsNamedColour", "bar-colors", R"({"top":{},"bottom":{"fg":"white"}})", "barColors"},
        ValueCheck{"welcomeNotAnObject", "welcome", R"("hello")", "welcomeMessage"},
        ValueCheck{"welcomeNoText", "welcome", R"({"bg":null,"fg":null})", "welcomeMessage"},
        ValueCheck{"welcomeColourNotHex", "welcome", R"({"text":"x","bg":"pink","fg":null})", "welcomeMessage"},
        ValueCheck{"backgroundNumber", "background", "7", "background"},
        ValueCheck{"backgroundElsewhere", "background", R"("http://127.0.0.1:1/x.png")", "background"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSettingsEndpointsTest, AWelcomeTextIsTakenUpTo500)
{
    enterAs("master", {});
    // 500 characters is the longest text accepted; one more is refused.
    const QJsonObject at500{{"text", QString(500, 'w')}, {"bg", QJsonValue::Null}, {"fg", QJsonValue::Null}};
    EXPECT_EQ(put("welcome", at500).value("ok"), QJsonValue(true));
    const QJsonObject over{{"text", QString(501, 'w')}, {"bg", QJsonValue::Null}, {"fg", QJsonValue::Null}};
    EXPECT_EQ(put("welcome", over).value("reason"), "invalid_value");
    // The refused text did not replace the stored one, and it was not cut to fit either.
    EXPECT_EQ(admin().settings("1001").value("welcomeMessage").toObject().value("text").toString().size(), 500);
}

TEST_F(MediaSettingsEndpointsTest, TheSavedValuesReachTheNextJoinAnswer)
{
    enterAs("master", {});
    const QJsonObject bars = QJsonDocument::fromJson(R"({"top":{"bg":"#111111","bg2":"#222222","fg":"#FFFFFF"},
                                                         "bottom":{"bg2":null}})")
                                 .object();
    const QJsonObject saved = put("bar-colors", bars);
    // The answer carries the value back unchanged, null bg2 included, and the editor page ends
    // with that value.
    EXPECT_EQ(saved.value("value").toObject(), bars);
    EXPECT_EQ(admin().settings("1001").value("barColors").toObject(), bars);
    // "none" is a valid background and is stored as that word, not as null or by removing the key.
    EXPECT_EQ(put("background", "none").value("value"), "none");
    EXPECT_EQ(admin().settings("1001").value("background"), "none");
}

}  // namespace
