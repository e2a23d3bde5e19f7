/*
 * Builds the query part of the lobby's requests from raw ids and search text. Values are encoded
 * first and then handed to single(), which expects encoded input; a raw value there could be
 * misread.
 */
#include "lobby/LobbyQueries.h"

#include <QUrl>

namespace kv::lobby::LobbyQueries {

namespace {
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// QUrlQuery keeps a value that is already percent-encoded as it is.
QUrlQuery single(const QString& key, const QString& encodedValue)
{
    QUrlQuery q;
    q.addQueryItem(key, encodedValue);
    return q;
}
}  // namespace

QUrlQuery roomsByCountry(const QString& countryId) { return single(QStringLiteral("countryId"), encoded(countryId)); }

std::vector<QUrlQuery> roomCounts(const QStringList& ids, int maxQuery)
{
    const int budget = maxQuery - int(QStringLiteral("ids=").size());
    std::vector<QUrlQuery> out;
    QString slice;
    for (const QString& id : ids) {
        const QString e = encoded(id);  // a comma inside an id becomes %2C
        // The extra 1 is the comma. With maxQuery 10 the budget is 6, so "ab", "cd", "ef" give
        // "ab,cd" and "ef". The isEmpty test lets an oversized id through alone instead of
        // emitting an empty slice.
        if (!slice.isEmpty() && slice.size() + 1 + e.size() > budget) {
            out.push_back(single(QStringLiteral("ids"), slice));
            slice.clear();
        }
        slice += (slice.isEmpty() ? QString() : QStringLiteral(",")) + e;
    }
    if (!slice.isEmpty())
        out.push_back(single(QStringLiteral("ids"), slice));
    return out;
}

QUrlQuery searchRooms(const QString& trimmedQuery)
{
    QString e = encoded(trimmedQuery);
    // Safe to do after encoding, since a typed plus is already %2B: "a b+c" becomes "a+b%2Bc".
    e.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return single(QStringLiteral("q"), e);
}

}  // namespace kv::lobby::LobbyQueries
