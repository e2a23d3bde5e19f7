#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace kv::profile {

// One picture of a member's album.
struct AlbumPicture {
    QString id;
    QString url;

    // Pictures without an id or a URL are left out.
    [[nodiscard]] static QList<AlbumPicture> listOf(const QList<QVariantMap>& maps);
};

}  // namespace kv::profile
