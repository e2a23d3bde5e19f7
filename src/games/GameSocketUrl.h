#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kv::games {

// The game socket's address: the granted base address with "/" and the token as the query
// "token", percent-encoded whole (so "+", "&", "=" and spaces arrive as they were). Only
// "wss", or "ws" to this machine, is accepted: the token must not travel in the clear.
[[nodiscard]] std::optional<QUrl> gameSocketUrl(const QString& wsUrl, const QString& token);

}  // namespace kv::games
