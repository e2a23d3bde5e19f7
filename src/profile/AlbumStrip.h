#pragma once

#include "profile/AlbumPicture.h"

#include <QWidget>

class QHBoxLayout;

namespace kv::core {
class DiskImageCache;
}

namespace kv::profile {

// The album's first pictures in a row under the stats: a spinner while loading, up to ten
// tiles, or one empty tile; every tile opens the album.
class AlbumStrip final : public QWidget {
    Q_OBJECT
public:
    explicit AlbumStrip(core::DiskImageCache* pictures, QWidget* parent = nullptr);

    void setLoading();
    void setPictures(const QList<AlbumPicture>& pictures);
    [[nodiscard]] int tileCount() const;

Q_SIGNALS:
    void openAlbum();

private:
    void clear();

    core::DiskImageCache* m_pictures;
    QHBoxLayout* m_row;
};

}  // namespace kv::profile
