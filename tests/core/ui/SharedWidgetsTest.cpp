/*
 * Checks the shared widgets by geometry, by clicks and by the pixels they draw. Header bar and
 * menu tile are tried in both layout directions, because their parts have to change sides, and
 * their callbacks are counted through real clicks. The badge and painter tests probe single pixels
 * at known places. One test puts the widgets on a right-to-left page and saves a picture of it,
 * asserting only that the picture exists and could be written.
 */
#include "core/ui/AppHeaderBar.h"
#include "core/ui/BrandLogoBadge.h"
#include "core/ui/GradientMenuTile.h"
#include "core/ui/HeaderBackButton.h"
#include "core/ui/DecorativePainters.h"
#include "core/ui/PageBackdrop.h"
#include "core/ui/RoomTypeBadge.h"
#include "core/ui/SquareSlot.h"
#include "core/ui/SupportBadge.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace kv::core;

// Mean grey level of a rectangle of the picture.
double brightness(const QImage& img, int x0, int x1, int y0, int y1)
{
    // The upper bounds are exclusive, so the divisor is the exact number of pixels read. The
    // rectangle must not be empty and must lie inside the image.
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += qGray(img.pixel(x, y));
    return sum / ((x1 - x0) * (y1 - y0));
}

TEST(HeaderBar, BackButtonSitsAtTheStartEdgeAndCallsBack)
{
    int backs = 0;
    AppHeaderBar bar([&] { ++backs; });
    bar.resize(360, bar.height());
    bar.setLayoutDirection(Qt::RightToLeft);
    bar.show();
    EXPECT_EQ(bar.height(), 66);
    ASSERT_NE(bar.backButton(), nullptr);
    EXPECT_EQ(bar.backButton()->size(), QSize(42, 42));
    // QRect::right() is the last pixel inside, hence the +1. In right-to-left the start edge is
    // the right one: the 42-pixel button spans 304 to 346 in the 360-pixel bar, 14 from the edge.
    // Left-to-right mirrors this to x = 14.
    EXPECT_EQ(bar.backButton()->geometry().right() + 1, 360 - 14);
    bar.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(bar.backButton()->x(), 14);
    QTest::mouseClick(bar.backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    // Without a callback the bar has no back button at all, so backButton() may be null.
    EXPECT_EQ(AppHeaderBar().backButton(), nullptr);
}

TEST(MenuTile, ChevronPointsTheReadingWayAndATapCallsBack)
{
    int taps = 0;
    GradientMenuTile tile(0, QIcon(), QStringLiteral("الإعدادات"), QStringLiteral("اللغة والمظهر"), [&] { ++taps; });
    tile.resize(360, tile.height());
    EXPECT_EQ(tile.height(), 74 + 12);
    tile.setLayoutDirection(Qt::RightToLeft);
    const QImage rtl = tile.grab().toImage();
    tile.setLayoutDirection(Qt::LeftToRight);
    const QImage ltr = tile.grab().toImage();
    const int mid = tile.height() / 2;
    // The chevron is near the left end in right-to-left text and near the right end otherwise.
    EXPECT_GT(brightness(rtl, 28, 44, mid - 8, mid + 8), brightness(rtl, 316, 332, mid - 8, mid + 8));
    EXPECT_GT(brightness(ltr, 316, 332, mid - 8, mid + 8), brightness(ltr, 28, 44, mid - 8, mid + 8));
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_NE(GradientMenuTile::paletteColor(0), GradientMenuTile::paletteColor(1));
    // A negative index is allowed and wraps round: -1 gives the colour of 5.
    EXPECT_EQ(GradientMenuTile::paletteColor(-1), GradientMenuTile::paletteColor(5));
}

TEST(Badges, LogoFallsBackToADiscAndSupportTextIsFixed)
{
    const auto centreOf = [](QWidget& w) {
        const QImage img = w.grab().toImage();
        // The middle pixel tells the picture from the fallback, which is one flat colour there.
        return img.pixelColor(img.width() / 2, img.height() / 2).rgb();
    };
    const QRgb disc = QColor(0x6A, 0x4C, 0xFF).rgb();
    BrandLogoBadge logo;  // the shipped picture, from the resources
    EXPECT_TRUE(logo.hasPicture());
    EXPECT_NE(centreOf(logo), disc);
    // No picture can be loaded from this path, so the badge has to draw its disc.
    BrandLogoBadge missing(QStringLiteral(":/brand/none.png"));
    EXPECT_FALSE(missing.hasPicture());
    EXPECT_EQ(centreOf(missing), disc);
    EXPECT_EQ(SupportBadge::text(), QStringLiteral("دعم فنّي"));
}

// An Arabic page of the shared widgets, written next to the test binary for a look by eye.
TEST(SharedWidgets, ArabicScreenshot)
{
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    page.resize(390, 420);
    auto* backdrop = new PageBackdrop(&page);
    // The backdrop is not in the layout, so its size is set by hand. As the first child it also
    // lies below the widgets that the layout adds to the page later.
    backdrop->setGeometry(page.rect());
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppHeaderBar([] {}));
    column->addWidget(new GradientMenuTile(0, QIcon(), QStringLiteral("الإعدادات"), QStringLiteral("اللغة والمظهر"), {}));
    column->addWidget(new GradientMenuTile(1, QIcon(), QStringLiteral("الدعم الفني"), QString(), {}));
    auto* badges = new QHBoxLayout;
    badges->addWidget(new BrandLogoBadge);
    badges->addWidget(new SupportBadge);
    badges->addWidget(new RoomTypeBadge(QColor(0xE3, 0xA0, 0x11), QStringLiteral("royal")));
    badges->addWidget(new RoomTypeBadge(QColor(0xB0, 0xB7, 0xC3), QStringLiteral("silver")));
    badges->addWidget(new RoomTypeBadge(QColor(0xCD, 0x7F, 0x32), QStringLiteral("bronze")));
    badges->addWidget(new SquareSlot(40));
    badges->addStretch(1);
    column->addLayout(badges);
    column->addStretch(1);
    page.show();
    const QImage shot = page.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // The build defines the directory. save() returns false when the file can't be written, which
    // fails the test.
    EXPECT_TRUE(shot.save(QDir(QStringLiteral(KV_TEST_BIN_DIR)).filePath(QStringLiteral("shared-widgets-ar.png"))));
}

TEST(Painters, DrawInsideTheirSquareAndNothingWhenEmpty)
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        paintGoldCrownEmblem(p, QRectF(0, 0, 64, 64));
    }
    EXPECT_GT(qAlpha(img.pixel(32, 40)), 200);  // the band
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);       // outside the halo
    QImage empty(8, 8, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    {
        QPainter p(&empty);
        // An empty rectangle must leave the image untouched, so the middle pixel keeps the
        // transparent fill.
        paintGoldCrownEmblem(p, QRectF(0, 0, 0, 0));
    }
    EXPECT_EQ(qAlpha(empty.pixel(4, 4)), 0);
}

}  // namespace
