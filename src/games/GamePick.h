#pragma once

#include <QMetaType>
#include <QString>

namespace kv::games {

// What the games picker returned: a kind to open (join false) or join, or the close of the
// running game (game empty).
struct GamePick {
    QString game;
    bool join = false;

    friend bool operator==(const GamePick&, const GamePick&) = default;
};

}  // namespace kv::games

Q_DECLARE_METATYPE(kv::games::GamePick)
