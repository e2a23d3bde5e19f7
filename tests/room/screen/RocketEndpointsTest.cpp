#include "support/ApiFixture.h"
#include "RoomPageEndpoints.h"
#include "support/TestWait.h"
#include "room/screen/RocketReply.h"
#include "room/screen/RocketApi.h"
#include "room/screen/RoomScreenApi.h"

#include <gtest/gtest.h>

using kv::room::RocketReply;
using kv::room::RocketApi;
using kv::room::RoomScreenApi;
using kv::standin::RoomPageEndpoints;

class RocketEndpointsTest : public kv::test::ApiFixture {};

TEST_F(RocketEndpointsTest, FireOutsideTheRoomIsRefusedAndSendsNothing)
{
    signIn();
    const QJsonObject reply = kv::test::await(RocketApi(client()).fire(QStringLiteral("1001")));
    EXPECT_EQ(reply.value("reason").toString(), "not_in_room");
    EXPECT_EQ(RocketReply::readFire(reply).messageKey, "rocket_failed");
    EXPECT_EQ(RoomPageEndpoints::of(standIn()).fireCount(), 0);
}

TEST_F(RocketEndpointsTest, ForcedRepliesReachTheReader)
{
    signIn();
    auto& rockets = RoomPageEndpoints::of(standIn());
    rockets.setRocketStatusCode(429);
    rockets.forceRocketReply(QJsonObject{{"ok", false}, {"reason", "cooldown"}, {"cooldownMs", 61000}});
    const auto f = RocketReply::readFire(kv::test::await(RocketApi(client()).fire(QStringLiteral("1001"))));
    EXPECT_EQ(f.messageKey, "rocket_cooldown");
    EXPECT_EQ(f.minutes, 2);
}

TEST_F(RocketEndpointsTest, ABodyThatIsNotJsonIsAnError)
{
    signIn();
    RoomPageEndpoints::of(standIn()).setRocketBodyNotJson(true);
    EXPECT_FALSE(thrown(RocketApi(client()).fire(QStringLiteral("1001"))).isEmpty());
}

TEST_F(RocketEndpointsTest, StatusOtherThan200GivesNoRockets)
{
    signIn();
    RoomPageEndpoints::of(standIn()).setRocketStatusCode(500);
    const auto s = RocketReply::readStatus(kv::test::await(RoomScreenApi(client()).getRocketStatus(QStringLiteral("1001"))));
    EXPECT_EQ(s.rockets, 0);
    EXPECT_FALSE(s.boostUntilMs);
}
