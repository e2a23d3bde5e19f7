/*
 * Checks how a framed avatar takes its design from the live royal frames catalogue, and how avatar
 * radii and the name inset grow with a frame's reach. The sizing checks use designs built in
 * memory. The others run against a test server: the fixture signs in, joins the realtime channel
 * and starts the feed, and the avatar gets that feed together with a slug. A change made through
 * the endpoint reaches the avatar by way of the feed, with no call on the avatar itself. The
 * clients depend on one another, so they are built in one order and dropped in reverse.
 */
#include "support/PictureCacheFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "RealtimeServer.h"
#include "RoyalFramesEndpoint.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthClient.h"
#include "core/backend/RealtimeClient.h"
#include "core/feeds/FeedProviders.h"
#include "cosmetics/FramedAvatar.h"
#include "cosmetics/FramedAvatarSizes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using namespace kv::core;
using kv::cosmetics::FramedAvatar;
using kv::standin::RoyalFramesEndpoint;

// A layer with just a sideways offset and a scale. The extents quoted beside the designs are |dx|
// + scale, in avatar radii: 0.5 + 1.2 = 1.7.
FrameLayer reach(double dx, double scale)
{
    FrameLayer l;
    l.dx = dx;
    l.scale = scale;
    return l;
}

TEST(FramedAvatarSizes, TileAndBubbleRadiiGrowWithTheFrameWithinTheirLimits)
{
    const FrameDesign within(QStringLiteral("w"), {}, {reach(0, 1)});
    const FrameDesign wide(QStringLiteral("x"), {}, {reach(0.5, 1.2)});     // extent 1.7
    const FrameDesign far(QStringLiteral("f"), {}, {reach(-3, 1)});         // extent 4, side 1
    EXPECT_DOUBLE_EQ(kv::cosmetics::tileAvatarRadius(nullptr), 20);
    EXPECT_DOUBLE_EQ(kv::cosmetics::tileAvatarRadius(&within), 20);
    EXPECT_DOUBLE_EQ(kv::cosmetics::tileAvatarRadius(&wide), 32);  // 34 held at 32
    // 20 x 4 = 80, held at 32 like the wide frame.
    EXPECT_DOUBLE_EQ(kv::cosmetics::tileAvatarRadius(&far), 32);
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleAvatarRadius(nullptr), 18);
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleAvatarRadius(&within), 18);
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleAvatarRadius(&wide), 26);  // 30.6 held at 26
    const FrameDesign slight(QStringLiteral("s"), {}, {reach(0.2, 1)});  // extent 1.2
    // Between the limits the radius is simply multiplied by the extent: 18 x 1.2 = 21.6, under the
    // cap of 26.
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleAvatarRadius(&slight), 18 * 1.2);
    EXPECT_DOUBLE_EQ(kv::cosmetics::tileAvatarRadius(&slight), 24);
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleNameInset(nullptr), 6);
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleNameInset(&far), 6);  // reaching left moves no name
    // 4.62 on top of the plain 6, so 10.62. The 0.7 is how far the frame reaches past the
    // picture's right edge (1.7 - 1).
    EXPECT_DOUBLE_EQ(kv::cosmetics::bubbleNameInset(&wide), 6 + 9.9 * 0.7 / 1.5);
}

