#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::lobby {

// "⭐ 4.0 · 3" from the ratings summary for a kind ("app" or "support"); none when the
// summary is absent, the kind is not an object, or its count is below 1.
[[nodiscard]] std::optional<QString> ratingSubtitle(const std::optional<QJsonObject>& summary, const QString& kind);

}  // namespace kv::lobby
