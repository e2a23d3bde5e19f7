/*
 * Checks that the factory's second argument decides where a room's camera and microphone come
 * from: generated test media when true, the system's default devices when false.
 */
#include "room/sfu/net/NetRoom.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <gtest/gtest.h>

namespace {

using kv::room::sfu::NetRoom;
using kv::room::sfu::NetRoomFactory;
using Kind = kv::room::sfu::media::CaptureSource::Kind;

TEST(NetRoomFactoryTest, TestMediaGivesATestPictureAndATestTone)
{
    NetRoomFactory factory(nullptr, true);
    auto room = factory.createRoom();
    // The factory hands out the general room type, and only NetRoom has mediaSetup(). A null
    // result means another kind of room was made, so the test stops there.
    auto* net = dynamic_cast<NetRoom*>(room.get());
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->mediaSetup().camera.kind, Kind::Test);
    EXPECT_EQ(net->mediaSetup().microphone.kind, Kind::Test);
}

TEST(NetRoomFactoryTest, WithoutTestMediaTheSystemsDevicesAreUsed)
{
    NetRoomFactory factory(nullptr, false);
    auto room = factory.createRoom();
    auto* net = dynamic_cast<NetRoom*>(room.get());
    ASSERT_NE(net, nullptr);
    // Camera and microphone have separate settings, so each is checked.
    EXPECT_EQ(net->mediaSetup().camera.kind, Kind::SystemDefault);
    EXPECT_EQ(net->mediaSetup().microphone.kind, Kind::SystemDefault);
}

}  // namespace
