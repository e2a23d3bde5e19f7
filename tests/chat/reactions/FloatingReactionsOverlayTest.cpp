/*
 * Drives the layer of reactions that float up over a chat window: how many it keeps, when they
 * end, what the window's state does to them, and how they move. The overlay lists FloatingReaction
 * items, and each has a controller animation whose current time decides its place, scale, opacity
 * and end. The tests set that time directly instead of waiting for it. The parameterised motion
 * tests use a single item without an overlay.
 */
#include "chat/reactions/FloatingReaction.h"
#include "chat/reactions/FloatingReactionsOverlay.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using chat::FloatingReaction;
using chat::FloatingReactionsOverlay;

class FloatingReactionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 600);
        // Button and overlay are children of the window and die with it. The overlay is created
        // second, which puts it above the button, as the click test needs.
        button = new QPushButton(QStringLiteral("under"), &window);
        button->setGeometry(0, 0, 400, 600);
        overlay = new FloatingReactionsOverlay(&window, 7);
        overlay->setGeometry(0, 0, 400, 600);
        // The window must be on screen before a test adds anything, since a hidden window gets no
        // reactions.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QStringList labels() const
    {
        QStringList out;
        for (const FloatingReaction* i : overlay->items())
            out.append(i->label());
        return out;
    }

    // Freezes every item at one point of its life.
    void holdAt(int ms)
    {
        // Meant for times below kLifeMs, because an item that reaches its end leaves items().
        for (FloatingReaction* i : overlay->items()) {
            // Pausing first keeps the clock from running on while the test draws; setCurrentTime()
            // still moves a paused animation.
            i->controller().pause();
            i->controller().setCurrentTime(ms);
        }
    }

    QWidget window;
    QPushButton* button = nullptr;
    FloatingReactionsOverlay* overlay = nullptr;
};

TEST_F(FloatingReactionsTest, TheSeventhPushesOutTheOldestAtOnce)
{
    // No event loop runs between these calls, so the oldest item has to leave the list within
    // add() itself.
    for (int i = 1; i <= 7; ++i)
        overlay->add(QStringLiteral("member %1").arg(i), QStringLiteral("music"));
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("member 2"), QStringLiteral("member 3"), QStringLiteral("member 4"),
                                     QStringLiteral("member 5"), QStringLiteral("member 6"), QStringLiteral("member 7")}));
}

TEST_F(FloatingReactionsTest, AnEmptyLabelShowsTheSceneWithoutAChip)
{
    // What is drawn just under the icon: the chip's gold text, or nothing.
    const auto chipPixels = [&](const FloatingReaction& item) {
        const QImage shot = overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRectF box = item.placementIn(overlay->size(), overlay->contentHeight(item)).box;
        // A strip 22 pixels high that starts 80 pixels below the top of the item's box, across its
        // whole width.
        const QRect below = QRectF(box.left(), box.top() + 80, box.width(), 22).toRect();
        int n = 0;
        // QRect::bottom() and right() name the last pixel inside the rectangle, hence the
        // inclusive bounds.
        for (int y = below.top(); y <= below.bottom(); ++y)
            for (int x = below.left(); x <= below.right(); ++x) {
                const QColor c = QColor::fromRgb(shot.pixel(x, y));
                // High red and green with lower blue is gold; white or grey text fails on its
                // blue.
                if (c.red() > 200 && c.green() > 180 && c.blue() < 170)
                    ++n;
            }
        return n;
    };
    overlay->add(QString(), QStringLiteral("music"));
    // Half of the life of 3000 ms: the item is at full scale and full opacity here, so colours are
    // not blended with what lies behind.
    holdAt(1500);
    FloatingReaction* nameless = overlay->items().front();
    EXPECT_FALSE(nameless->hasChip());
    EXPECT_EQ(overlay->contentHeight(*nameless), FloatingReaction::kIconSide);
    EXPECT_EQ(chipPixels(*nameless), 0);
    // Jumping to the end removes the nameless item, so that front() below is the named one.
    nameless->controller().setCurrentTime(FloatingReaction::kLifeMs);
    ASSERT_TRUE(overlay->items().empty());

    overlay->add(QStringLiteral("Sara"), QStringLiteral("music"));
    holdAt(1500);
    FloatingReaction* named = overlay->items().front();
    EXPECT_TRUE(named->hasChip());
    EXPECT_GT(overlay->contentHeight(*named), FloatingReaction::kIconSide + 12);
    EXPECT_GT(chipPixels(*named), 5);
}

