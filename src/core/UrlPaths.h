#pragma once

#include <QString>
#include <QUrl>

namespace kv::core {

// The base URL with a fixed `path` (which starts with "/") added to its own path; one slash
// between. Paths that carry ids from outside are built by ApiClient::url, which encodes them.
[[nodiscard]] QUrl withPath(QUrl base, const QString& path);

}  // namespace kv::core
