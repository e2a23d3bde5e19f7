#pragma once

#include "core/async/Scope.h"

#include <QImage>
#include <QObject>
#include <QUrl>

namespace kv::lobby {

// Where the lobby gets flag pictures: ask for one, draw it when ready, redraw on updated().
class PictureSource : public QObject {
    Q_OBJECT
public:
    enum class State { loading, ready, failed };

    using QObject::QObject;

    // Starts loading when the picture is not known yet.
    virtual State state(const QUrl& url) = 0;
    // The picture when ready, else a null image.
    [[nodiscard]] virtual QImage picture(const QUrl& url) const = 0;

Q_SIGNALS:
    // A picture became ready or failed.
    void updated(const QUrl& url);
};

extern const core::Provider<PictureSource> pictureSourceProvider;

}  // namespace kv::lobby
