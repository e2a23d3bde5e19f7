#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::chat {

// The emoji of a line made only of one to three table emoji (spaces and U+FE0F ignored), each
// without U+FE0F; none for any other line. Runs on every peer line: no pattern is built and
// nothing is allocated but the clusters it returns.
[[nodiscard]] std::optional<QStringList> emojiOnlyClusters(const QString& text);

}  // namespace kv::chat
