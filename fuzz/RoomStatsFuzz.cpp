// Any bytes as the statistics answer: the figures read as whole numbers within 0..2^31-1, and
// every bar of both charts stays inside the chart, at most 110 high, left to right.
#include "admin/StatsBarGeometry.h"
#include "admin/StatsFigures.h"
#include "core/i18n/Translator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Lays out one chart 360 wide and aborts unless there is one bar for each value and every bar lies
// within the limits.
void check(const QList<int>& values, const QStringList& labels, int every, std::optional<int> highlight)
{
    const qreal width = 360;
    const auto bars = kv::admin::StatsBarGeometry::layout(values, labels, width, Qt::blue, every, highlight);
    if (bars.size() != values.size())
        std::abort();
    // Starting at -1 lets the first bar stand at 0. Only left edges are compared, and equal ones
    // pass.
    qreal left = -1;
    for (const auto& b : bars) {
        // The 0.001 leaves room for floating-point rounding at the right edge.
        if (b.bar.height() < 0 || b.bar.height() > kv::admin::StatsBarGeometry::kMaxBar || b.bar.left() < left ||
            b.bar.right() > width + 0.001 || b.bar.top() < 0)
            std::abort();
        left = b.bar.left();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject s = QJsonDocument::fromJson(input).object();
    const kv::core::Translator t(kv::core::AppLang::ar);
    for (const char* key : {"presentNow", "visits", "avgUniques", "peak"})
        if (kv::admin::statsNumber(s.value(QLatin1String(key))) < 0)
            std::abort();
    QList<int> days;
    QStringList labels;
    // An element that is not an object still adds a number and a label, so the two lists keep the
    // same length.
    for (const QJsonValue& e : s.value(QLatin1String("list")).toArray()) {
        days << kv::admin::statsNumber(e.toObject().value(QLatin1String("visits")));
        labels << kv::admin::statsDayLabel(e.toObject().value(QLatin1String("day")));
    }
    check(days, labels, days.size() <= 10 ? 1 : 5, std::nullopt);
    // The zeros stay unless the answer has exactly 24 hours; 23 or 25 entries are ignored as a
    // whole. The chart thus has 24 values in every case, and h.at(i) stays in range.
    QList<int> hours(24, 0);
    const QJsonArray h = s.value(QLatin1String("hours")).toArray();
    if (h.size() == 24)
        for (int i = 0; i < 24; ++i)
            hours[i] = kv::admin::statsNumber(h.at(i));
    // Caps the hour at the last index, so 99 becomes 23. The lower end rests on statsNumber()
    // giving no negative number.
    const int peak = std::min(23, kv::admin::statsNumber(s.value(QLatin1String("peakHour"))));
    (void)kv::admin::statsHourLabel(t, peak);
    check(hours, {}, 3, peak);
    return 0;
}
