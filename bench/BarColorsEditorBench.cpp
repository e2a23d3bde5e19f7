// The bar colours editor: one step of a hue slider (the background takes the slider's colour,
// then the whole editor is painted again offscreen) beside painting a bare widget of the same
// size. A step must stay within one frame (16 ms). Debug+ASan build, shared machine: a step
// 9.1 ms (5.8 ms CPU) against 0.04 ms for the bare widget.
#include "BenchApplication.h"

#include "admin/BarColorsEditor.h"
#include "admin/HueSlider.h"
#include "core/api/ApiClient.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using kv::admin::BarColorsEditor;

constexpr int kWidth = 420;
constexpr int kHeight = 1400;

void BM_BarColorsHueSliderStep(benchmark::State& state)
{
    kv::bench::application();
    kv::core::ApiClient api;
    QWidget window;
    window.resize(kWidth, kHeight);
    auto* editor = new BarColorsEditor(window, api, QStringLiteral("1001"), std::nullopt, kv::core::AppLang::en);
    editor->show();
    kv::admin::HueSlider* slider = editor->slider(BarColorsEditor::Bar::top, false);
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int hue = 0;
    for (auto _ : state) {
        hue = (hue + 1) % 361;
        slider->setValue(hue);
        editor->render(&target);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_BarColorsHueSliderStep)->Unit(benchmark::kMillisecond);

void BM_BareWidgetOfTheSameSize(benchmark::State& state)
{
    kv::bench::application();
    QWidget bare;
    bare.resize(kWidth, kHeight);
    bare.setAutoFillBackground(true);
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        bare.render(&target);
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_BareWidgetOfTheSameSize)->Unit(benchmark::kMillisecond);

}  // namespace
