#include "admin/ModReportRow.h"

#include "admin/LogTime.h"
#include "admin/ModLogText.h"
#include "core/i18n/Translator.h"
#include "room/screen/RoleColors.h"

namespace kv::admin {

QString ModReportRow::actorName() const { return logValueText(row.value(QLatin1String("actor_name"))); }

QString ModReportRow::targetName() const
{
    const QString name = logValueText(row.value(QLatin1String("target_name")));
    if (!name.isEmpty() || (row.contains(QLatin1String("target_name")) && !row.value(QLatin1String("target_name")).isNull()))
        return name;
    return logValueText(row.value(QLatin1String("target_uid")));
}

LogCard ModReportRow::card(const core::Translator& t, const room::RoleColors& colors) const
{
    LogCard c;
    c.leading = QStringLiteral("🛡");
    CardLine head;
    head.pointSize = 12;
    head.spans << CardSpan{actorName(), true, colors.colorOrStaff(row.value(QLatin1String("actor_color")))};
    head.spans << CardSpan{QLatin1Char(' ') + modLogActionLabel(t, logValueText(row.value(QLatin1String("action")))) +
                               QLatin1Char(' '),
                           false, std::nullopt};
    head.spans << CardSpan{targetName(), true, colors.colorOrStaff(row.value(QLatin1String("target_color")))};
    c.lines << head;
    const QString time = formatLogTime(row.value(QLatin1String("ts")).toString());
    if (!time.isEmpty()) {
        CardLine l;
        l.pointSize = 9.5;
        l.muted = true;
        l.spans << CardSpan{QStringLiteral("🕒 ") + time};
        c.lines << l;
    }
    const QString detail = modReportDetail(t, row);
    if (!detail.isEmpty()) {
        CardLine l;
        l.pointSize = 10;
        l.spans << CardSpan{detail};
        c.lines << l;
    }
    return c;
}

}  // namespace kv::admin
