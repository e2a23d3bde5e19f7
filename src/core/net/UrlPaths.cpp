/*
 * Appends a path to a base URL, so /api/ plus /health gives /api/health, and percent-encodes
 * single path segments.
 */
#include "core/net/UrlPaths.h"

namespace kv::core {

QUrl withPath(QUrl base, const QString& path)
{
    QString p = base.path(QUrl::FullyEncoded);
    if (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    base.setPath(p + path, QUrl::TolerantMode);
    return base;
}

QString pathSegment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

}  // namespace kv::core
