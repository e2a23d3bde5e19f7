/*
 * Builds the card of one banned member from a loosely typed JSON row. card() puts the name first,
 * then the time, who banned and the reason, leaving out those of the last three that come out
 * empty. The button depends on the uid, which also stands in for a missing name.
 */
#include "admin/BannedRow.h"

#include "admin/LogTime.h"
#include "admin/ModLogText.h"
#include "admin/StaffConfirm.h"
#include "core/i18n/Translator.h"

namespace kv::admin {

QString BannedRow::uid() const { return logValueText(row.value(QLatin1String("uid"))); }

QString BannedRow::name() const
{
    // An absent or null name falls back to the uid; an empty text counts as present and does not.
    const QJsonValue n = row.value(QLatin1String("name"));
    return n.isUndefined() || n.isNull() ? uid() : logValueText(n);
}

QString BannedRow::bannedByLine(const core::Translator& t) const
{
    QStringList by;
    // The name comes before the role: the texts Ann and admin join to "Ann · admin", and a single
    // one stands without a separator.
    for (const char* key : {"byName", "byRole"}) {
        const QString v = logValueText(row.value(QLatin1String(key)));
        if (!v.isEmpty())
            by << v;
    }
    return by.isEmpty() ? QString() : t.tr("banned_by") + QStringLiteral(": ") + by.join(QStringLiteral(" · "));
}

LogCard BannedRow::card(const core::Translator& t) const
{
    LogCard c;
    c.leading = QStringLiteral("⛔");
    c.leadingColor = staff_colors::kRed;
    CardLine head;
    head.pointSize = 12;
    // This line is added without a test, so even a row with neither name nor uid gives a card with
    // a heading line.
    head.spans << CardSpan{name(), true};
    c.lines << head;
    const QString time = formatLogTime(row.value(QLatin1String("createdAt")).toString());
    if (!time.isEmpty()) {
        CardLine l;
        l.pointSize = 9.5;
        l.muted = true;
        l.spans << CardSpan{QStringLiteral("🕒 ") + time};
        c.lines << l;
    }
    if (const QString by = bannedByLine(t); !by.isEmpty()) {
        CardLine l;
        l.pointSize = 9.5;
        l.muted = true;
        l.spans << CardSpan{by};
        c.lines << l;
    }
    if (const QString reason = logValueText(row.value(QLatin1String("reason"))); !reason.isEmpty()) {
        CardLine l;
        l.pointSize = 9.5;
        l.spans << CardSpan{t.tr("reason") + QStringLiteral(": ") + reason};
        c.lines << l;
    }
    // Without a uid there is nothing the server could lift.
    if (!uid().isEmpty()) {
        c.button = QStringLiteral("✔ ") + t.tr("unban");
        c.buttonColor = staff_colors::kGreen;
    }
    return c;
}

}  // namespace kv::admin
