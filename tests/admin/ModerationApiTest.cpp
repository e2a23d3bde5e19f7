// The moderation and microphone calls as the stand-in receives them: path, body and key order.
#include "support/ApiFixture.h"

#include "ModerationEndpoints.h"
#include "admin/ModerationApi.h"
#include "core/api/ApiError.h"


#include <gtest/gtest.h>

#include <functional>

namespace {

using kv::admin::ModerationAnswer;
using kv::admin::ModerationApi;
using kv::standin::ModerationEndpoints;
using kv::standin::ModerationRequest;

using Call = std::function<QCoro::Task<ModerationAnswer>(ModerationApi, QString roomId)>;

struct WrapperCase {
    const char* name;
    Call call;
    const char* kind;
    const char* action;
    // The body as sent, compact, keys in order; null: no body at all.
    const char* body;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure prints the raw bytes of the case instead of its name.
void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }

class ModerationWrappers : public kv::test::ApiFixture, public ::testing::WithParamInterface<WrapperCase> {
protected:
    // The sign-in has to happen before the call under test, because the test expects a user id
    // with the recorded request.
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
    }
    ModerationEndpoints& server() { return ModerationEndpoints::of(standIn()); }
    // Runs a call whatever it answers and gives what the server received.
    ModerationRequest sent(const Call& call, const QString& roomId)
    {
        // Drops what was recorded earlier, so the count below speaks for this one call.
        server().clearRequests();
        (void)thrown(call(ModerationApi(client()), roomId));
        // EXPECT rather than ASSERT, since a fatal assertion cannot leave a function that returns
        // a value. If nothing was recorded, value(0) yields a default-constructed request instead
        // of reading past the end.
        EXPECT_EQ(server().requests().size(), 1);
        return server().requests().value(0);
    }
};

TEST_P(ModerationWrappers, SendsThePathAndTheBodyInOrder)
{
    const WrapperCase& c = GetParam();
    const ModerationRequest r = sent(c.call, QStringLiteral("1001"));
    EXPECT_EQ(r.kind, QLatin1String(c.kind));
    EXPECT_EQ(r.action, QLatin1String(c.action));
    EXPECT_EQ(r.target, "1001");
    EXPECT_FALSE(r.userId.isEmpty()) << "the bearer goes with every call";
    // Null and "{}" are different expectations: TakeMicWithoutBody ends here with hadBody false,
    // while ClearChatSendsAnEmptyObject goes on and must match the two characters {}.
    if (!c.body) {
        EXPECT_FALSE(r.hadBody) << "no body at all";
        return;
    }
    EXPECT_TRUE(r.hadBody);
    // Text is compared, not parsed JSON, so key order and spacing count:
    // {"banIp":true,"targetUid":"u-9"} would fail BanRoomWithIp although it holds the same values.
    EXPECT_EQ(QString::fromUtf8(r.raw), QString::fromUtf8(c.body));
}