TEST_F(FloatingReactionsTest, AnItemEndsAfterThreeSeconds)
{
    overlay->add(QStringLiteral("Sara"), QStringLiteral("music"));
    ASSERT_EQ(overlay->items().size(), 1u);
    FloatingReaction* item = overlay->items().front();
    QSignalSpy gone(item, &QObject::destroyed);
    item->controller().setCurrentTime(2999);
    EXPECT_EQ(overlay->items().size(), 1u);
    // One millisecond decides: the item is still listed at 2999 and gone at 3000. It is not
    // touched after this call, since it may be deleted by then.
    item->controller().setCurrentTime(3000);
    EXPECT_TRUE(overlay->items().empty());
    // wait() sees just emissions that come after it starts. The count covers an item that was
    // already destroyed during the call above.
    EXPECT_TRUE(gone.wait(5000) || gone.count() == 1);
}

TEST_F(FloatingReactionsTest, ItemsStartWithinTheirBand)
{
    for (int i = 0; i < 60; ++i) {
        overlay->add(QStringLiteral("x"), QStringLiteral("music"));
        // The list stays capped while sixty are added, so each new item is checked right after its
        // own add().
        const FloatingReaction* last = overlay->items().back();
        EXPECT_GE(last->x(), 8.0);
        EXPECT_LT(last->x(), 44.0);
        EXPECT_GE(last->y(), 0.0);
        EXPECT_LT(last->y(), 40.0);
    }
    EXPECT_EQ(overlay->items().size(), FloatingReactionsOverlay::kMaxItems);
}

TEST_F(FloatingReactionsTest, AMinimisedWindowGetsNoneAndShowingItAgainClears)
{
    overlay->add(QStringLiteral("before"), QStringLiteral("music"));
    ASSERT_EQ(overlay->items().size(), 1u);
    window.showMinimized();
    EXPECT_FALSE(overlay->windowInForeground());
    overlay->add(QStringLiteral("while minimised"), QStringLiteral("music"));
    // Minimising does not clear by itself: the earlier item stays listed until the window is shown
    // again, while the new one is dropped and not queued.
    EXPECT_EQ(labels(), QStringList{QStringLiteral("before")});
    window.showNormal();
    EXPECT_TRUE(overlay->windowInForeground());
    EXPECT_TRUE(overlay->items().empty());
    overlay->add(QStringLiteral("after"), QStringLiteral("music"));
    EXPECT_EQ(labels(), QStringList{QStringLiteral("after")});
}

TEST_F(FloatingReactionsTest, AHiddenWindowGetsNoneAndShowingItAgainClears)
{
    overlay->add(QStringLiteral("before"), QStringLiteral("music"));
    window.hide();
    overlay->add(QStringLiteral("while hidden"), QStringLiteral("music"));
    EXPECT_EQ(labels(), QStringList{QStringLiteral("before")});
    window.show();
    // The clearing happens during show(), before the event loop gets a turn.
    EXPECT_TRUE(overlay->items().empty());
}

TEST_F(FloatingReactionsTest, AnUnfocusedWindowStillGetsThem)
{
    // A second window takes the focus. Reactions depend on the window being shown, not on its
    // being active.
    QWidget other;
    other.show();
    other.activateWindow();
    overlay->add(QStringLiteral("Sara"), QStringLiteral("music"));
    EXPECT_EQ(overlay->items().size(), 1u);
}

