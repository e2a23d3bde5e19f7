/*
 * Tests animated emoji from their packed asset files up to the widgets that show them.
 * VectorAnimation turns an asset into frames, VectorAnimationPlayer steps through those frames,
 * AnimatedEmoji holds such a player or falls back to its text, and BigEmojiRow sets several emoji
 * side by side. Assets come from the Qt resources under ":/assets/emoji/", except where a test
 * passes a directory of its own. Drawing is judged by counting pixels against loose lower bounds,
 * not by comparing with stored pictures.
 */
#include "chat/emoji/AnimatedEmoji.h"
#include "chat/emoji/AnimatedEmojiTable.h"
#include "chat/emoji/BigEmojiRow.h"
#include "chat/emoji/VectorAnimation.h"
#include "chat/emoji/VectorAnimationPlayer.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using chat::AnimatedEmoji;
using chat::AnimatedEmojiTable;
using chat::BigEmojiRow;
using chat::VectorAnimation;
using chat::VectorAnimationPlayer;

// A pixel counts once its alpha passes 16 of 255, so a nearly transparent fringe does not make an
// empty frame look drawn.
int visiblePixels(const QImage& img)
{
    int n = 0;
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 16)
                ++n;
    return n;
}

// Pixels that differ from the widget's plain background.
int drawnPixels(QWidget& w)
{
    // RGB32 makes pixel() report full alpha, as QColor::rgb() does, so the comparison below comes
    // down to colour alone.
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb bg = w.palette().color(QPalette::Window).rgb();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != bg)
                ++n;
    return n;
}

TEST(AnimatedEmojiAssetsTest, EveryTableEntryLoadsAndDrawsAFrame)
{
    for (const auto& e : AnimatedEmojiTable::instance().entries()) {
        // An entry without an asset path would leave just ":/" here, and the messages below would
        // show that.
        const QString path = QStringLiteral(":/") + chat::animatedEmojiAsset(e.emoji).value_or(QString());
        const auto animation = VectorAnimation::load(path);
        ASSERT_TRUE(animation) << path.toStdString();
        EXPECT_GT(animation->frameCount(), 1) << path.toStdString();
        // This is the middle frame, despite the variable's name, so the pixel count does not
        // depend on how an animation begins.
        const QImage first = animation->frame(animation->frameCount() / 2, QSize(80, 80));
        EXPECT_EQ(first.size(), QSize(80, 80));
        // At least a tenth of the square must be covered: more than 640 of its 6400 pixels.
        EXPECT_GT(visiblePixels(first), 80 * 80 / 10) << path.toStdString();
    }
}

