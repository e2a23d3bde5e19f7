#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace kv::lobby {

// URLs of the lobby's calls. Every value goes in percent-encoded through QUrlQuery, so an
// id or a query can never add a parameter or change the path.
namespace LobbyUrls {

// Longest query of one counts request; longer id lists are split (servers refuse long URLs).
inline constexpr int kMaxCountsQuery = 1500;

[[nodiscard]] QUrl join(const QUrl& base, const QString& path);
[[nodiscard]] QUrl roomsByCountry(const QUrl& base, const QString& countryId);
// One URL per slice of the ids, in order; each query stays within maxQuery characters
// (a single longer id still gets its own request).
[[nodiscard]] std::vector<QUrl> roomCounts(const QUrl& base, const QStringList& ids, int maxQuery = kMaxCountsQuery);
// The query as a form component: UTF-8, a blank as "+", reserved characters percent-encoded.
[[nodiscard]] QUrl searchRooms(const QUrl& base, const QString& trimmedQuery);

}  // namespace LobbyUrls

}  // namespace kv::lobby
