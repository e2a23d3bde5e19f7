#include "room/session/SessionFixture.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "ProfileEndpoints.h"
#include "StandIn.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthClient.h"
#include "cosmetics/CosmeticsApi.h"
#include "room/sfu/memory/MemoryHub.h"

namespace {

using namespace kv::test;
using kv::room::RoomSessionController;

// Two clients in one room: a royal member's session that announces its cosmetics, and the
// viewer's session that takes each member's avatar from the stand-in's profiles.
class RoyalUpdateTest : public SessionFixture {
protected:
    // Replaces the base SetUp() without calling it, because the viewer's session needs the API
    // client and so has to be made last.
    void SetUp() override
    {
        standIn = std::make_unique<kv::standin::StandIn>();
        standIn->auth().setAnonKey(QString::fromUtf8(kv::build::kDevAnonKey));
        // Port 0 lets the system pick a free port, so baseUrl() is read only after listening.
        ASSERT_TRUE(standIn->listen(0));
        auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            standIn->baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce,
            nullptr});
        (void)await(auth->signInAnonymously());
        api = std::make_unique<kv::core::ApiClient>(auth.get(), nullptr,
                                                    kv::core::ApiClient::Options{standIn->baseUrl(), 20s});
        auto& profiles = kv::standin::ProfileEndpoints::of(*standIn);
        // The profile addresses differ from the "meta-" ones given at joining, so a test can tell
        // which source an avatar came from.
        profiles.setProfile("r1", {{"name", "Rana"}, {"avatarUrl", "https://pics.example/profile-r1.png"}});
        profiles.setProfile("r2", {{"name", "Reem"}, {"avatarUrl", "https://pics.example/profile-r2.png"}});
        profiles.setProfile("g1", {{"name", "Guest"}, {"avatarUrl", "https://pics.example/profile-g1.png"}});
        session = viewerSession();
    }
    void TearDown() override
    {
        // The sessions go first, since the viewer's avatar lookup holds a plain pointer to the API
        // client. The client in turn goes before the auth object it was given, and the server goes
        // last.
        royalSession.reset();
        SessionFixture::TearDown();
        api.reset();
        auth.reset();
        standIn.reset();
        flush();
    }
    std::unique_ptr<RoomSessionController> viewerSession()
    {
        RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
        // The lambda keeps this plain pointer, so api must be set before this call and must
        // outlive the session.
        kv::core::ApiClient* client = api.get();
        services.profileAvatar = [client](QString id) { return kv::cosmetics::CosmeticsApi(*client).profileAvatar(id); };
        auto s = std::make_unique<RoomSessionController>(std::move(services));
        s->setInFront(true);
        return s;
    }
    // Both royal members start with the frame "crown" and the design "royal-empire". A case that
    // expects those two values therefore expects no change.
    static QJsonObject royalMeta(const char* avatar)
    {
        return {{"isRoyal", true}, {"avatar", avatar}, {"royalFrame", "crown"}, {"cardDesign", "royal-empire"}};
    }

    std::unique_ptr<kv::standin::StandIn> standIn;
    std::unique_ptr<kv::core::backend::AuthClient> auth;
    std::unique_ptr<kv::core::ApiClient> api;
    std::unique_ptr<RoomSessionController> royalSession;
};

// One packet from one sender, and what the viewer must show for r1 and r2 afterwards. The type key
// is added by the test.
struct ForgedCase {
    const char* what;
    const char* from;  // the SFU-stamped sender
    QJsonObject packet;
    // What the viewer shows for r1 afterwards (none: unchanged from the metadata).
    std::optional<QString> frame, cardDesign, avatar;
    std::optional<QString> r2Frame;  // r2 is never touched by r1's packets
};

class ForgedRoyalUpdateTest : public RoyalUpdateTest, public ::testing::WithParamInterface<ForgedCase> {};

