#pragma once

#include "room/screen/RoleColors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room {

// Who holds the microphone places, as the sort reads them.
struct MicSeats {
    std::optional<QString> primary;
    QStringList coSpeakers;
    QStringList queue;
};

// What the sort knows of one visible participant.
struct SortEntry {
    QString identity;
    QString displayName;
    std::optional<QString> colorKey;
};

// 0 primary, 1 co-speaker, 2 in the queue, 3 everyone else.
[[nodiscard]] int participantSortTier(const QString& identity, const MicSeats& seats);
// Within a tier, lower first: the seat or queue position, else the negated role rank.
[[nodiscard]] int participantSortKey(const SortEntry& entry, int tier, const MicSeats& seats, const RoleColors& colors);
[[nodiscard]] int roleSortRank(const RoleColors& colors, const std::optional<QString>& colorKey);
// Negative when a comes first.
[[nodiscard]] int compareParticipants(const SortEntry& a, const SortEntry& b, const MicSeats& seats,
                                      const RoleColors& colors);
// A sorted copy; the input stays as it is.
[[nodiscard]] QList<SortEntry> sortParticipants(const QList<SortEntry>& visible, const MicSeats& seats,
                                                const RoleColors& colors);

}  // namespace kv::room
