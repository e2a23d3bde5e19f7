/*
 * Holds the rules for card codes and melds: which cards form a set or a run, what they are worth
 * and what a dropped card can do. A code is a suit character, a rank and an optional part after
 * '#'; a code starting with "JO" is a joker. checkMeld() is the centre: it tries checkSet(), then
 * checkRun(), which tries the ace low and then high and lets jokerRankInRun() decide what the
 * joker stands for. isOrderedMeld() adds the demand for a proper order, and findMeldGroups() uses
 * it to cut an arrangement into melds. All functions here work on their arguments alone and keep
 * no state.
 */
#include "games/hand/HandRules.h"

#include <QJsonArray>

#include <algorithm>
#include <set>

namespace kv::games {

namespace {
constexpr int kAceLow = 1;
constexpr int kAceHigh = 14;
constexpr int kKing = 13;
// Ace to king or two to ace; an ace never stands at both ends.
constexpr int kLongestRun = 13;
constexpr int kJokerPoints = 15;
constexpr int kAcePoints = 11;
constexpr int kCourtPoints = 10;

const QString kSet = QStringLiteral("set");
const QString kRun = QStringLiteral("run");

// The rank value a non-joker takes in a run; none for an unknown rank.
std::optional<int> runValue(QStringView code, bool aceHigh)
{
    const auto rank = cardRank(code);
    if (!rank)
        return std::nullopt;
    const auto order = rankOrder(*rank);
    if (order && *order == kAceLow && aceHigh)
        return kAceHigh;
    return order;
}

int worthOfRank(int value)
{
    // Must come before the court test, since a high ace is 14 and would otherwise count 10.
    if (value == kAceLow || value == kAceHigh)
        return kAcePoints;
    if (value >= 11)
        return kCourtPoints;
    return value;
}

bool hasKnownRank(const QString& code)
{
    const auto rank = cardRank(code);
    return rank && rankOrder(*rank).has_value();
}
}  // namespace

bool cardIsJoker(QStringView code)
{
    return code.startsWith(QLatin1String("JO"));
}

std::optional<QChar> cardSuit(QStringView code)
{
    if (code.isEmpty() || cardIsJoker(code))
        return std::nullopt;
    return code.front();
}

std::optional<QString> cardRank(QStringView code)
{
    if (code.isEmpty() || cardIsJoker(code))
        return std::nullopt;
    // "H10#2" gives "10". A code of one character gives an empty rank, which rankOrder() rejects.
    const QStringView rest = code.mid(1);
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    return (hash < 0 ? rest : rest.left(hash)).toString();
}

std::optional<int> rankOrder(QStringView rank)
{
    if (rank == QLatin1String("A"))
        return kAceLow;
    if (rank == QLatin1String("J"))
        return 11;
    if (rank == QLatin1String("Q"))
        return 12;
    if (rank == QLatin1String("K"))
        return kKing;
    // Only the plain texts "2".."10": no sign, no leading zero, no spaces.
    for (int n = 2; n <= 10; ++n)
        if (rank == QString::number(n))
            return n;
    return std::nullopt;
}

int cardPoints(QStringView code)
{
    if (cardIsJoker(code))
        return kJokerPoints;
    // The ace is worth 11 whether low or high, so the low reading is enough. An unknown rank
    // counts 0.
    const auto value = runValue(code, false);
    return value ? worthOfRank(*value) : 0;
}

// A joker counts a flat 15 here, whereas checkMeld() gives it the worth of the card it stands for.
int meldedPoints(const QJsonObject& seat)
{
    int sum = 0;
    for (const QJsonValue& meld : seat.value(QLatin1String("melds")).toArray())
        for (const QJsonValue& card : meld.toObject().value(QLatin1String("cards")).toArray())
            sum += cardPoints(card.toString());
    return sum;
}

MeldCheck checkMeld(const QStringList& cards)
{
    if (cards.size() < 3)
        return MeldCheck::invalid();
    QStringList nonJokers;
    int jokers = 0;
    for (const QString& c : cards) {
        if (cardIsJoker(c))
            ++jokers;
        else
            nonJokers.append(c);
    }
    // A meld takes one joker at most, so three cards or more always include two real ones. Those
    // either share a rank or differ, so no meld is both a set and a run.
    if (jokers >= 2 || nonJokers.isEmpty())
        return MeldCheck::invalid();
    const MeldCheck set = checkSet(nonJokers, jokers);
    if (set.ok)
        return set;
    return checkRun(nonJokers, jokers, cards);
}

MeldCheck checkSet(const QStringList& nonJokers, int jokers)
{
    if (nonJokers.isEmpty() || jokers < 0)
        return MeldCheck::invalid();
    const qsizetype size = nonJokers.size() + jokers;
    if (size < 3 || size > 4)
        return MeldCheck::invalid();
    const auto rank = cardRank(nonJokers.front());
    if (!rank || !rankOrder(*rank))
        return MeldCheck::invalid();
    std::set<QChar> suits;
    for (const QString& c : nonJokers) {
        if (cardRank(c) != rank)
            return MeldCheck::invalid();
        // The suit exists here, because the matching rank has ruled out a joker and an empty code.
        // Two copies of one card share their suit and are refused.
        if (!suits.insert(*cardSuit(c)).second)
            return MeldCheck::invalid();
    }
    // The joker counts like the other cards: two sevens and a joker give 3 * 7 = 21.
    return {true, kSet, int(size) * cardPoints(nonJokers.front()), std::nullopt};
}

MeldCheck checkRun(const QStringList& nonJokers, int jokers, const QStringList& all)
{
    if (nonJokers.isEmpty())
        return MeldCheck::invalid();
    const auto suit = cardSuit(nonJokers.front());
    std::set<QString> ranks;
    for (const QString& c : nonJokers) {
        if (!hasKnownRank(c) || cardSuit(c) != suit)
            return MeldCheck::invalid();
        if (!ranks.insert(*cardRank(c)).second)
            return MeldCheck::invalid();
    }
    // Q K A fails with the ace low, as 1, 12, 13 leaves ten gaps, and passes with it high as 12,
    // 13, 14. Without an ace both tries read the same values.
    const MeldCheck low = checkRunWithAce(nonJokers, jokers, false, all);
    if (low.ok)
        return low;
    return checkRunWithAce(nonJokers, jokers, true, all);
}

MeldCheck checkRunWithAce(const QStringList& nonJokers, int jokers, bool aceHigh, const QStringList& all)
{
    if (nonJokers.isEmpty() || jokers < 0)
        return MeldCheck::invalid();
    QList<int> values;
    values.reserve(nonJokers.size());
    int points = 0;
    for (const QString& c : nonJokers) {
        const auto v = runValue(c, aceHigh);
        if (!v)
            return MeldCheck::invalid();
        values.append(*v);
        points += cardPoints(c);
    }
    std::sort(values.begin(), values.end());
    // Counts the values missing between the lowest and the highest card. 5, 6, 8 has span 3 and
    // inner 2, so one gap, which a joker can fill. 5, 6 has none, so the joker is spare and
    // lengthens the run to 3.
    const qsizetype span = values.back() - values.front();
    const qsizetype inner = values.size() - 1;
    if (span < inner)
        return MeldCheck::invalid();
    const qsizetype gaps = span - inner;
    if (gaps > jokers)
        return MeldCheck::invalid();
    const qsizetype spare = std::clamp<qsizetype>(jokers - gaps, 0, 99);
    const qsizetype length = span + 1 + spare;
    if (length < 3 || length > kLongestRun)
        return MeldCheck::invalid();

    // The values are sorted by now, but a joker at an end may stand above or below the run. The
    // order in which the cards were laid decides that, so it is rebuilt here with an empty entry
    // for the joker.
    std::optional<int> jokerRank;
    if (jokers > 0) {
        QList<std::optional<int>> laid;
        laid.reserve(all.size());
        for (const QString& c : all) {
            if (cardIsJoker(c)) {
                laid.append(std::nullopt);
                continue;
            }
            const auto v = runValue(c, aceHigh);
            if (!v)
                return MeldCheck::invalid();
            laid.append(v);
        }
        jokerRank = jokerRankInRun(values, laid);
        if (!jokerRank)
            return MeldCheck::invalid();
        // The joker adds the worth of its place: after Q K it becomes 14 and adds 11, for 31 in
        // all.
        points += worthOfRank(*jokerRank);
    }
    return {true, kRun, points, jokerRank};
}

std::optional<int> jokerRankInRun(const QList<int>& sorted, const QList<std::optional<int>>& laid)
{
    if (sorted.isEmpty())
        return std::nullopt;
    // An inner gap takes the joker wherever it was laid: 5, 7 gives 6.
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i)
        if (sorted[i + 1] - sorted[i] == 2)
            return sorted[i] + 1;
    const int low = sorted.front();
    const int high = sorted.back();
    const bool canBelow = low - 1 >= kAceLow;
    // A king is never followed by an ace that already stands low.
    const bool canAbove = high + 1 <= kAceHigh && !(high == kKing && low == kAceLow);

