/*
 * Orders participants by microphone place first, then by seat position or role, then by name and
 * identity. sortParticipants runs compareParticipants on pairs, which takes the tier and the key
 * from the same seats, so both entries are measured alike.
 */
#include "room/screen/ParticipantSort.h"

#include <algorithm>

namespace kv::room {

int participantSortTier(const QString& identity, const MicSeats& seats)
{
    // The checks run from the highest place down, so someone who is both primary and queued gets
    // tier 0.
    if (seats.primary && *seats.primary == identity)
        return 0;
    if (seats.coSpeakers.contains(identity))
        return 1;
    if (seats.queue.contains(identity))
        return 2;
    return 3;
}

int roleSortRank(const RoleColors& colors, const std::optional<QString>& colorKey)
{
    if (!colorKey || colorKey->isEmpty())
        return 0;
    if (*colorKey == QLatin1String("admin"))
        return 1000;
    if (*colorKey == QLatin1String("support"))
        return 900;
    // Royal takes its rank from the colour table, or 35 when the table has none; other keys fall
    // back to 0.
    if (*colorKey == QLatin1String("royal"))
        return colors.rankOf(*colorKey).value_or(35);
    return colors.rankOf(*colorKey).value_or(0);
}

// The tier must come from participantSortTier with the same seats; then indexOf finds the identity
// and cannot give -1.
int participantSortKey(const SortEntry& entry, int tier, const MicSeats& seats, const RoleColors& colors)
{
    if (tier == 1)
        return int(seats.coSpeakers.indexOf(entry.identity));
    if (tier == 2)
        return int(seats.queue.indexOf(entry.identity));
    // Negated so that a higher rank comes first: admin gives -1000 and support -900.
    return -roleSortRank(colors, entry.colorKey);
}

int compareParticipants(const SortEntry& a, const SortEntry& b, const MicSeats& seats, const RoleColors& colors)
{
    const int ta = participantSortTier(a.identity, seats);
    const int tb = participantSortTier(b.identity, seats);
    if (ta != tb)
        return ta < tb ? -1 : 1;
    // Keys are comparable only here, where both tiers are equal; a queue position and a role rank
    // have no common scale.
    const int ka = participantSortKey(a, ta, seats, colors);
    const int kb = participantSortKey(b, tb, seats, colors);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    // Code-unit order after lower-casing, never the locale's.
    const int byName = QString::compare(a.displayName.toLower(), b.displayName.toLower(), Qt::CaseSensitive);
    if (byName != 0)
        return byName;
    // Separates members who share a name, so their order does not depend on the input.
    return QString::compare(a.identity.toLower(), b.identity.toLower(), Qt::CaseSensitive);
}

QList<SortEntry> sortParticipants(const QList<SortEntry>& visible, const MicSeats& seats, const RoleColors& colors)
{
    QList<SortEntry> sorted = visible;
    // Entries that still compare equal keep their input order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const SortEntry& a, const SortEntry& b) {
        return compareParticipants(a, b, seats, colors) < 0;
    });
    return sorted;
}

}  // namespace kv::room
