#pragma once

#include <QJsonValue>
#include <QString>

namespace kv::games {

// The ludo page's fixed Arabic texts.
struct LudoTexts {
    static const QString title;
    static const QString leave;
    static const QString minimize;
    static const QString presence;
    static const QString pause;
    static const QString resume;
    static const QString connecting;
    static const QString yourRoll;
    static const QString pickPawn;
    static const QString watching;
    static const QString sit;
    static const QString absent;
    static const QString paused;
    static const QString disconnected;
    static const QString reconnect;
    static const QString captured;
    static const QString reachedHome;
    static const QString kickedOut;
    static const QString hostEnded;
};

// The notice of a refusal reason; the generic one for anything else.
[[nodiscard]] QString ludoRejectText(const QJsonValue& reason);
// The medal of a finishing place (1-based): gold, silver, bronze, then a flag.
[[nodiscard]] QString ludoMedal(int place);

}  // namespace kv::games