class FramedAvatarSlugTest : public kv::test::PictureCacheFixture {
protected:
    void SetUp() override
    {
        PictureCacheFixture::SetUp();
        auth = std::make_unique<backend::AuthClient>(backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), backend::AuthFlow::pkce, nullptr});
        (void)kv::test::await(auth->signInAnonymously());
        api = std::make_unique<ApiClient>(auth.get(), nullptr, ApiClient::Options{baseUrl()});
        backend::RealtimeOptions o;
        o.backendUrl = baseUrl();
        o.anonKey = QString::fromUtf8(kv::build::kDevAnonKey);
        o.backoff = {20ms, 40ms};
        // The token is looked up when the client asks for it, not copied here, and is empty
        // without a session. The lambda reads auth through the fixture, so auth has to outlive
        // realtime.
        realtime = std::make_unique<backend::RealtimeClient>(o, [this] {
            return auth->currentSession() ? auth->currentSession()->accessToken : QString();
        });
        frames = royalFramesStream(*api, *realtime);
        frames->start();
        // Waits until the feed is quiet as well as filled. A startup fetch still running or queued
        // would raise the request count later, and a test could take it for the answer to its own
        // change. If this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(kv::test::waitUntil([&] {
            return frames->hasValue() &&
                   standIn().realtime().isJoined(QStringLiteral("realtime:public:royal_frames")) &&
                   !frames->events().isFetching() && frames->events().queued() == 0;
        }));
    }
    void TearDown() override
    {
        // Users go before what they use: the feed was made from api and realtime, and both of
        // those from auth. Resetting an already empty pointer does nothing, so a test may drop the
        // feed early.
        frames.reset();
        realtime.reset();
        api.reset();
        auth.reset();
        PictureCacheFixture::TearDown();
    }
    // Renders the settled widget without its window background, so unpainted pixels stay
    // transparent. A timeout is recorded as a failure, yet an image is still returned, because a
    // fatal assertion cannot be used in a function that returns a value.
    QImage shot(FramedAvatar& w)
    {
        EXPECT_TRUE(kv::test::waitUntil([&] { return w.isSettled(); }));
        QImage img(w.size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    }
    RoyalFramesEndpoint& endpoint() { return RoyalFramesEndpoint::of(standIn()); }

    std::unique_ptr<backend::AuthClient> auth;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<backend::RealtimeClient> realtime;
    std::unique_ptr<Feed<RoyalFrameMap>> frames;
};

TEST_F(FramedAvatarSlugTest, ACatalogueChangeRedrawsTheMembersFrame)
{
    FramedAvatar avatar(*m_cache, QString(), std::nullopt, 20, *frames, QStringLiteral("crown"), false, false);
    ASSERT_NE(avatar.design(), nullptr);
    EXPECT_EQ(avatar.design()->slug(), QStringLiteral("crown"));
    EXPECT_GT(avatar.width(), 40);  // the frame's box around the picture
    const QImage before = shot(avatar);

    // The design changes on the server: the view follows without being told.
    const int fetched = endpoint().requests();
    endpoint().update(R"({"frames":[{"slug":"crown","layers":[
        {"image_url":"{base}/test-images/solid-20C040.png","dx":0.6,"scale":1.2}]}]})",
                      QStringLiteral("royal_frame_layers"));
    // The design pointer is tested before its layers are read, since it is null whenever the slug
    // is not in the catalogue.
    ASSERT_TRUE(kv::test::waitUntil([&] { return endpoint().requests() > fetched && avatar.design() &&
                                                 avatar.design()->layers().size() == 1; }));
    const QImage after = shot(avatar);
    EXPECT_NE(before, after);
    // 0.6 + 1.2, taken from the pushed layer.
    EXPECT_DOUBLE_EQ(avatar.design()->extent(), 1.8);

    // The design is gone from the catalogue: the plain picture, never the old frame.
    endpoint().update(R"({"frames":[{"slug":"gold","layers":[]}]})");
    ASSERT_TRUE(kv::test::waitUntil([&] { return avatar.design() == nullptr; }));
    EXPECT_EQ(avatar.size(), QSize(40, 40));
}

TEST_F(FramedAvatarSlugTest, AnUnknownSlugDrawsThePlainPictureAndAnotherSlugLooksAgain)
{
    FramedAvatar avatar(*m_cache, QString(), std::nullopt, 20, *frames, QStringLiteral("no-such-frame"), true, true);
    EXPECT_EQ(avatar.design(), nullptr);
    EXPECT_EQ(avatar.size(), QSize(40, 40));
    avatar.setFrameSlug(QStringLiteral("banner"));
    ASSERT_NE(avatar.design(), nullptr);
    // An extent of 4 would need a box far wider than 40, so the unchanged size below shows that
    // the frame is shrunk and the widget is not enlarged.
    EXPECT_DOUBLE_EQ(avatar.design()->extent(), 4);
    EXPECT_EQ(avatar.size(), QSize(40, 40));  // fitInside: the plain picture's footprint
    // The feed may go before the view: the view keeps the catalogue it last saw.
    frames.reset();
    // This slug was not asked for while the feed lived, so finding it shows that the view holds
    // the catalogue and not just the design it was drawing.
    avatar.setFrameSlug(QStringLiteral("gold"));
    ASSERT_NE(avatar.design(), nullptr);
    EXPECT_EQ(avatar.design()->slug(), QStringLiteral("gold"));
}

}  // namespace
