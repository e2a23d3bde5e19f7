/*
 * Keeps the player's two card rows in step with the hand and derives layout and meld state from
 * them. The functions hold no state: rows go in by reference and changed rows come back as a new
 * value. HandRules finds the melds; the button state is built on those groups.
 */
#include "games/hand/HandArrangement.h"

#include "games/hand/HandRules.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace kv::games {

HandRows syncHandRows(const HandRows& rows, const QStringList& hand, bool initialised)
{
    // The first time, the whole hand goes to the bottom row in its given order.
    if (!initialised)
        return HandRows{{}, hand};
    const QSet<QString> inHand(hand.begin(), hand.end());
    QSet<QString> placed;
    auto keep = [&](const QStringList& row) {
        QStringList out;
        for (const QString& c : row)
            if (inHand.contains(c) && !placed.contains(c)) {
                placed.insert(c);
                out.append(c);
            }
        return out;
    };
    // Braces evaluate left to right, so a card listed in both rows stays in the top one.
    HandRows next{keep(rows.top), keep(rows.bottom)};
    for (const QString& c : hand)
        if (!placed.contains(c)) {
            placed.insert(c);
            next.bottom.append(c);
        }
    return next;
}

HandRows moveCardToGap(const HandRows& rows, const QString& card, int row, int gap)
{
    const int fromTop = int(rows.top.indexOf(card));
    const int fromBottom = int(rows.bottom.indexOf(card));
    if (fromTop < 0 && fromBottom < 0)
        return rows;
    HandRows next = rows;
    next.top.removeAll(card);
    next.bottom.removeAll(card);
    const int from = row == 0 ? fromTop : fromBottom;
    // The gap was counted with the card still in its row. Moving A to gap 2 in A B C inserts at 1
    // after the removal and gives B A C.
    if (from >= 0 && from < gap)
        --gap;
    QStringList& target = row == 0 ? next.top : next.bottom;
    target.insert(std::clamp(gap, 0, int(target.size())), card);
    return next;
}

int rowGapIndex(double x, int n, double w, double rowWidth)
{
    if (n <= 0 || !(w > 0))
        return 0;
    // Cards overlap when the row is tight. Five cards of 60 in a width of 252 get step 45 and
    // start at 6, so x = 100 gives 94 / 45, rounded to gap 2.
    double step = n < 2 ? w : (rowWidth - 12 - w) / (n - 1);
    step = std::clamp(step, 0.14 * w, w);
    const double start = (rowWidth - (w + (n - 1) * step)) / 2;
    const double g = std::round((x - start) / step);
    if (!std::isfinite(g))
        return 0;
    return int(std::clamp(g, 0.0, double(n)));
}

double handCardWidth(double width, double height, int topCount, int bottomCount, bool topShows)
{
    const int q = std::max({topCount, bottomCount, 1});
    // The floor of 44 also keeps the upper bound of the next clamp from falling below its lower
    // one, which std::clamp requires.
    const double a = std::max(44.0, ((topShows ? (height - 14) / 1.46 : height - 14) - 6) / 1.4);
    const double w = std::clamp((width - 12) / q - 4, 44.0, a);
    return std::clamp(w, 44.0, 92.0);
}

QList<QStringList> rowGroups(const HandRows& rows)
{
    return stagedMelds(rows.top) + stagedMelds(rows.bottom);
}

QList<int> groupedPositions(const HandRows& rows)
{
    QList<int> out;
    for (const QList<int>& g : findMeldGroups(rows.top))
        out += g;
    // Bottom positions continue after the top row: with five cards on top, bottom index 2 becomes
    // 7.
    for (const QList<int>& g : findMeldGroups(rows.bottom))
        for (int i : g)
            out.append(i + int(rows.top.size()));
    return out;
}

MeldButtonState meldButtonState(const HandRows& rows, int threshold, bool melded, bool drew, bool paused)
{
    const QList<QStringList> groups = rowGroups(rows);
    int grouped = 0;
    for (const QStringList& g : groups)
        grouped += int(g.size());
    const int handSize = int(rows.top.size() + rows.bottom.size());
    MeldButtonState s;
    s.points = stagedPoints(groups);
    s.threshold = threshold;
    const bool hasGroups = !groups.isEmpty();
    // All cards but at most one are in groups, for example 13 of 14; a first meld may then fall
    // short of the threshold.
    const bool goingOut = !melded && hasGroups && grouped >= handSize - 1;
    // The chip ignores pause and draw, so it can be green while the button is disabled.
    s.chipGreen = s.points >= threshold || goingOut;
    s.enabled = !paused && drew && hasGroups && (melded || s.points >= threshold || goingOut);
    s.goingOut = s.enabled && goingOut;
    return s;
}

}  // namespace kv::games
