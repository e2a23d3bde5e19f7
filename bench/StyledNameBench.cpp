// One frame of 40 member names in each look against 40 bare drawText calls in the same run,
// and what one shimmer tick costs: the name's box alone, the shield left as it is.
#include "BenchApplication.h"

#include "core/ui/Theme.h"
#include "cosmetics/StyledMemberName.h"
#include "cosmetics/SupportShimmerName.h"

#include <QImage>
#include <QPainter>
#include <QVariantAnimation>

#include <benchmark/benchmark.h>

namespace {

using kv::cosmetics::StyledMemberName;
using kv::cosmetics::StyledNameParams;

constexpr int kNames = 40;
constexpr int kRowHeight = 28;
constexpr int kWidth = 240;

// One 240 x 1120 image shared by the frame benchmarks, so allocating it is not part of each frame
// and both draw onto the same surface.
QImage& canvas()
{
    static QImage img(kWidth, kNames * kRowHeight, QImage::Format_ARGB32_Premultiplied);
    return img;
}

QFont& font()
{
    static QFont f = [] {
        // The application has to exist before its default font is read and the fonts are loaded.
        // The static initialiser runs this once, and later calls return the same font.
        kv::bench::application();
        QFont base = QApplication::font();
        base.setFamily(kv::core::Theme::loadFonts());
        return base;
    }();
    return f;
}

StyledNameParams ofLook(int look, int i)
{
    StyledNameParams p;
    p.name = QStringLiteral("عضو رقم %1").arg(i);
    p.fontSize = 15;
    // At most one flag is set: 0 is support, 1 royal, 2 the role colour. Any other value would
    // leave all three off.
    p.isSupport = look == 0;
    p.isRoyal = look == 1;
    p.hasRoleColor = look == 2;
    p.nameColor = QColor(0xFF, 0x98, 0x00);
    return p;
}

void BM_StyledNamesFrame(benchmark::State& state)
{
    const int look = int(state.range(0));
    std::vector<StyledNameParams> names;
    for (int i = 0; i < kNames; ++i)
        names.push_back(ofLook(look, i));
    const QFont f = font();
    double t = 0;
    for (auto _ : state) {
        // The clear and the painter's setup are timed here and in the bare frame alike, so the
        // difference between them comes from drawing the names.
        canvas().fill(Qt::transparent);
        QPainter p(&canvas());
        p.setFont(f);
        p.setLayoutDirection(Qt::RightToLeft);
        for (int i = 0; i < kNames; ++i)
            StyledMemberName::paint(p, QRectF(0, i * kRowHeight, kWidth, kRowHeight), names[std::size_t(i)], t);
        // Moves the shimmer a hundredth a frame and wraps after reaching 1, so the average covers
        // the whole sweep and not a single position.
        t = t >= 1 ? 0 : t + 0.01;
    }
    state.SetLabel(look == 0 ? "support shimmer" : look == 1 ? "royal" : "plain");
}
BENCHMARK(BM_StyledNamesFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_BareDrawTextFrame(benchmark::State& state)
{
    QStringList names;
    for (int i = 0; i < kNames; ++i)
        names.append(QStringLiteral("عضو رقم %1").arg(i));
    // A copy, so the size and weight set below do not change the shared font.
    QFont f = font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    for (auto _ : state) {
        canvas().fill(Qt::transparent);
        QPainter p(&canvas());
        p.setFont(f);
        p.setPen(QColor(0xFF, 0x98, 0x00));
        p.setLayoutDirection(Qt::RightToLeft);
        for (int i = 0; i < kNames; ++i)
            p.drawText(QRectF(0, i * kRowHeight, kWidth, kRowHeight), Qt::AlignVCenter | Qt::AlignRight, names[i]);
    }
}
BENCHMARK(BM_BareDrawTextFrame)->Unit(benchmark::kMicrosecond);

// One tick of one shimmering name, the whole widget painted (a tick itself asks only for the
// name's box).
void BM_ShimmerTick(benchmark::State& state)
{
    kv::bench::application();
    kv::cosmetics::SupportShimmerName name(QStringLiteral("الدعم سارة"), 15, kv::core::SupportAppearance{});
    name.setFont(font());
    // No layout sizes this widget, so it takes its own hint, and the image below is made to match.
    name.resize(name.sizeHint());
    // With the animation stopped, only setT in the loop moves the shimmer.
    name.controller()->stop();
    QImage img(name.size(), QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        name.setT(t);
        // Empty render flags leave out the window background and any child widgets, so the
        // widget's own painting is what gets timed.
        name.render(&img, QPoint(), QRegion(name.rect()), QWidget::RenderFlags());
        t = t >= 1 ? 0 : t + 0.01;
    }
}
BENCHMARK(BM_ShimmerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
