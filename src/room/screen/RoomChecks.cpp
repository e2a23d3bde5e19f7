/*
 * Small stateless answers for the room screen: who may use the microphone, how its remaining time
 * reads, which colour keys and backgrounds count, and whether the machine has few threads.
 */
#include "room/screen/RoomChecks.h"

#include "core/i18n/Translator.h"

#include <QThread>

namespace kv::room {

bool canUseMic(const QString& accessMic, const QString& role, const QSet<QString>& permissions)
{
    if (accessMic == QLatin1String("everyone"))
        return true;
    if (accessMic == QLatin1String("moderators"))
        return isStaffOrPermitted(role, permissions);
    return false;
}

QString formatMicRemaining(int seconds, const core::Translator& t)
{
    // 75 gives "1:15" and 60 gives "1:00", as the rest is padded to two digits; 59 gives "59" with
    // the translated text joined on without a space.
    if (seconds >= 60)
        return QString::number(seconds / 60) + QLatin1Char(':') +
               QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QString::number(seconds) + t.tr(QStringLiteral("sec"));
}

bool isRoleColorKey(const std::optional<QString>& key)
{
    return key && !key->isEmpty() && *key != QLatin1String("royal");
}

QString activeGameLabel(const std::optional<QVariantMap>& activeGame)
{
    // No map and a map without "game" both become an empty text, which matches no kind and ends at
    // the general label.
    const QString kind = activeGame ? activeGame->value(QStringLiteral("game")).toString() : QString();
    if (kind == QLatin1String("warDrums"))
        return QStringLiteral("طبول الحرب");
    if (kind == QLatin1String("hand"))
        return QStringLiteral("الهاند");
    if (kind == QLatin1String("ludo"))
        return QStringLiteral("لودو");
    return QStringLiteral("لعبة");
}

std::optional<QString> roomBackgroundUrl(const QString& background)
{
    // The prefix test lets "https" through as well, and it is case-sensitive.
    if (background.isEmpty() || background == QLatin1String("none") || !background.startsWith(QLatin1String("http")))
        return std::nullopt;
    return background;
}

// Four threads count as weak, five do not; Qt answers 1 when it cannot tell, which counts as weak
// too.
bool lowPowerDevice() { return QThread::idealThreadCount() < 5; }

}  // namespace kv::room
