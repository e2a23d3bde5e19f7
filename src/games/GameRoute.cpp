/*
 * Composes route names: "hand" gives "/game:portrait/hand", "warDrums" gives "/game/warDrums", and
 * an empty kind gives "/game".
 */
#include "games/GameRoute.h"

namespace kv::games {

QString gameRouteName(const QString& kind)
{
    QString name = QStringLiteral("/game");
    if (kind == QLatin1String("hand") || kind == QLatin1String("ludo"))
        name += QStringLiteral(":portrait");
    if (!kind.isEmpty())
        name += QLatin1Char('/') + kind;
    return name;
}

}  // namespace kv::games
