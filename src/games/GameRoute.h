#pragma once

#include <QString>

namespace kv::games {

// "/game", then ":portrait" for the hand and ludo games, then "/" and the kind.
[[nodiscard]] QString gameRouteName(const QString& kind);

}  // namespace kv::games
