#pragma once

#include <QString>
#include <QUrl>

namespace kv::core {

// The base URL with a fixed `path` (which starts with "/") added to its own path; one slash
// between. Paths that carry ids from outside are built by ApiClient::url, which encodes them.
[[nodiscard]] QUrl withPath(QUrl base, const QString& path);

// One path segment percent-encoded, so an id cannot add segments, a query or a fragment.
[[nodiscard]] QString pathSegment(const QString& id);

}  // namespace kv::core
