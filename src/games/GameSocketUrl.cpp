/*
 * Checks a base address and builds the socket URL from it, or gives none when the address is not
 * acceptable.
 */
#include "games/GameSocketUrl.h"

#include "core/net/LoopbackHost.h"

namespace kv::games {

std::optional<QUrl> gameSocketUrl(const QString& wsUrl, const QString& token)
{
    QUrl url(wsUrl, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    if (url.hasQuery() || url.hasFragment())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("wss") && !(scheme == QLatin1String("ws") && core::isLoopbackHost(url.host())))
        return std::nullopt;
    QString path = url.path(QUrl::FullyEncoded);
    // The path /g becomes /g/, and an empty path becomes a single slash.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path, QUrl::StrictMode);
    // The token a+b&c becomes token=a%2Bb%26c and so stays one query value.
    url.setQuery(QStringLiteral("token=") + QString::fromLatin1(QUrl::toPercentEncoding(token)), QUrl::StrictMode);
    return url;
}

}  // namespace kv::games
