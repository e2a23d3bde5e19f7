#include "support/PictureCacheFixture.h"
#include "support/TestWait.h"

#include "core/pictures/DiskImageCache.h"
#include "core/feeds/FrameDesign.h"
#include "cosmetics/AvatarCircle.h"
#include "cosmetics/FramedAvatar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::core::DiskImageCache;
using kv::core::FrameDesign;
using kv::core::FrameLayer;
using kv::cosmetics::AvatarCircle;
using kv::cosmetics::FramedAvatar;
using kv::cosmetics::FramedAvatarGeometry;
using kv::cosmetics::placeFrameLayer;

constexpr QRgb kAvatar = 0xFF2040C0;  // the member picture
constexpr QRgb kFrame = 0xFFE0B020;   // every frame layer

FrameLayer layer(double dx, double dy, double scale, double rotation = 0, int z = 0, QString url = {})
{
    FrameLayer l;
    l.imageUrl = std::move(url);
    l.dx = dx;
    l.dy = dy;
    l.scale = scale;
    l.rotation = rotation;
    l.z = z;
    return l;
}

// Whether two colours are within a few steps of each other on every channel.
bool near(QRgb a, QRgb b, int tolerance = 6)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

struct GeometryCase {
    const char* name;
    std::optional<FrameDesign> design;
    bool fitInside;
    bool allowOverflow;
    QSizeF widget;
    QRectF footprint;
    double boxSide;
    double boxScale;
};

class Geometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, FollowsTheFlags)
{
    const GeometryCase& c = GetParam();
    const auto g = FramedAvatarGeometry::of(20, c.design ? &*c.design : nullptr, c.fitInside, c.allowOverflow);
    EXPECT_EQ(g.widgetSize, c.widget);
    EXPECT_EQ(g.footprint, c.footprint);
    EXPECT_DOUBLE_EQ(g.boxSide, c.boxSide);
    EXPECT_DOUBLE_EQ(g.boxScale, c.boxScale);
}

// r = 20: the plain picture is 40; a frame within one radius makes the box 41.6; a frame
// reaching 1.7 radii makes it 70.72.
const FrameDesign kWithin(QStringLiteral("within"), {}, {layer(0, 0, 1)});
const FrameDesign kWide(QStringLiteral("wide"), {}, {layer(0.5, 0, 1.2)});