TEST_F(FloatingReactionsTest, ClicksGoThroughToTheChatBeneath)
{
    overlay->add(QStringLiteral("Sara"), QStringLiteral("music"));
    QSignalSpy clicked(button, &QPushButton::clicked);
    // The overlay fills the window from its origin, so a point in the overlay is the same point in
    // the window.
    const QPoint where = overlay->items().front()->placementIn(overlay->size(), 100).box.center().toPoint();
    // The click goes to the native window, so Qt itself picks the widget under the point. Sent
    // straight to the button, it would prove nothing about the overlay above.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, where);
    EXPECT_EQ(clicked.count(), 1);
}

struct MotionCase {
    double t;
    double rise;   // share of the way from 72 % to 27 % of the height; < 0: the curve's
    double scale;  // < 0: only bounded
    double opacity;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << "t=" << c.t; }
class FloatingMotion : public ::testing::TestWithParam<MotionCase> {};
TEST_P(FloatingMotion, RisesPopsAndFades)
{
    const MotionCase& c = GetParam();
    FloatingReaction item(QStringLiteral("Sara"), 20, 10);
    item.controller().setCurrentTime(int(c.t * FloatingReaction::kLifeMs));
    const auto at = item.placementIn(QSizeF(400, 1000), 100);
    // A negative rise takes the item's own curve as the expectation, so such a case checks that
    // the placement follows riseAt(), not the values of the curve.
    const double rise = c.rise >= 0 ? c.rise : FloatingReaction::riseAt(c.t);
    EXPECT_GE(rise, 0.0);
    EXPECT_LE(rise, 1.0);
    // The y offset lifts the box: with a height of 1000 and an offset of 10, the top goes from 710
    // at rise 0 to 260 at rise 1.
    EXPECT_NEAR(at.box.top(), 1000 * (0.72 - 0.45 * rise) - 10, 1.0);
    // The x offset counts from the right edge: 400 - 20 = 380, so a box 96 wide begins at 284.
    EXPECT_NEAR(at.box.right(), 400 - 20, 1e-9);
    EXPECT_EQ(at.box.width(), 96);
    if (c.scale >= 0) {
        EXPECT_NEAR(at.scale, c.scale, 1e-6);
    }
    EXPECT_GE(at.scale, 0.0);
    EXPECT_LE(at.scale, 1.15);
    EXPECT_NEAR(at.opacity, c.opacity, 1e-6);
}
// Opacity holds at 1 up to three quarters of the life and then falls to 0; at 0.875, halfway
// through that last quarter, it is 0.5.
INSTANTIATE_TEST_SUITE_P(Life, FloatingMotion,
                         ::testing::Values(MotionCase{0.0, 0.0, 0.0, 1.0}, MotionCase{0.05, -1, -1, 1.0},
                                           MotionCase{0.1, -1, -1, 1.0}, MotionCase{0.5, -1, 1.0, 1.0},
                                           MotionCase{0.75, -1, 1.0, 1.0}, MotionCase{0.875, -1, 1.0, 0.5},
                                           MotionCase{1.0, 1.0, 1.0, 0.0}));

TEST(FloatingMotionCurves, ThePopOvershootsAndIsClamped)
{
    double peak = 0;
    // The samples cover the first third of the life, from 0 to 1/3 in 300 steps.
    for (int i = 0; i <= 300; ++i)
        peak = std::max(peak, FloatingReaction::popScaleAt(i / 300.0 / 3.0));
    // The peak must equal the cap exactly, so the curve has to run into its clamp and not merely
    // come near it.
    EXPECT_DOUBLE_EQ(peak, 1.15);
    EXPECT_DOUBLE_EQ(FloatingReaction::popScaleAt(1.0 / 3.0), 1.0);
}

}  // namespace
}  // namespace kv::test
