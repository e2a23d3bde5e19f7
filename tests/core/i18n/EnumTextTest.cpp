/*
 * Pins the text forms of enums from several modules: enumText gives "Type.member", enumFromName
 * turns a member name back into a value, and gameRouteName builds the route for a game.
 */
#include "chat/ChatEnums.h"
#include "core/i18n/CoreEnums.h"
#include "games/GameEnums.h"
#include "games/GameRoute.h"
#include "room/RoomEnums.h"
#include "updater/UpdaterEnums.h"

#include <gtest/gtest.h>

namespace {

using kv::core::enumFromName;
using kv::core::enumText;

TEST(EnumText, IsTypeDotMember)
{
    EXPECT_EQ(enumText(kv::core::NetStatus::offline), "NetStatus.offline");
    EXPECT_EQ(enumText(kv::core::AppLang::zh), "AppLang.zh");
    // private and public are C++ keywords, so the enumerators carry a suffix that the text must
    // not show.
    EXPECT_EQ(enumText(kv::room::IncomingKind::privateMsg), "IncomingKind.private");
    EXPECT_EQ(enumText(kv::room::IncomingKind::publicMsg), "IncomingKind.public");
    EXPECT_EQ(enumText(kv::updater::UpdatePhase::verifying), "UpdatePhase.verifying");
    EXPECT_EQ(enumText(kv::games::DropKind::swapJoker), "DropKind.swapJoker");
    EXPECT_EQ(enumText(kv::chat::ChatImageVerdict::notRoyal), "ChatImageVerdict.notRoyal");
}

TEST(EnumText, CamOpenResultKeepsTheCameraOrder)
{
    using kv::room::CamOpenResult;
    // The index is cast straight to the enum, so this list is also a check of the numeric order.
    // Inserting or moving a member shifts the ones after it and fails here.
    const std::vector<QString> expected{"ok", "failed", "accessNone", "blocked", "full", "permissionDenied",
                                        "permissionPermanent", "noCamera"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(enumText(static_cast<CamOpenResult>(i)), "CamOpenResult." + expected[i]);
}

TEST(EnumText, FromNameIsExact)
{
    EXPECT_EQ(enumFromName<kv::core::AppLang>(u"fr"), kv::core::AppLang::fr);
    // Letter case counts, and an empty name matches nothing; both give an empty optional instead
    // of a default language.
    EXPECT_FALSE(enumFromName<kv::core::AppLang>(u"FR").has_value());
    EXPECT_FALSE(enumFromName<kv::core::AppLang>(u"").has_value());
}

TEST(GameRouteName, PortraitForHandAndLudo)
{
    EXPECT_EQ(kv::games::gameRouteName("hand"), "/game:portrait/hand");
    EXPECT_EQ(kv::games::gameRouteName("ludo"), "/game:portrait/ludo");
    EXPECT_EQ(kv::games::gameRouteName("warDrums"), "/game/warDrums");
    // Without a game name the route has no trailing slash.
    EXPECT_EQ(kv::games::gameRouteName(""), "/game");
}

}  // namespace