INSTANTIATE_TEST_SUITE_P(
    Table, Geometry,
    testing::Values(
        GeometryCase{"noDesign", std::nullopt, false, false, {40, 40}, {0, 0, 40, 40}, 0, 1},
        GeometryCase{
            "noLayers", FrameDesign(QStringLiteral("bare"), {}, {}), false, true, {40, 40}, {0, 0, 40, 40}, 0, 1},
        GeometryCase{"plainBox", kWithin, false, false, {41.6, 41.6}, {0, 0, 41.6, 41.6}, 41.6, 1},
        GeometryCase{"overflow", kWide, false, true, {70.72, 70.72}, {15.36, 15.36, 40, 40}, 70.72, 1},
        GeometryCase{"fitInside", kWide, true, false, {40, 40}, {0, 0, 40, 40}, 70.72, 40 / 70.72},
        GeometryCase{"bothFlagsFit", kWide, true, true, {40, 40}, {0, 0, 40, 40}, 70.72, 40 / 70.72}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceFrameLayer, SizesInDiametersAndOffsetsInRadii)
{
    FrameLayer l = layer(0.5, -0.25, 1.2);
    l.scaleX = 1.5;
    const auto placed = placeFrameLayer(l, 20, 35);
    EXPECT_DOUBLE_EQ(placed.rect.width(), 1.5 * 1.2 * 40);
    EXPECT_DOUBLE_EQ(placed.rect.height(), 1.2 * 40);
    EXPECT_DOUBLE_EQ(placed.rect.left(), 0.5 * 20 + 35 - 72.0 / 2);
    EXPECT_DOUBLE_EQ(placed.rect.top(), 35 - 0.25 * 20 - 48.0 / 2);
    EXPECT_DOUBLE_EQ(placeFrameLayer(layer(0, 0, 1, 0.5), 20, 35).rotation, 0.5);
}

class AvatarPaintTest : public kv::test::PictureCacheFixture {
protected:
    QString solid(QRgb c) const
    {
        return baseUrl().toString() +
               QStringLiteral("/test-images/solid-%1.png").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    }
    QString missing() const { return baseUrl().toString() + QStringLiteral("/test-images/missing.png"); }
    template <class W>
    QImage settledShot(W& w)
    {
        EXPECT_TRUE(kv::test::waitUntil([&] { return w.isSettled(); }));
        // Onto a clear picture, without a window background, so what is not painted stays empty.
        QImage shot(w.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        w.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        return shot;
    }
    // A frame layer of the plain frame colour.
    FrameLayer framePiece(double dx, double dy, double scale, double rotation = 0, int z = 0)
    {
        return layer(dx, dy, scale, rotation, z, solid(kFrame));
    }

};

TEST_F(AvatarPaintTest, CircleShowsThePictureInsideItsRingAndNothingOutside)
{
    AvatarCircle avatar(*m_cache, solid(kAvatar), 20, QColor(0xFF, 0, 0));
    EXPECT_EQ(avatar.size(), QSize(44, 44));  // the ring's disc is 2 wider on every side
    const QImage shot = settledShot(avatar);
    EXPECT_TRUE(near(shot.pixel(22, 22), kAvatar));
    EXPECT_TRUE(near(shot.pixel(22, 3), kAvatar));         // the picture reaches its full radius
    EXPECT_TRUE(near(shot.pixel(22, 0), 0xFFFF0000, 40));  // the ring at the top edge
    EXPECT_EQ(qAlpha(shot.pixel(1, 1)), 0);                // a circle: the corner stays empty
    EXPECT_EQ(AvatarCircle(*m_cache, QString(), 20).size(), QSize(40, 40));
}

TEST_F(AvatarPaintTest, CircleWithoutAPictureShowsThePersonOnTheGreyDisc)
{
    AvatarCircle none(*m_cache, QString(), 20);
    const QImage shot = settledShot(none);
    EXPECT_TRUE(near(shot.pixel(20, 15), AvatarCircle::kPerson));  // the head
    EXPECT_TRUE(near(shot.pixel(20, 3), AvatarCircle::kDisc));     // above it, the disc

    AvatarCircle failed(*m_cache, missing(), 20);
    const QImage bare = settledShot(failed);
    EXPECT_TRUE(failed.picture().isNull());
    EXPECT_TRUE(near(bare.pixel(20, 20), AvatarCircle::kDisc));  // the disc alone, no person
}

TEST_F(AvatarPaintTest, FrameLayersPaintOverThePictureWhateverTheirZ)
{
    // A small patch to the right (below the picture in z) and a big layer drawn without picture.
    const FrameDesign design(QStringLiteral("patch"), {},
                             {framePiece(0.8, 0, 0.3, 0, -1), layer(0, 0, 1, 0, 5, missing())});
    FramedAvatar framed(*m_cache, solid(kAvatar), std::nullopt, 20, design, false, false);
    const auto& plan = framed.geometryPlan();
    EXPECT_EQ(framed.size(), QSize(46, 46));  // ceil(1.1 x 1.04 x 40)
    const QImage shot = settledShot(framed);
    const double c = plan.boxSide / 2;
    EXPECT_TRUE(near(shot.pixel(int(c + 0.8 * 20), int(c)), kFrame));  // the patch, over the picture's edge
    EXPECT_TRUE(near(shot.pixel(int(c - 10), int(c)), kAvatar));       // the picture, unharmed by the missing layer
}

TEST_F(AvatarPaintTest, ARotatedLayerTurnsAboutItsOwnCentre)
{
    // A thin bar lying through the centre; turned a quarter about its own centre, it stands upright.
    FrameLayer bar = framePiece(0, 0, 1);
    bar.scaleY = 0.1;
    FramedAvatar plain(*m_cache, QString(), std::nullopt, 20, FrameDesign(QStringLiteral("bar"), {}, {bar}), false,
                       false);
    bar.rotation = 90;
    FramedAvatar turned(*m_cache, QString(), std::nullopt, 20, FrameDesign(QStringLiteral("bar"), {}, {bar}), false,
                        false);
    const QImage a = settledShot(plain);
    const QImage b = settledShot(turned);
    const int c = int(plain.geometryPlan().boxSide / 2);
    EXPECT_TRUE(near(a.pixel(c - 15, c), kFrame));  // lying: left of the centre
    EXPECT_FALSE(near(a.pixel(c, c - 15), kFrame));
    EXPECT_TRUE(near(b.pixel(c, c - 15), kFrame));  // standing: above the centre
    EXPECT_FALSE(near(b.pixel(c - 15, c), kFrame));
}

TEST_F(AvatarPaintTest, FitInsideShrinksTheFrameIntoThePlainFootprint)
{
    const FrameDesign ring(QStringLiteral("ring"), {}, {framePiece(1.2, 0, 0.3)});
    FramedAvatar fit(*m_cache, solid(kAvatar), std::nullopt, 20, ring, true, true);
    EXPECT_EQ(fit.size(), QSize(40, 40));
    const QImage shot = settledShot(fit);
    // The box is shrunk by 40 / E: the patch now ends inside the 40 square.
    const double s = fit.geometryPlan().boxScale;
    const double c = fit.geometryPlan().boxSide / 2;
    EXPECT_TRUE(near(shot.pixel(int((c + 1.2 * 20) * s), int(c * s)), kFrame));
    EXPECT_TRUE(near(shot.pixel(20, 20), kAvatar));

    QWidget parent;
    auto* overflow = new FramedAvatar(*m_cache, solid(kAvatar), std::nullopt, 20, ring, false, true, &parent);
    overflow->placeFootprintAt(QPoint(100, 100));
    EXPECT_EQ(overflow->pos() + overflow->footprint().topLeft().toPoint(), QPoint(100, 100));
    EXPECT_GT(overflow->width(), 40);
    // A button beside the footprint, under the overhang, still takes its taps.
    int taps = 0;
    auto* beside = new QPushButton(&parent);
    beside->setGeometry(QRect(overflow->pos(), QSize(8, 8)));
    QObject::connect(beside, &QPushButton::clicked, [&] { ++taps; });
    overflow->raise();
    parent.resize(300, 300);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Through the window, so the tap lands where a real one would.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, overflow->pos() + QPoint(4, 4));
    EXPECT_EQ(taps, 1);
}

TEST_F(AvatarPaintTest, ScreenshotOfAvatarsInArabic)
{
    QWidget sheet;
    sheet.setLayoutDirection(Qt::RightToLeft);
    sheet.setStyleSheet(QStringLiteral("background: #120E22; color: white;"));
    auto* row = new QHBoxLayout(&sheet);
    std::vector<QWidget*> views;
    auto add = [&](QWidget* w, const QString& caption) {
        auto* column = new QVBoxLayout;
        column->addWidget(w, 0, Qt::AlignCenter);
        auto* label = new QLabel(caption);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        row->addLayout(column);
        views.push_back(w);
    };
    const FrameDesign crown(
        QStringLiteral("crown"), QStringLiteral("تاج"),
        {framePiece(0, -1.05, 0.45, 0, 2), framePiece(1.0, 0.6, 0.3, 45, 1), framePiece(-1.0, 0.6, 0.3, -45, 1)});
    add(new AvatarCircle(*m_cache, solid(kAvatar), 32, QColor(0xF5, 0xB9, 0x42)), QStringLiteral("صورة مع حلقة"));
    add(new AvatarCircle(*m_cache, QString(), 32), QStringLiteral("بلا صورة"));
    add(new FramedAvatar(*m_cache, solid(kAvatar), std::nullopt, 32, crown, false, false), QStringLiteral("إطار"));
    add(new FramedAvatar(*m_cache, solid(kAvatar), std::nullopt, 32, crown, true, true),
        QStringLiteral("إطار داخل المكان"));
    sheet.show();
    ASSERT_TRUE(kv::test::waitUntil([&] {
        for (QWidget* w : views) {
            if (auto* a = qobject_cast<AvatarCircle*>(w); a && !a->isSettled()) return false;
            if (auto* f = qobject_cast<FramedAvatar*>(w); f && !f->isSettled()) return false;
        }
        return true;
    }));
    const QImage shot = sheet.grab().toImage();
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    EXPECT_TRUE(shot.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/avatars-ar.png")));
}

}  // namespace
