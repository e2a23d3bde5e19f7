#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kv::core {

class DiskImageCache;

// The decoded pictures of a few URLs for a view that paints several at once (an avatar and
// the layers of its frame). Memory hits are there at once; the rest arrive later with
// changed(). A URL that fails stays without a picture, and the view draws without it.
class PictureSet final : public QObject {
    Q_OBJECT
public:
    explicit PictureSet(DiskImageCache& cache, QObject* parent = nullptr);

    // The URLs wanted now; pictures of others are let go, and their late answers dropped.
    void setUrls(const QStringList& urls);
    // The picture of a URL, or a null image while loading, after a failure or when not wanted.
    [[nodiscard]] QImage picture(const QString& url) const { return m_pictures.value(url); }
    // Nothing is loading.
    [[nodiscard]] bool isSettled() const { return m_loading.isEmpty(); }

Q_SIGNALS:
    void changed();

private:
    void load(const QString& url);

    QPointer<DiskImageCache> m_cache;
    QSet<QString> m_wanted;
    QSet<QString> m_loading;
    QHash<QString, QImage> m_pictures;
};

}  // namespace kv::core