// Optional input appears in both forms: addCoSpeaker sends targetUid for a given uid and no body
// for nullopt, whereas renewMic writes openTime even when it is false. The last lambda builds test
// names such as Wrappers/ModerationWrappers.SendsThePathAndTheBodyInOrder/Kick.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, ModerationWrappers,
    ::testing::Values(
        WrapperCase{"Kick", [](ModerationApi a, QString r) { return a.kick(r, "u-9"); }, "mod", "kick",
                    R"({"targetUid":"u-9"})"},
        WrapperCase{"BanRoomWithIp", [](ModerationApi a, QString r) { return a.banRoom(r, "u-9", true); }, "mod", "ban",
                    R"({"targetUid":"u-9","banIp":true})"},
        WrapperCase{"BanGlobalPlain", [](ModerationApi a, QString r) { return a.banGlobal(r, "u-9", false); }, "mod",
                    "ban-global", R"({"targetUid":"u-9","banIp":false})"},
        WrapperCase{"Unban", [](ModerationApi a, QString r) { return a.unban(r, "u-9"); }, "mod", "unban",
                    R"({"targetUid":"u-9"})"},
        WrapperCase{"Warn", [](ModerationApi a, QString r) { return a.warn(r, "u-9", "اهدأ"); }, "mod", "warn",
                    R"({"targetUid":"u-9","text":"اهدأ"})"},
        WrapperCase{"ViewIp", [](ModerationApi a, QString r) { return a.viewIp(r, "u-9"); }, "mod", "view-ip",
                    R"({"targetUid":"u-9"})"},
        WrapperCase{"Block", [](ModerationApi a, QString r) { return a.blockFeature(r, "u-9", "chat"); }, "mod", "block",
                    R"({"targetUid":"u-9","feature":"chat"})"},
        WrapperCase{"Unblock", [](ModerationApi a, QString r) { return a.unblockFeature(r, "u-9", "cam"); }, "mod",
                    "unblock", R"({"targetUid":"u-9","feature":"cam"})"},
        WrapperCase{"ClearChatSendsAnEmptyObject", [](ModerationApi a, QString r) { return a.clearRoomChat(r); }, "mod",
                    "clear-chat", "{}"},
        WrapperCase{"GiveMic", [](ModerationApi a, QString r) { return a.giveMic(r, "u-9"); }, "mic", "give",
                    R"({"targetUid":"u-9"})"},
        WrapperCase{"AddAnotherCoSpeaker", [](ModerationApi a, QString r) { return a.addCoSpeaker(r, "u-9"); }, "mic",
                    "co/add", R"({"targetUid":"u-9"})"},
        WrapperCase{"JoinTheCoRowMyselfWithoutBody",
                    [](ModerationApi a, QString r) { return a.addCoSpeaker(r, std::nullopt); }, "mic", "co/add", nullptr},
        WrapperCase{"TakeMicWithoutBody", [](ModerationApi a, QString r) { return a.takeMic(r); }, "mic", "take",
                    nullptr},
        WrapperCase{"KickFromMic", [](ModerationApi a, QString r) { return a.kickFromMic(r, "u-9"); }, "mic", "kick",
                    R"({"targetUid":"u-9"})"},
        WrapperCase{"RenewAlwaysSendsOpenTime", [](ModerationApi a, QString r) { return a.renewMic(r, false); }, "mic",
                    "renew", R"({"openTime":false})"},
        WrapperCase{"OpenTime", [](ModerationApi a, QString r) { return a.renewMic(r, true); }, "mic", "renew",
                    R"({"openTime":true})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoomIdCase {
    const char* name;
    const char* roomId;
    const char* onTheWire;
};

void PrintTo(const RoomIdCase& c, std::ostream* os) { *os << c.name; }

class ModerationRoomIds : public kv::test::ApiFixture, public ::testing::WithParamInterface<RoomIdCase> {};

// Kick has a one-part action and co/add a two-part one, so the room id is tried with both shapes
// of path.
TEST_P(ModerationRoomIds, StayOneSegmentOfTheirOwnRoom)
{
    signIn();
    const RoomIdCase& c = GetParam();
    ModerationEndpoints& server = ModerationEndpoints::of(standIn());
    (void)thrown(ModerationApi(client()).kick(QString::fromUtf8(c.roomId), "u-9"));
    (void)thrown(ModerationApi(client()).addCoSpeaker(QString::fromUtf8(c.roomId), "u-9"));
    // Fatal, because at(1) below needs a second entry and the loop would check nothing on an empty
    // list.
    ASSERT_EQ(server.requests().size(), 2);
    for (const ModerationRequest& r : server.requests()) {
        // The target is compared still percent-encoded, the roomId after decoding. In "10
        // 01?x=1#frag" the space becomes %20, ? becomes %3F, = becomes %3D and # becomes %23; left
        // bare, the ? would start a query and cut the path short.
        EXPECT_EQ(r.target, QLatin1String(c.onTheWire));
        EXPECT_EQ(r.roomId, QString::fromUtf8(c.roomId));
    }
    // The slash inside the action survives as a separator, although slashes in the room id are
    // sent as %2F.
    EXPECT_EQ(server.requests().at(1).action, "co/add");
}

INSTANTIATE_TEST_SUITE_P(Ids, ModerationRoomIds,
                         ::testing::Values(RoomIdCase{"QueryAndFragment", "10 01?x=1#frag", "10%2001%3Fx%3D1%23frag"},
                                           RoomIdCase{"DotSegments", "1001/../../x", "1001%2F..%2F..%2Fx"}),
                         [](const auto& info) { return std::string(info.param.name); });


}  // namespace
