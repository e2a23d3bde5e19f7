/*
 * Builds complete request URLs from a base, a fixed path and one encoded query item. join() sets
 * the path first, then withQuery() attaches the item to its own copy of the URL, so the base is
 * never modified.
 */
#include "lobby/LobbyUrls.h"

#include "core/UrlPaths.h"

#include <QUrlQuery>

namespace kv::lobby::LobbyUrls {

namespace {
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QUrl withQuery(QUrl url, const QString& key, const QString& encodedValue)
{
    QUrlQuery q;
    q.addQueryItem(key, encodedValue);
    // Replaces the whole query, so one carried by the incoming URL does not survive.
    url.setQuery(q);
    return url;
}
}  // namespace

QUrl join(const QUrl& base, const QString& path) { return core::withPath(base, path); }

QUrl roomsByCountry(const QUrl& base, const QString& countryId)
{
    return withQuery(join(base, QStringLiteral("/rooms")), QStringLiteral("countryId"), encoded(countryId));
}

std::vector<QUrl> roomCounts(const QUrl& base, const QStringList& ids, int maxQuery)
{
    const QUrl path = join(base, QStringLiteral("/rooms/counts"));
    // The limit counts the query alone, not host or path.
    const int budget = maxQuery - int(QStringLiteral("ids=").size());
    std::vector<QUrl> out;
    QString slice;
    for (const QString& id : ids) {
        const QString e = encoded(id);  // a comma inside an id becomes %2C
        // An exact fit stays together: with maxQuery 12 the budget is 8, and "a,b" (encoded
        // "a%2Cb", 5 characters) plus a comma and "cd" makes 8, so both share one URL.
        if (!slice.isEmpty() && slice.size() + 1 + e.size() > budget) {
            out.push_back(withQuery(path, QStringLiteral("ids"), slice));
            slice.clear();
        }
        slice += (slice.isEmpty() ? QString() : QStringLiteral(",")) + e;
    }
    // Sends out the last slice, which the loop leaves pending; an empty id list yields no URL at
    // all.
    if (!slice.isEmpty())
        out.push_back(withQuery(path, QStringLiteral("ids"), slice));
    return out;
}

QUrl searchRooms(const QUrl& base, const QString& trimmedQuery)
{
    QString e = encoded(trimmedQuery);
    // Encoding turns a typed percent sign into %25, so a %20 found here can only stand for a
    // blank.
    e.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return withQuery(join(base, QStringLiteral("/rooms/search")), QStringLiteral("q"), e);
}

}  // namespace kv::lobby::LobbyUrls
