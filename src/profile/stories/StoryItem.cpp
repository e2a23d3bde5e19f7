#include "profile/stories/StoryItem.h"

#include "profile/ProfileRecord.h"

namespace kv::profile {

namespace {
QString textOf(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}
}  // namespace

QList<StoryItem> StoryItem::listOf(const QList<QVariantMap>& maps)
{
    QList<StoryItem> out;
    for (const QVariantMap& m : maps) {
        StoryItem s{idText(m.value(QStringLiteral("id"))), textOf(m, "media_url"),
                    textOf(m, "media_type") == QLatin1String("video"), textOf(m, "text")};
        out.append(s);
    }
    return out;
}

QStringList StoryItem::viewerNames(const QList<QVariantMap>& maps)
{
    QStringList out;
    for (const QVariantMap& m : maps)
        out.append(textOf(m, "name"));
    return out;
}

}  // namespace kv::profile