TEST(AnimatedEmojiAssetsTest, TheFontsLicenceShipsWithThem)
{
    QFile f(QStringLiteral(":/assets/emoji/OFL.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("SIL OPEN FONT LICENSE Version 1.1"));
}

TEST(AnimatedEmojiAssetsTest, OneFileIsParsedOnceWhileShown)
{
    // Both pointers are held until the comparison. If the first were released before the second
    // load, equal addresses would prove nothing about sharing.
    const auto a = VectorAnimation::load(QStringLiteral(":/assets/emoji/U+1F44D.tgs"));
    const auto b = VectorAnimation::load(QStringLiteral(":/assets/emoji/U+1F44D.tgs"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
}

TEST(AnimatedEmojiAssetsTest, GunzipRefusesWhatIsNotGzipOrTooLarge)
{
    EXPECT_TRUE(VectorAnimation::gunzip(QByteArray("{\"v\":1}"), 1024).isEmpty());
    // The gzip magic bytes are right here, so the refusal has to come from the body and not from
    // the header.
    EXPECT_TRUE(VectorAnimation::gunzip(QByteArray("\x1f\x8b garbage that is not deflate"), 1024).isEmpty());
    QFile f(QStringLiteral(":/assets/emoji/U+1F44D.tgs"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray packed = f.readAll();
    EXPECT_FALSE(VectorAnimation::gunzip(packed, 8 * 1024 * 1024).isEmpty());
    // The same bytes that unpack under a limit of 8 MiB give nothing at 100: going over the limit
    // yields an empty result, not the first part of the data.
    EXPECT_TRUE(VectorAnimation::gunzip(packed, 100).isEmpty());
}

struct RowCase {
    QStringList clusters;
    int size;
};
class BigEmojiRowSize : public ::testing::TestWithParam<RowCase> {};
TEST_P(BigEmojiRowSize, OneIsLargerThanTwoOrThree)
{
    BigEmojiRow row(GetParam().clusters);
    row.show();
    ASSERT_EQ(row.emojis().size(), GetParam().clusters.size());
    for (AnimatedEmoji* e : row.emojis()) {
        EXPECT_EQ(e->size(), QSize(GetParam().size, GetParam().size));
        ASSERT_NE(e->player(), nullptr);
        EXPECT_EQ(e->player()->geometry(), e->rect());
    }
    // The emoji sit edge to edge with no spacing: three at 80 ask for 240 x 80, one at 120 for 120
    // x 120.
    EXPECT_EQ(row.sizeHint(), QSize(GetParam().size * int(GetParam().clusters.size()), GetParam().size));
    EXPECT_GT(drawnPixels(row), 0);
}
// The test name is built from the number of clusters, and GoogleTest needs unique names, so two
// cases with the same count would clash.
INSTANTIATE_TEST_SUITE_P(Rows, BigEmojiRowSize,
                         ::testing::Values(RowCase{{QStringLiteral("👍")}, 120},
                                           RowCase{{QStringLiteral("👍"), QStringLiteral("👍")}, 80},
                                           RowCase{{QStringLiteral("😂"), QStringLiteral("🔥"), QStringLiteral("❤")}, 80}),
                         [](const auto& info) { return "Clusters" + std::to_string(info.param.clusters.size()); });

struct BrokenCase {
    const char* name;
    QByteArray content;  // empty: no file at all
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
class BrokenAsset : public ::testing::TestWithParam<BrokenCase> {};
TEST_P(BrokenAsset, LeavesTheTextAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("assets/emoji")));
    if (!GetParam().content.isEmpty()) {
        // The file is closed, and so flushed, at the end of this block, before the widget below
        // looks for it.
        QFile f(dir.filePath(QStringLiteral("assets/emoji/U+1F44D.tgs")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().content);
    }
    // The directory ends in a slash, like the ":/" prefix, because the asset path begins with
    // "assets/" and brings none.
    AnimatedEmoji e(QStringLiteral("👍"), 120, nullptr, dir.path() + u'/');
    e.show();
    EXPECT_EQ(e.player(), nullptr);
    EXPECT_EQ(e.size(), QSize(120, 120));
    // A player child does exist although player() reports none. Its size of 0 x 0 keeps it from
    // covering the text.
    const auto* empty = e.findChild<VectorAnimationPlayer*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), QSize(0, 0));
    // The text at 0.55 x 120 is still drawn.
    EXPECT_GT(drawnPixels(e), 400);
    QTest::mouseClick(&e, Qt::LeftButton);
    EXPECT_EQ(e.player(), nullptr);
}
INSTANTIATE_TEST_SUITE_P(Files, BrokenAsset,
                         ::testing::Values(BrokenCase{"Missing", {}}, BrokenCase{"NotGzip", QByteArray("{\"v\":\"5\"}")},
                                           BrokenCase{"GzipOfNoAnimation", QByteArray::fromHex(
                                                          "1f8b0800000000000003cb48cdc9c9070086a6103605000000")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatedEmojiTest, AnEmojiWithoutAnimationIsItsTextOnly)
{
    AnimatedEmoji e(QStringLiteral("🦊"), 80);
    e.show();
    EXPECT_EQ(e.player(), nullptr);
    // Unlike an asset that fails to load, an emoji that has no asset gets no player child at all,
    // not even an empty one.
    EXPECT_EQ(e.findChild<VectorAnimationPlayer*>(), nullptr);
    EXPECT_EQ(e.height(), 44);  // 0.55 x 80, line height 1
    EXPECT_GT(drawnPixels(e), 0);
}

TEST(AnimatedEmojiTest, ATapPlaysAgainFromTheFirstFrame)
{
    // This heart carries the variation selector, so finding its animation also depends on the
    // selector being ignored.
    AnimatedEmoji e(QStringLiteral("❤️"), 120);
    e.show();
    ASSERT_NE(e.player(), nullptr);
    // The frames are stepped by hand without running the event loop, so no timer tick can slip in
    // and twelve steps give exactly frame 12.
    for (int i = 0; i < 12; ++i)
        e.player()->step();
    EXPECT_EQ(e.player()->currentFrame(), 12);
    EXPECT_EQ(e.replayCount(), 0);
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(e.replayCount(), 1);
    ASSERT_NE(e.player(), nullptr);
    EXPECT_EQ(e.player()->currentFrame(), 0);
    // A replay must not stack a second player on the first; one that was merely waiting for its
    // deletion would be counted here too.
    EXPECT_EQ(e.findChildren<VectorAnimationPlayer*>().size(), 1);
}

TEST(AnimatedEmojiTest, PlaysOnceAndStopsAtTheLastFrame)
{
    AnimatedEmoji e(QStringLiteral("🔥"), 80);
    e.show();
    VectorAnimationPlayer* p = e.player();
    ASSERT_NE(p, nullptr);
    int steps = 0;
    // step() returns false on the last frame and stays there, so n frames allow n - 1 successful
    // steps: 60 frames would give 59. An animation that looped would keep this loop running for
    // good.
    while (p->step())
        ++steps;
    EXPECT_EQ(p->currentFrame(), p->frameCount() - 1);
    EXPECT_EQ(steps, p->frameCount() - 1);
}

TEST(AnimatedEmojiTest, OffScreenEmojiRunNoTimer)
{
    QScrollArea area;
    area.resize(200, 200);
    // The scroll area takes ownership of the column, and the column owns both emoji, so nothing
    // here is deleted by hand.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* top = new AnimatedEmoji(QStringLiteral("👍"), 120);
    layout->addWidget(top);
    // The view is 200 high, so this gap puts the second emoji far outside it.
    layout->addSpacing(2000);
    auto* below = new AnimatedEmoji(QStringLiteral("👍"), 120);
    layout->addWidget(below);
    // The column is filled before it is handed over, because setWidget() sizes it from its layout
    // at that moment.
    area.setWidget(column);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_NE(top->player(), nullptr);
    ASSERT_NE(below->player(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return top->player()->currentFrame() > 0; }));
    // The one far below the view never painted: it has not moved and does not tick.
    EXPECT_EQ(below->player()->currentFrame(), 0);
    EXPECT_FALSE(below->player()->isTicking());
    // Scrolled out of sight, the top one stops at its next tick.
    area.ensureWidgetVisible(below);
    EXPECT_TRUE(waitUntil([&] { return !top->player()->isTicking(); }));
    EXPECT_TRUE(waitUntil([&] { return below->player()->currentFrame() > 0; }));
    // Hiding has to stop the timer at once: the check follows without a wait, unlike the one for
    // scrolling away.
    area.hide();
    EXPECT_FALSE(below->player()->isTicking());
}

}  // namespace
}  // namespace kv::test
