/*
 * Turns fields of the backup object into display text, with a fallback for missing values.
 */
#include "admin/BackupInfo.h"

#include "admin/LogTime.h"
#include "admin/ModLogText.h"

namespace kv::admin {

QString BackupInfo::savedAtText() const
{
    const QString t = formatLogTime(info.value(QLatin1String("savedAt")).toString());
    return t.isEmpty() ? QStringLiteral("—") : t;
}

QString BackupInfo::countText(const char* key) const
{
    const QJsonValue v = info.value(QLatin1String(key));
    // An absent key reads as undefined, not as null, so both are tested.
    return v.isUndefined() || v.isNull() ? QStringLiteral("0") : logValueText(v);
}

}  // namespace kv::admin
