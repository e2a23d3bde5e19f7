/*
 * Turns raw visit maps into name and date pairs, in the order given.
 */
#include "profile/ProfileVisitor.h"

#include "profile/ProfileRecord.h"

namespace kv::profile {

QList<ProfileVisitor> ProfileVisitor::listOf(const QList<QVariantMap>& maps)
{
    QList<ProfileVisitor> out;
    // A stamp without a "T" is kept whole.
    for (const QVariantMap& m : maps)
        out.append({textIn(m, "visitor_name"), textIn(m, "visited_at").section(QLatin1Char('T'), 0, 0)});
    return out;
}

}  // namespace kv::profile
