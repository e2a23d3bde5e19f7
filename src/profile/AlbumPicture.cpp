/*
 * Turns the album's raw maps into pictures, in the order received, keeping an entry only when both
 * texts are non-empty.
 */
#include "profile/AlbumPicture.h"

#include "profile/ProfileRecord.h"

namespace kv::profile {

QList<AlbumPicture> AlbumPicture::listOf(const QList<QVariantMap>& maps)
{
    QList<AlbumPicture> out;
    for (const QVariantMap& m : maps) {
        AlbumPicture p{idText(m.value(QStringLiteral("id"))), textIn(m, "url")};
        if (!p.id.isEmpty() && !p.url.isEmpty())
            out.append(p);
    }
    return out;
}

}  // namespace kv::profile