    if (sorted.size() >= 2 && !laid.isEmpty()) {
        QList<int> real;
        for (const auto& v : laid)
            if (v)
                real.append(*v);
        // The real cards show the direction if they were laid in steps of one. 5, 6, joker gives
        // 7; joker, 5, 6 gives 4; joker, 6, 5 gives 7. For 5, 7, 6, joker there is no steady
        // direction, and the fallback below picks 8.
        const int dir = real.size() >= 2 ? (real.back() > real.front() ? 1 : real.back() < real.front() ? -1 : 0) : 0;
        bool steady = dir != 0;
        for (qsizetype i = 1; steady && i < real.size(); ++i)
            steady = real[i] - real[i - 1] == dir;
        const bool jokerFirst = !laid.front().has_value();
        const bool jokerLast = !laid.back().has_value();
        if (steady && (jokerFirst || jokerLast)) {
            const int candidate = jokerFirst ? real.front() - dir : real.back() + dir;
            // A place beyond the rank limits is not taken: K, A, joker asks for 15 and ends up as
            // 12 through the fallback.
            if ((candidate == low - 1 && canBelow) || (candidate == high + 1 && canAbove))
                return candidate;
        }
    }
    // With no hint from the order the joker goes on top, and below only when the top is closed.
    if (canAbove)
        return high + 1;
    if (canBelow)
        return low - 1;
    return std::nullopt;
}

