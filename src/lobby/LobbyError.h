#pragma once

#include <QString>

#include <stdexcept>

namespace kv::lobby {

// A failed lobby call; what() is the text the lobby shows.
class LobbyError final : public std::runtime_error {
public:
    explicit LobbyError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

}  // namespace kv::lobby
