/*
 * Checks the sliding banner, the announcement banner and the width rule for their cards.
 * SlidingBanner is tested through its static curves and by setting its animation to chosen times,
 * AnnouncementBanner through finishAnimations(), so no test waits for real time. Results are read
 * from the banners' own accessors, not from pixels.
 */
#include "cosmetics/banners/AnnouncementBanner.h"
#include "cosmetics/banners/BannerCard.h"
#include "cosmetics/banners/SlidingBanner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using kv::cosmetics::AnnouncementBanner;
using kv::cosmetics::BannerCard;
using kv::cosmetics::SlidingBanner;

namespace {

// The card takes 0.92 of the window: 400 gives 368 and 300 gives 276. At 500 the share is exactly
// 460, and at 1200 it would be 1104 but is held at 460.
struct WidthCase {
    int window;
    int card;
};
class BannerWidth : public ::testing::TestWithParam<WidthCase> {};
TEST_P(BannerWidth, IsMostOfTheWindowUpTo460)
{
    EXPECT_EQ(BannerCard::widthFor(GetParam().window), GetParam().card);
}
INSTANTIATE_TEST_SUITE_P(Table, BannerWidth,
                         ::testing::Values(WidthCase{400, 368}, WidthCase{1200, 460}, WidthCase{500, 460},
                                           WidthCase{300, 276}));

// Equal minOffset and maxOffset ask for that value within 0.001; a wider pair just bounds the
// place while the card moves.
struct SlideCase {
    double t;
    double minOffset, maxOffset;
    double opacity;
};
class SlidingBannerCurve : public ::testing::TestWithParam<SlideCase> {};
TEST_P(SlidingBannerCurve, OffsetAndOpacityFollowProgress)
{
    const SlideCase c = GetParam();
    const double offset = SlidingBanner::offsetAt(c.t);
    EXPECT_GE(offset, c.minOffset - 1e-3);  // the curve is solved numerically
    EXPECT_LE(offset, c.maxOffset + 1e-3);
    EXPECT_NEAR(SlidingBanner::opacityAt(c.t), c.opacity, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(
    Table, SlidingBannerCurve,
    ::testing::Values(SlideCase{0, 1.3, 1.3, 0},             // off to the right, unseen
                      SlideCase{0.1, -0.2, 0.6, 1},          // nearly in, the overshoot may pass the centre
                      SlideCase{0.18, 0, 0, 1},              // in place
                      SlideCase{0.5, 0, 0, 1},               // resting, centred
                      SlideCase{0.77, 0, 0, 1},              // still resting
                      SlideCase{0.94, -1.3, -0.3, 1},        // on its way out to the left
                      SlideCase{0.97, -1.3, -0.6, 0.5},      // fading
                      SlideCase{1, -1.3, -1.3, 0}));         // gone

TEST(SlidingBannerTest, LeavesFasterThanItStartsToLeave)
{
    // Left is negative, so falling offsets mean that the card keeps moving outwards once it has
    // left its rest at 0.
    EXPECT_LT(SlidingBanner::offsetAt(0.9), SlidingBanner::offsetAt(0.8));
    EXPECT_LT(SlidingBanner::offsetAt(0.99), SlidingBanner::offsetAt(0.9));
}

TEST(SlidingBannerTest, AnEmptySubtitleShowsTheTitleAlone)
{
    QWidget window;
    window.resize(400, 600);
    // The banners are declared after the window, so they are destroyed before it. They are
    // measured without being started, so the empty callback plays no part.
    SlidingBanner alone(QStringLiteral("Rana fired a rocket"), QString(), {}, window);
    SlidingBanner both(QStringLiteral("Rana fired a rocket"), QStringLiteral("Room Two"), {}, window);
    EXPECT_TRUE(alone.subtitleLines().isEmpty());
    EXPECT_EQ(both.subtitleLines(), QStringList{QStringLiteral("Room Two")});
    EXPECT_LT(alone.cardRect().height(), both.cardRect().height());
    EXPECT_EQ(alone.cardRect().width(), 368);
    EXPECT_TRUE(alone.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(SlidingBannerTest, ReportsOnceWhenTheRunEndsAndNeverAfterRemoval)
{
    QWidget window;
    window.resize(800, 600);
    int done = 0;
    auto* banner = new SlidingBanner(QStringLiteral("t"), QStringLiteral("s"), [&] { ++done; }, window);
    banner->start();
    // Setting the time by hand moves the run without waiting. Halfway the card rests at offset 0,
    // so its centre is the window's, 800 / 2 = 400.
    banner->animation().setCurrentTime(SlidingBanner::runMs / 2);
    EXPECT_DOUBLE_EQ(banner->progress(), 0.5);
    EXPECT_DOUBLE_EQ(banner->cardRect().center().x(), 400);
    // Reaching the end of the run must call the callback within this call, since done is read
    // straight after.
    banner->animation().setCurrentTime(SlidingBanner::runMs);
    EXPECT_EQ(done, 1);
    delete banner;

    auto* gone = new SlidingBanner(QStringLiteral("t"), QStringLiteral("s"), [&] { ++done; }, window);
    gone->start();
    // Removed while it runs, the banner must not call back: done keeps the 1 from the first
    // banner.
    delete gone;
    EXPECT_EQ(done, 1);
}

TEST(SlidingBannerTest, TheTitleStopsAtFourLines)
{
    QWidget window;
    window.resize(400, 600);
    SlidingBanner banner(QString(QStringLiteral("word ")).repeated(200), QString(), {}, window);
    const QStringList lines = banner.titleLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
}

// The page owns the banner as its parent, so the fixture doesn't delete it. The page has to be
// shown, because isVisible() is false for a child of a hidden window.
class AnnouncementBannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.resize(400, 700);
        banner = new AnnouncementBanner(&page);
        banner->setHome(QRect(0, 8, 400, 0));
        page.show();
    }
    QWidget page;
    AnnouncementBanner* banner = nullptr;
};

TEST_F(AnnouncementBannerTest, ShowsTheTextAsPlainTextAndSlidesIntoPlace)
{
    banner->setAnnouncement(QStringLiteral("<b>x</b> & y"), QStringLiteral("Announcement"));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(banner->testAttribute(Qt::WA_TransparentForMouseEvents));
    banner->finishAnimations();
    EXPECT_EQ(banner->y(), 8);
    EXPECT_EQ(banner->shownLines(), QStringList{QStringLiteral("<b>x</b> & y")});
    EXPECT_EQ(banner->cardRect().width(), 368);
    EXPECT_EQ(banner->closeButton()->toolTip(), QStringLiteral("إغلاق"));
    // The pulse may be at any phase here, so just its range is checked.
    EXPECT_GE(banner->pulseScale(), 0.92);
    EXPECT_LE(banner->pulseScale(), 1.12);
}

TEST_F(AnnouncementBannerTest, ALongTextStopsAtTwelveLinesWithAnEllipsis)
{
    banner->setAnnouncement(QString(QStringLiteral("announcement ")).repeated(300), QStringLiteral("A"));
    const QStringList lines = banner->shownLines();
    ASSERT_EQ(lines.size(), AnnouncementBanner::maxLines);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    // Typed line breaks are kept, and a text that fits gets no ellipsis.
    banner->setAnnouncement(QStringLiteral("one\ntwo"), QStringLiteral("A"));
    EXPECT_EQ(banner->shownLines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST_F(AnnouncementBannerTest, TheHiddenBannerKeepsItsTextAndLetsClicksThrough)
{
    banner->setAnnouncement(QStringLiteral("Meeting at nine"), QStringLiteral("A"));
    banner->finishAnimations();
    QSignalSpy closes(banner, &AnnouncementBanner::closeRequested);
    QTest::mouseClick(banner->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closes.count(), 1);

    // std::nullopt starts the hiding. Clicks pass through at once, but the text stays, so the card
    // isn't empty while it slides out.
    banner->setAnnouncement(std::nullopt, QStringLiteral("A"));
    EXPECT_TRUE(banner->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(banner->keptText(), QStringLiteral("Meeting at nine"));
    EXPECT_EQ(banner->shownLines(), QStringList{QStringLiteral("Meeting at nine")});
    EXPECT_TRUE(banner->isVisible());  // still sliding out
    banner->finishAnimations();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_LT(banner->y(), 8);
}

}  // namespace