TEST_P(ForgedRoyalUpdateTest, OnlyTheSendersOwnShortTextsCount)
{
    const ForgedCase& c = GetParam();
    connectAs("me", "Mona");
    auto& r1 = member("r1", "Rana", royalMeta("https://pics.example/meta-r1.png"));
    auto& r2 = member("r2", "Reem", royalMeta("https://pics.example/meta-r2.png"));
    auto& g1 = member("g1", "Guest", {{"avatar", "https://pics.example/meta-g1.png"}});
    // The guest is the last to join, so his line shows that the other two are present as well.
    ASSERT_TRUE(waitForLine("join", "Guest"));
    const QString from = QString::fromLatin1(c.from);
    auto& sender = from == "r1" ? r1 : from == "r2" ? r2 : g1;
    QJsonObject packet = c.packet;
    packet.insert("type", "royalUpdate");
    memberSend(sender, packet);
    // A marker after it: once it arrived, the forged packet has been handled too.
    memberSend(r2, {{"type", "royalUpdate"}, {"cardDesign", "royal-icy"}});
    // The marker changes only the card design of r2, which leaves its frame free to prove that
    // packets from r1 do not touch r2.
    ASSERT_TRUE(waitUntil([&] { return session->cardDesignOf("r2") == std::optional<QString>("royal-icy"); }));
    settle();
    // No avatar is compared as an empty string, so nullopt and "" count as the same here.
    const QString expectedAvatar = c.avatar.value_or(QString());
    // The marker proves that the packet was handled, but a profile lookup may still be under way,
    // so the avatar is waited for.
    ASSERT_TRUE(waitUntil([&] { return session->avatarOf("r1").value_or(QString()) == expectedAvatar; }))
        << session->avatarOf("r1").value_or("none").toStdString();
    EXPECT_EQ(session->royalFrameOf("r1"), c.frame);
    EXPECT_EQ(session->cardDesignOf("r1"), c.cardDesign);
    EXPECT_EQ(session->royalFrameOf("r2"), c.r2Frame);
    EXPECT_EQ(session->avatarOf("g1"), std::optional<QString>("https://pics.example/meta-g1.png"));
    EXPECT_FALSE(session->cardDesignOf("g1").has_value());
}

// These two lie on either side of the length limit. 256 characters are taken; 257 drop the whole
// packet, so the valid "royal-noir" sent with them is lost too.
const QString k256(256, QLatin1Char('f'));
const QString k257(257, QLatin1Char('f'));
const std::optional<QString> kCrown = QStringLiteral("crown");
const std::optional<QString> kEmpire = QStringLiteral("royal-empire");
const std::optional<QString> kMetaAvatar = QStringLiteral("https://pics.example/meta-r1.png");
const std::optional<QString> kProfileAvatar = QStringLiteral("https://pics.example/profile-r1.png");

