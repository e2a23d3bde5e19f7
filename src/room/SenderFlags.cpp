/*
 * Checks a chat line's sender flags against the sender's metadata and rewrites those that were
 * claimed.
 */
#include "room/SenderFlags.h"

#include <QString>

namespace kv::room {

bool isStaffRole(const QString& role)
{
    return role == QLatin1String("master") || role == QLatin1String("orange") || role == QLatin1String("support") ||
           role == QLatin1String("admin");
}

void confirmSenderFlags(QJsonObject& line, const std::optional<QJsonObject>& senderMetadata)
{
    const QJsonObject meta = senderMetadata.value_or(QJsonObject());
    const QJsonValue roleValue = meta.value(QLatin1String("role"));
    const QString role = roleValue.isString() ? roleValue.toString() : QString();
    // Needs a JSON boolean: the text "true" or the number 1 does not count.
    const bool royal = meta.value(QLatin1String("isRoyal")) == QJsonValue(true);
    auto keep = [&line](const char* key, bool confirmed) {
        // Touches only a claimed flag, so a line gains none it lacked. Role "admin" keeps
        // senderIsMod but loses senderIsSupport.
        if (line.value(QLatin1String(key)) == QJsonValue(true))
            line.insert(QLatin1String(key), confirmed);
    };
    keep("senderIsMod", isStaffRole(role));
    keep("senderIsSupport", role == QLatin1String("support"));
    keep("senderIsRoyal", royal);
}

}  // namespace kv::room