bool isOrderedMeld(const QStringList& cards)
{
    const MeldCheck check = checkMeld(cards);
    if (!check.ok)
        return false;
    // The cards of a set may lie in any order.
    if (check.isSet())
        return true;
    bool hasAce = false;
    bool hasCourt = false;
    for (const QString& c : cards) {
        const auto rank = cardRank(c);
        if (!rank)
            continue;
        hasAce = hasAce || *rank == QLatin1String("A");
        hasCourt = hasCourt || *rank == QLatin1String("K") || *rank == QLatin1String("Q") || *rank == QLatin1String("J");
    }
    // An ace beside a court card is read as 14, so Q K A steps 12, 13, 14; in A 2 3 it stays 1.
    const bool aceHigh = hasAce && hasCourt;
    QList<int> values;
    for (const QString& c : cards)
        if (!cardIsJoker(c))
            values.append(runValue(c, aceHigh).value_or(0));
    if (values.size() < 2)
        return true;
    // Runs may be laid upwards or downwards, but the direction must hold throughout.
    const int dir = values.back() > values.front() ? 1 : -1;
    std::optional<int> previous;
    for (const QString& c : cards) {
        if (cardIsJoker(c)) {
            // A joker takes one step: after 5 it stands for 6, so 7 must follow. A leading joker
            // has nothing to step from, and the next card sets the start. 5, 6, 8, joker passes
            // checkMeld() but fails here at the 8.
            if (previous)
                previous = *previous + dir;
            continue;
        }
        const int v = runValue(c, aceHigh).value_or(0);
        if (previous && v != *previous + dir)
            return false;
        previous = v;
    }
    return true;
}

QList<QList<int>> findMeldGroups(const QStringList& codes)
{
    QList<QList<int>> groups;
    const qsizetype count = codes.size();
    qsizetype start = 0;
    while (start < count) {
        qsizetype best = -1;
        // Goes through all ends from three cards on and keeps the last that fits, so H5 H6 H7 H8
        // becomes one group of four and not three cards with one left over.
        for (qsizetype end = start + 2; end < count; ++end)
            if (isOrderedMeld(codes.mid(start, end - start + 1)))
                best = end;
        if (best < 0) {
            ++start;
            continue;
        }
        QList<int> group;
        for (qsizetype i = start; i <= best; ++i)
            group.append(int(i));
        groups.append(group);
        // Continues behind the group, so no card belongs to two melds.
        start = best + 1;
    }
    return groups;
}

QList<QStringList> stagedMelds(const QStringList& arrangement)
{
    QList<QStringList> melds;
    for (const QList<int>& group : findMeldGroups(arrangement)) {
        QStringList cards;
        for (int i : group)
            cards.append(arrangement[i]);
        melds.append(cards);
    }
    return melds;
}

int stagedPoints(const QList<QStringList>& groups)
{
    int sum = 0;
    for (const QStringList& g : groups) {
        const MeldCheck check = checkMeld(g);
        // Groups that are no valid meld add nothing instead of spoiling the sum.
        if (check.ok)
            sum += check.points;
    }
    return sum;
}

DropKind classifyDrop(const QString& card, const QStringList& meldCards)
{
    // A joker put in place of a joker changes nothing: never offered as a swap.
    const auto joker = std::find_if(meldCards.begin(), meldCards.end(), [](const QString& c) { return cardIsJoker(c); });
    if (joker != meldCards.end() && !cardIsJoker(card)) {
        // A set of three with a joker can still grow, so the missing suit is laid off as the
        // fourth card and the joker stays.
        const bool smallSet = checkMeld(meldCards).isSet() && meldCards.size() < 4;
        if (!smallSet) {
            QStringList swapped = meldCards;
            // The card takes the joker's own place: H6 on H5 JO H7 gives a valid run and so a
            // swap. H8 there leaves a gap, so it is tried as a layoff below.
            swapped[joker - meldCards.begin()] = card;
            if (checkMeld(swapped).ok)
                return DropKind::swapJoker;
        }
    }
    QStringList extended = meldCards;
    // Appending is enough even for a card that belongs in front, since checkMeld() sorts the
    // values of a run.
    extended.append(card);
    return checkMeld(extended).ok ? DropKind::layoff : DropKind::none;
}

}  // namespace kv::games
