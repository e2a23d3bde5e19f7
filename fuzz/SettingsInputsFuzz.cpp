// Any bytes as the background catalogue's answer, as a BarColors object read into the bar
// colours editor's two drafts and as a welcome object read into the welcome editor: every row
// kept has a URL, a draft's gradient follows its end colour, what a draft writes reads back the
// same, and nothing crashes.
#include "admin/BackgroundRow.h"
#include "admin/BarColorDraft.h"
#include "admin/WelcomeDraft.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::admin::BackgroundRow;
using kv::admin::BarColorDraft;
using kv::admin::WelcomeDraft;

namespace {

void checkDraft(const BarColorDraft& d)
{
    if (d.gradient != d.bg2.has_value())
        std::abort();
    const QJsonObject written = d.toJson();
    if (!written.contains(QLatin1String("bg2")))
        std::abort();
    if (BarColorDraft::fromBar(written.toVariantMap()) != d)
        std::abort();
    BarColorDraft changed = d;
    changed.setBackground(0xFF123456);
    if (!changed.fg || (d.fg && changed.fg != d.fg))
        std::abort();
    changed.setGradient(true);
    if (!changed.bg2)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    const QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());

    if (const auto rows = BackgroundRow::listFrom(value)) {
        if (rows->size() > value.toObject().value(QLatin1String("backgrounds")).toArray().size())
            std::abort();
        for (const BackgroundRow& r : *rows) {
            if (r.url.isEmpty())
                std::abort();
        }
    }

    const QVariantMap colors = value.toObject().toVariantMap();
    const auto [top, bottom] = BarColorDraft::fromBarColors(colors);
    checkDraft(top);
    checkDraft(bottom);
    checkDraft(BarColorDraft::fromBar(value.toVariant()));

    const WelcomeDraft welcome = WelcomeDraft::fromJson(value);
    const QJsonObject saved = welcome.toJson();
    if (saved.size() != 3 || saved.value(QLatin1String("text")).toString() != welcome.text.trimmed())
        std::abort();
    const WelcomeDraft again = WelcomeDraft::fromJson(saved);
    if (again.bg != welcome.bg || again.fg != welcome.fg)
        std::abort();
    (void)WelcomeDraft::fromWelcome(welcome.toWelcome());
    return 0;
}
