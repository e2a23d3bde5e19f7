#pragma once

#include <QJsonValue>
#include <QString>

namespace kv::games {

// The texts of the game launch, fixed in Arabic as the room shows them.
struct GameTexts {
    static const QString opened;        // open succeeded
    static const QString closed;        // close succeeded
    static const QString closeFailed;
    static const QString notConfigured; // no usable socket address
    static const QString unavailablePage;
};

// The message for a refusal reason of open or join; the generic one for anything else.
[[nodiscard]] QString gameErrorText(const QJsonValue& reason);
// The banner's title of a game kind.
[[nodiscard]] QString gameTitle(const QString& kind);

}  // namespace kv::games
