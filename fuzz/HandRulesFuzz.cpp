// Any list of card codes (the input split at newlines) through every rule of the hand game:
// no crash, an invalid verdict is exactly the invalid value, meld groups never overlap and
// never point outside the list.
#include "games/hand/HandRules.h"

#include <QJsonArray>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv::games;

namespace {
void checkVerdict(const MeldCheck& c)
{
    // A failed check must equal the invalid value as a whole, so no points, kind or joker rank
    // from a half-finished check can leak out.
    if (!c.ok && !(c == MeldCheck::invalid()))
        std::abort();
    if (c.ok && c.kind != QLatin1String("set") && c.kind != QLatin1String("run"))
        std::abort();
    if (c.ok && c.jokerRank && (*c.jokerRank < 1 || *c.jokerRank > 14))
        std::abort();
    if (c.points < 0)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Empty parts are kept, so empty input gives one empty card and "a\n\nb" gives three cards,
    // the middle one empty.
    QStringList cards = text.split(QLatin1Char('\n'));
    if (cards.size() > 64)
        cards = cards.mid(0, 64);

    QStringList nonJokers;
    int jokers = 0;
    QList<int> sorted;
    // Keeps one entry per card in the order laid, with nullopt for a joker or a card without a
    // rank order; the sorted list leaves those out, so the two can differ in length.
    QList<std::optional<int>> laid;
    for (const QString& c : cards) {
        (void)cardSuit(c);
        const auto rank = cardRank(c);
        if (rank)
            (void)rankOrder(*rank);
        if (cardPoints(c) < 0 || cardPoints(c) > 15)
            std::abort();
        if (cardIsJoker(c)) {
            ++jokers;
            laid.append(std::nullopt);
        } else {
            nonJokers.append(c);
            const auto order = rank ? rankOrder(*rank) : std::nullopt;
            laid.append(order);
            if (order)
                sorted.append(*order);
        }
    }
    std::sort(sorted.begin(), sorted.end());

    const MeldCheck meld = checkMeld(cards);
    checkVerdict(meld);
    if (meld.ok && cards.size() < 3)
        std::abort();
    checkVerdict(checkSet(nonJokers, jokers));
    checkVerdict(checkRun(nonJokers, jokers, cards));
    checkVerdict(checkRunWithAce(nonJokers, jokers, true, cards));
    checkVerdict(checkRunWithAce(nonJokers, jokers, false, cards));
    // The bound here is 0 to 15, one wider at each end than the 1 to 14 required of a verdict's
    // joker rank.
    if (const auto r = jokerRankInRun(sorted, laid); r && (*r < 0 || *r > 15))
        std::abort();
    if (isOrderedMeld(cards) && !meld.ok)
        std::abort();

    const auto groups = findMeldGroups(cards);
    // The lowest index the next card may have. After a group 0, 1, 2 it is 3, so a later group
    // that starts at 2 aborts; this also forces ascending indexes within a group.
    int next = 0;
    for (const QList<int>& g : groups) {
        if (g.size() < 3)
            std::abort();
        for (int i : g) {
            if (i < next || i >= cards.size())
                std::abort();
            next = i + 1;
        }
    }
    (void)stagedPoints(stagedMelds(cards));
    if (!cards.isEmpty()) {
        // The first card is dropped on the others; with a single card the target is an empty list.
        const QStringList rest = cards.mid(1);
        const DropKind k = classifyDrop(cards.front(), rest);
        if (k != DropKind::none && k != DropKind::layoff && k != DropKind::swapJoker)
            std::abort();
    }

    // Wraps the same cards as the only meld of a seat, so the seat's points are counted over
    // unfiltered codes too.
    QJsonObject seat{{QStringLiteral("melds"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("m")},
                                             {QStringLiteral("cards"), QJsonArray::fromStringList(cards)}}}}};
    (void)meldedPoints(seat);
    return 0;
}