// A key that is absent leaves its value alone, and an empty text clears it. A number, null or
// object drops the whole packet: the frame "gold" beside a cardDesign of 7 is not applied. An
// avatar address is never shown itself, so even a file address ends in the profile's avatar, while
// an empty one clears it with no lookup.
INSTANTIATE_TEST_SUITE_P(
    Packets, ForgedRoyalUpdateTest,
    ::testing::Values(
        ForgedCase{"own_values", "r1", {{"frame", "gold"}, {"cardDesign", "royal-noir"}}, "gold", "royal-noir",
                   kMetaAvatar, kCrown},
        ForgedCase{"ids_in_the_packet_ignored", "r1",
                   {{"frame", "gold"}, {"identity", "r2"}, {"sender", "r2"}, {"uid", "r2"}}, "gold", kEmpire,
                   kMetaAvatar, kCrown},
        ForgedCase{"another_members_claim_for_r1_ignored", "g1", {{"frame", "gold"}, {"identity", "r1"}}, kCrown,
                   kEmpire, kMetaAvatar, kCrown},
        ForgedCase{"empty_texts_are_none", "r1", {{"frame", ""}, {"cardDesign", ""}}, std::nullopt, std::nullopt,
                   kMetaAvatar, kCrown},
        ForgedCase{"a_number_drops_the_packet", "r1", {{"frame", "gold"}, {"cardDesign", 7}}, kCrown, kEmpire,
                   kMetaAvatar, kCrown},
        ForgedCase{"null_drops_the_packet", "r1", {{"frame", QJsonValue::Null}}, kCrown, kEmpire, kMetaAvatar, kCrown},
        ForgedCase{"an_object_drops_the_packet", "r1", {{"avatar", QJsonObject{{"url", "x"}}}, {"frame", "gold"}},
                   kCrown, kEmpire, kMetaAvatar, kCrown},
        ForgedCase{"256_characters_are_taken", "r1", {{"frame", k256}}, k256, kEmpire, kMetaAvatar, kCrown},
        ForgedCase{"257_characters_drop_the_packet", "r1", {{"frame", k257}, {"cardDesign", "royal-noir"}}, kCrown,
                   kEmpire, kMetaAvatar, kCrown},
        ForgedCase{"an_avatar_comes_from_the_profile_not_the_packet", "r1",
                   {{"avatar", "https://evil.example/track.png"}}, kCrown, kEmpire, kProfileAvatar, kCrown},
        ForgedCase{"a_local_file_avatar_is_never_taken", "r1", {{"avatar", "file:///etc/passwd"}}, kCrown, kEmpire,
                   kProfileAvatar, kCrown},
        ForgedCase{"an_empty_avatar_applies_at_once", "r1", {{"avatar", ""}}, kCrown, kEmpire, std::nullopt, kCrown}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RoyalUpdateTest, AChoiceReachesTheOtherClientAtOnce)
{
    // The sending session comes from makeSession(), which sets no profile service; only the
    // viewer's session looks avatars up.
    royalSession = makeSession();
    connectAs("me", "Mona");
    connectAs("r1", "Rana", royalMeta("https://pics.example/meta-r1.png"), royalSession.get());
    ASSERT_TRUE(waitForLine("join", "Rana"));
    await(royalSession->broadcastRoyalUpdate(QStringLiteral("silver"), QStringLiteral("royal-icy")));
    // Mine at once, the room's when it arrives.
    EXPECT_EQ(royalSession->royalFrameOf("r1"), std::optional<QString>("silver"));
    EXPECT_EQ(royalSession->cardDesignOf("r1"), std::optional<QString>("royal-icy"));
    ASSERT_TRUE(waitUntil([&] { return session->cardDesignOf("r1") == std::optional<QString>("royal-icy"); }));
    EXPECT_EQ(session->royalFrameOf("r1"), std::optional<QString>("silver"));
    // The broadcast gave no avatar, so the viewer keeps the one from the metadata.
    EXPECT_EQ(session->avatarOf("r1"), std::optional<QString>("https://pics.example/meta-r1.png"));

    // No frame is sent as an empty text and shows none; an avatar goes through the profile.
    await(royalSession->broadcastRoyalUpdate(QStringLiteral(""), std::nullopt, QStringLiteral("https://x.example/a.png")));
    EXPECT_FALSE(royalSession->royalFrameOf("r1").has_value());
    // The sender shows the address it passed in. The viewer ends up with the profile's address for
    // the same broadcast.
    EXPECT_EQ(royalSession->avatarOf("r1"), std::optional<QString>("https://x.example/a.png"));
    ASSERT_TRUE(waitUntil([&] { return !session->royalFrameOf("r1").has_value(); }));
    ASSERT_TRUE(waitUntil(
        [&] { return session->avatarOf("r1") == std::optional<QString>("https://pics.example/profile-r1.png"); }));
    // The second broadcast passed nullopt as its design, which means unchanged, unlike the empty
    // text that removed the frame.
    EXPECT_EQ(session->cardDesignOf("r1"), std::optional<QString>("royal-icy"));
}

TEST_F(RoyalUpdateTest, BeforeTheRoomIsConnectedABroadcastChangesNothing)
{
    royalSession = makeSession();
    int notified = 0;
    // Connected before the broadcast so that a change signal sent during the call would be
    // counted.
    QObject::connect(royalSession.get(), &RoomSessionController::changed, [&] { ++notified; });
    await(royalSession->broadcastRoyalUpdate(QStringLiteral("gold"), QStringLiteral("royal-icy")));
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(royalSession->cardDesignOf("r1").has_value());
    // The stored choice stays unset as well, so the early broadcast is not kept for a later
    // connect.
    EXPECT_FALSE(royalSession->profile().myCardDesign.has_value());
}

}  // namespace
