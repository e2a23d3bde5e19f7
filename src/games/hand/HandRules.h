#pragma once

#include "games/GameEnums.h"
#include "games/hand/MeldCheck.h"

#include <QChar>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kv::games {

// The hand game's card codes, points and meld tests: pure functions of card codes. A code is
// a suit letter, the rank text, "#" and a copy marker; a code starting "JO" is a joker. Codes
// come from the game server, so every function takes any text (empty, one letter, an unknown
// rank, no "#") without reading past it; a card whose rank is not one of the thirteen is
// worth 0 and belongs to no valid meld.

[[nodiscard]] bool cardIsJoker(QStringView code);
// The first character; none for a joker or an empty code.
[[nodiscard]] std::optional<QChar> cardSuit(QStringView code);
// The text after the suit up to the first "#" (all of it without "#"); none for a joker or an empty code.
[[nodiscard]] std::optional<QString> cardRank(QStringView code);
// "A" 1, "2".."10", "J" 11, "Q" 12, "K" 13; none for any other text.
[[nodiscard]] std::optional<int> rankOrder(QStringView rank);
[[nodiscard]] int cardPoints(QStringView code);
// The sum of the points of every card of every meld under the seat's "melds".
[[nodiscard]] int meldedPoints(const QJsonObject& seat);

[[nodiscard]] MeldCheck checkMeld(const QStringList& cards);
[[nodiscard]] MeldCheck checkSet(const QStringList& nonJokers, int jokers);
[[nodiscard]] MeldCheck checkRun(const QStringList& nonJokers, int jokers, const QStringList& all);
[[nodiscard]] MeldCheck checkRunWithAce(const QStringList& nonJokers, int jokers, bool aceHigh, const QStringList& all);
// The rank a joker stands for in a run: the sorted non-joker values and all values in laid
// order, none at the joker.
[[nodiscard]] std::optional<int> jokerRankInRun(const QList<int>& sorted, const QList<std::optional<int>>& laid);
// A valid meld whose cards already lie in meld order (a set in any order).
[[nodiscard]] bool isOrderedMeld(const QStringList& cards);

// The arrangement helpers of the client: meld groups found greedily, longest window first.
[[nodiscard]] QList<QList<int>> findMeldGroups(const QStringList& codes);
[[nodiscard]] QList<QStringList> stagedMelds(const QStringList& arrangement);
[[nodiscard]] int stagedPoints(const QList<QStringList>& groups);
// What a card dropped on a table meld would do.
[[nodiscard]] DropKind classifyDrop(const QString& card, const QStringList& meldCards);

}  // namespace kv::games
