#pragma once

#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <vector>

namespace kv::lobby {

// Queries of the lobby's calls. Every value goes in percent-encoded, so an id or a search
// text can never add a parameter.
namespace LobbyQueries {

// Longest query of one counts request; longer id lists are split (servers refuse long URLs).
inline constexpr int kMaxCountsQuery = 1500;

[[nodiscard]] QUrlQuery roomsByCountry(const QString& countryId);
// One query per slice of the ids, in order, each within maxQuery characters (a single
// longer id still gets its own).
[[nodiscard]] std::vector<QUrlQuery> roomCounts(const QStringList& ids, int maxQuery = kMaxCountsQuery);
// The text as a form component: UTF-8, a blank as "+", reserved characters percent-encoded.
[[nodiscard]] QUrlQuery searchRooms(const QString& trimmedQuery);

}  // namespace LobbyQueries

}  // namespace kv::lobby
