#pragma once

#include "core/i18n/CoreEnums.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace kv::admin {

// The bans a row of the exit log offers, as a bottom sheet: the two room bans, and for
// "support" and "admin" the two global ones. Choosing closes the sheet and acts at once.
class ExitLogBanSheet final {
public:
    struct Entry {
        const char* labelKey;  // "ban_room", "ban_room_ip", "ban_global", "ban_global_ip"
        bool global;
        bool withIp;
    };

    [[nodiscard]] static QList<Entry> entries(const QString& myRole);
    // Shows the sheet over the context's window; chosen gets the entry once.
    static void show(QWidget* context, core::AppLang language, const QString& myRole, const QString& name,
                     std::function<void(const Entry&)> chosen);
};

}  // namespace kv::admin
