#include "admin/ExitLogRow.h"

#include "admin/LogTime.h"
#include "admin/ModLogText.h"
#include "admin/StaffConfirm.h"
#include "core/i18n/Translator.h"

namespace kv::admin {

bool ExitLogRow::isLeave(const QJsonObject& row)
{
    return row.value(QLatin1String("event")) == QJsonValue(QStringLiteral("leave"));
}

QString ExitLogRow::uid() const { return logValueText(row.value(QLatin1String("uid"))); }

QString ExitLogRow::name() const
{
    const QJsonValue n = row.value(QLatin1String("name"));
    return n.isUndefined() || n.isNull() ? uid() : logValueText(n);
}

QString ExitLogRow::ip() const { return logValueText(row.value(QLatin1String("ip"))); }

bool ExitLogRow::actionable(const std::optional<QString>& myUid, const QSet<QString>& bannedHere) const
{
    const QString id = uid();
    return !id.isEmpty() && (!myUid || *myUid != id) && !bannedHere.contains(id);
}

LogCard ExitLogRow::card(const core::Translator& t, const std::optional<QString>& myUid,
                         const QSet<QString>& bannedHere) const
{
    LogCard c;
    c.leading = QStringLiteral("🚪");
    CardLine head;
    head.pointSize = 11.5;
    head.spans << CardSpan{name(), true};
    c.lines << head;
    const QString address = ip();
    if (!address.isEmpty()) {
        QString flag = logValueText(row.value(QLatin1String("flag")));
        if (flag.isEmpty())
            flag = QStringLiteral("🏳️");
        const QString country = logValueText(row.value(QLatin1String("country")));
        CardLine l;
        l.pointSize = 9.5;
        l.color = QColor(0x64, 0x74, 0x8B);
        l.spans << CardSpan{flag + QStringLiteral("  ")};
        l.spans << CardSpan{country.isEmpty() ? address : address + QStringLiteral(" · ") + country};
        c.lines << l;
        c.copyText = address;
    }
    const QString time = formatLogTime(row.value(QLatin1String("ts")).toString());
    if (!time.isEmpty()) {
        CardLine l;
        l.pointSize = 9.5;
        l.muted = true;
        l.spans << CardSpan{QStringLiteral("🕒 ") + time};
        c.lines << l;
    }
    if (bannedHere.contains(uid())) {
        c.trailing = QStringLiteral("🚫 ") + t.tr("ban_room");
        c.trailingColor = staff_colors::kRed;
    } else if (actionable(myUid, bannedHere)) {
        c.trailing = QStringLiteral("⋮");
        c.actionable = true;
    }
    return c;
}

}  // namespace kv::admin
