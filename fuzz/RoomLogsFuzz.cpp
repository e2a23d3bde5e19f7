// Any bytes as the logs, banned-list or backup answer: every element becomes a row's texts, and
// nothing crashes. The texts hold at least the name line, and a row without a uid never offers
// an action.
#include "admin/BackupInfo.h"
#include "admin/BannedRow.h"
#include "admin/ExitLogRow.h"
#include "admin/LogTime.h"
#include "admin/ModReportRow.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void rows(const QJsonValue& list, const kv::core::Translator& t)
{
    const kv::room::RoleColors colors;
    for (const QJsonValue& v : list.toArray()) {
        const QJsonObject o = v.toObject();
        const kv::admin::LogCard mod = kv::admin::ModReportRow{o}.card(t, colors);
        if (mod.lines.isEmpty())
            std::abort();
        const kv::admin::ExitLogRow exit{o};
        const kv::admin::LogCard leave = exit.card(t, QStringLiteral("me"), {});
        if (leave.actionable && exit.uid().isEmpty())
            std::abort();
        const kv::admin::LogCard banned = kv::admin::BannedRow{o}.card(t);
        if (!banned.button.isEmpty() && kv::admin::BannedRow{o}.uid().isEmpty())
            std::abort();
        (void)kv::admin::formatLogTime(o.value(QLatin1String("ts")).toString());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    const kv::core::Translator t(kv::core::AppLang::en);
    if (doc.isArray()) {
        rows(doc.array(), t);
        return 0;
    }
    const QJsonObject o = doc.object();
    rows(o.value(QLatin1String("modReports")), t);
    rows(o.value(QLatin1String("exitLog")), t);
    const kv::admin::BackupInfo info{o.value(QLatin1String("backup")).toObject()};
    if (info.savedAtText().isEmpty() || info.countText("bans").isNull())
        std::abort();
    return 0;
}
