#pragma once

#include <QString>
#include <QStringList>

namespace kv::games {

// The player's two rows of cards; the arrangement is the top row, then the bottom row.
struct HandRows {
    QStringList top;
    QStringList bottom;

    [[nodiscard]] QStringList arrangement() const { return top + bottom; }
    friend bool operator==(const HandRows&, const HandRows&) = default;
};

// Keeps each row's cards still in the hand, in their order and once each; cards new to the hand
// go to the end of the bottom row. Without earlier rows, the whole hand is the bottom row.
[[nodiscard]] HandRows syncHandRows(const HandRows& rows, const QStringList& hand, bool initialised);

// Takes the card out of both rows and puts it at the gap of the row (0 top, 1 bottom): the gap
// counts in the row as it stood, so it is lowered by one when the card came from before it.
// The gap is clamped into the row; a card not in the rows changes nothing.
[[nodiscard]] HandRows moveCardToGap(const HandRows& rows, const QString& card, int row, int gap);

// The gap a point at local x of a row of n cards of width w would open.
[[nodiscard]] int rowGapIndex(double x, int n, double w, double rowWidth);

// The row's card width for the space available.
[[nodiscard]] double handCardWidth(double width, double height, int topCount, int bottomCount, bool topShows);

// What the meld button and its chip show.
struct MeldButtonState {
    int points = 0;
    int threshold = 51;
    bool chipGreen = false;
    bool enabled = false;
    bool goingOut = false;  // labelled "هاند"
    friend bool operator==(const MeldButtonState&, const MeldButtonState&) = default;
};
[[nodiscard]] MeldButtonState meldButtonState(const HandRows& rows, int threshold, bool melded, bool drew, bool paused);
// The meld groups of the rows, each row on its own, as code lists; and their positions in the arrangement.
[[nodiscard]] QList<QStringList> rowGroups(const HandRows& rows);
[[nodiscard]] QList<int> groupedPositions(const HandRows& rows);

}  // namespace kv::games
