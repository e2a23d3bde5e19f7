#include "profile/AlbumPicture.h"

#include "profile/ProfileRecord.h"

namespace kv::profile {

namespace {
QString textOf(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}
}  // namespace

QList<AlbumPicture> AlbumPicture::listOf(const QList<QVariantMap>& maps)
{
    QList<AlbumPicture> out;
    for (const QVariantMap& m : maps) {
        AlbumPicture p{idText(m.value(QStringLiteral("id"))), textOf(m, "url")};
        if (!p.id.isEmpty() && !p.url.isEmpty())
            out.append(p);
    }
    return out;
}

}  // namespace kv::profile
