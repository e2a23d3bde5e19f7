// The moderation reports list with 2,000 rows: turning the rows into cards, handing them to the
// view and painting the first frame, against a bare QListView of 2,000 plain texts in the same
// run. The ratio of the two is the price of the cards (spans, colours, the detail rules); a
// frame should follow the visible rows, not the list's length.
// Measured once in the Debug+ASan build: about 640 ms against 55 ms, a ratio near 12; most of it
// is the view asking every card's height (rows of unequal height), each a text layout.
#include "BenchApplication.h"
#include "admin/LogCardDelegate.h"
#include "admin/LogCardModel.h"
#include "admin/ModReportRow.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoleColors.h"

#include <QImage>
#include <QJsonArray>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 2000;

QList<QJsonObject> reports()
{
    static const char* const actions[] = {"kick", "ban", "settings_change", "mod_edit", "warn", "promote"};
    QList<QJsonObject> out;
    for (int i = 0; i < kRows; ++i) {
        QJsonObject extra;
        const QString action = QString::fromLatin1(actions[i % 6]);
        if (action == QLatin1String("settings_change"))
            extra = {{"setting", "mic_time_guest"}, {"from", 0}, {"to", 90}};
        else if (action == QLatin1String("mod_edit"))
            extra = {{"changes", QJsonArray{"name", "color"}}, {"oldName", "Ali"}};
        else
            extra = {{"reason", QStringLiteral("سبب رقم %1").arg(i)}};
        out << QJsonObject{{"actor_name", QStringLiteral("المشرف %1").arg(i % 17)},
                           {"actor_color", "master"},
                           {"target_name", QStringLiteral("الزائر %1").arg(i)},
                           {"action", action},
                           {"ts", "2026-12-30T18:05:00.123456Z"},
                           {"extra", extra}};
    }
    return out;
}

QImage& target()
{
    static QImage image(420, 760, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void BM_ModerationReportsBuildAndFirstFrame(benchmark::State& state)
{
    (void)kv::bench::application();
    const kv::core::Translator t(kv::core::AppLang::ar);
    const kv::room::RoleColors colors;
    const QList<QJsonObject> rows = reports();
    QListView view;
    kv::admin::LogCardModel model;
    view.setModel(&model);
    view.setItemDelegate(new kv::admin::LogCardDelegate(model, &view));
    view.setLayoutDirection(Qt::RightToLeft);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(420, 760);
    view.show();
    for (auto _ : state) {
        QList<kv::admin::LogCard> cards;
        cards.reserve(rows.size());
        for (const QJsonObject& r : rows)
            cards << kv::admin::ModReportRow{r}.card(t, colors);
        model.setCards(std::move(cards));
        view.render(&target());
    }
}
BENCHMARK(BM_ModerationReportsBuildAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareListViewOfTexts(benchmark::State& state)
{
    (void)kv::bench::application();
    QStringList texts;
    for (int i = 0; i < kRows; ++i)
        texts << QStringLiteral("المشرف %1 طرد الزائر %2").arg(i % 17).arg(i);
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    view.setLayoutDirection(Qt::RightToLeft);
    view.resize(420, 760);
    view.show();
    for (auto _ : state) {
        model.setStringList(texts);
        view.render(&target());
    }
}
BENCHMARK(BM_BareListViewOfTexts)->Unit(benchmark::kMillisecond);

}  // namespace
