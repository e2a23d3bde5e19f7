/*
 * Follows a picture view through its states of empty, loading, shown and failed, with a real cache
 * and a local server behind it. Setting a URL starts a load that ends on the event loop, so the
 * tests wait for the state to change, except for a memory hit, which must show at once. Request
 * counts tell a new load from a reused picture.
 */
#include "support/PictureCacheFixture.h"
#include "support/TestWait.h"
#include "core/pictures/DiskImageCache.h"
#include "core/pictures/PictureView.h"
#include "TestImages.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::core::DiskImageCache;
using kv::core::PictureView;
using kv::standin::TestImages;

class PictureViewTest : public kv::test::PictureCacheFixture {
protected:
    QString url(const QString& name) { return baseUrl().toString() + QStringLiteral("/test-images/") + name; }

};

TEST_F(PictureViewTest, ShowsThePictureAndAMemoryHitAtOnce)
{
    PictureView view(*m_cache);
    view.resize(48, 48);
    view.setCircular(true);
    view.setUrl(url(QStringLiteral("avatar.png")));
    EXPECT_EQ(view.state(), PictureView::State::loading);
    ASSERT_TRUE(kv::test::waitUntil([&] { return view.state() == PictureView::State::shown; }));
    EXPECT_EQ(view.picture().size(), QSize(32, 32));

    PictureView second(*m_cache);
    second.setUrl(url(QStringLiteral("avatar.png")));
    // No event has run since setUrl(), so the state can be shown only if the memory hit was taken
    // inside that call.
    EXPECT_EQ(second.state(), PictureView::State::shown);
    EXPECT_EQ(standIn().testImages().requests(QStringLiteral("avatar.png")), 1);
}

TEST_F(PictureViewTest, AFailedLoadShowsTheErrorLookAndTheNextShowingLoadsAgain)
{
    PictureView view(*m_cache);
    view.setUrl(url(QStringLiteral("missing.png")));
    ASSERT_TRUE(kv::test::waitUntil([&] { return view.state() == PictureView::State::failed; }));
    // Sets the same URL again, which must start a new load after a failure; the count of 2 below
    // proves that it did.
    view.setUrl(url(QStringLiteral("missing.png")));
    ASSERT_TRUE(kv::test::waitUntil([&] { return view.state() == PictureView::State::failed; }));
    EXPECT_EQ(standIn().testImages().requests(QStringLiteral("missing.png")), 2);
}

TEST_F(PictureViewTest, ALateResultIsDroppedWhenTheViewIsGoneOrShowsAnotherUrl)
{
    auto& images = standIn().testImages();
    images.setStalled(true);
    QSignalSpy asked(&images, &TestImages::requested);
    auto gone = std::make_unique<PictureView>(*m_cache);
    gone->setUrl(url(QStringLiteral("slow.png")));
    PictureView moved(*m_cache);
    moved.setUrl(url(QStringLiteral("old.png")));
    // Both requests must be at the server before the views change, or there would be no late
    // result to drop.
    ASSERT_TRUE(kv::test::waitUntil([&] { return asked.size() == 2; }));
    gone.reset();
    moved.setUrl(QString());
    images.setStalled(false);
    // Once old.png is in memory its download has ended, so an empty view after this has really
    // dropped the result.
    ASSERT_TRUE(kv::test::waitUntil([&] { return m_cache->cachedImage(url(QStringLiteral("old.png"))).has_value(); }));
    EXPECT_EQ(moved.state(), PictureView::State::empty);
    EXPECT_TRUE(moved.picture().isNull());
}

}  // namespace
