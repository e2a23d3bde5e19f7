/*
 * Turns untyped maps into stories and viewer names, giving one result per map in the same order
 * and dropping none.
 */
#include "profile/stories/StoryItem.h"

#include "profile/ProfileRecord.h"

namespace kv::profile {

QList<StoryItem> StoryItem::listOf(const QList<QVariantMap>& maps)
{
    QList<StoryItem> out;
    for (const QVariantMap& m : maps) {
        // Only a type equal to "video" sets the flag; another type with an address is shown as a
        // picture.
        StoryItem s{idText(m.value(QStringLiteral("id"))), textIn(m, "media_url"),
                    textIn(m, "media_type") == QLatin1String("video"), textIn(m, "text")};
        out.append(s);
    }
    return out;
}

QStringList StoryItem::viewerNames(const QList<QVariantMap>& maps)
{
    QStringList out;
    for (const QVariantMap& m : maps)
        out.append(textIn(m, "name"));
    return out;
}

}  // namespace kv::profile
