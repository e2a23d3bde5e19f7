#pragma once

#include <QJsonObject>
#include <QString>

namespace kv::admin {

// The "backup" object of the backup answer.
struct BackupInfo {
    QJsonObject info;

    [[nodiscard]] bool exists() const { return info.value(QLatin1String("exists")) == QJsonValue(true); }
    // The local save time, or "—" when absent or unreadable.
    [[nodiscard]] QString savedAtText() const;
    // A count: 0 when missing, else its text form.
    [[nodiscard]] QString countText(const char* key) const;
};

}  // namespace kv::admin
