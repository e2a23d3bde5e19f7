#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace kv::core {

// The start's check of the media library, run in a small program of its own: GStreamer's
// libraries, plugin registry and threads then stay out of the client until a room or a video
// needs them. Without that program (or when it cannot be run) the check runs here, on a worker
// thread, as it did before.
class MediaCheck final {
public:
    // The program shipped beside the client, "kavelund-media-check".
    [[nodiscard]] static QString programBesideClient();

    // Empty when the library is usable; otherwise the failure's text. The program's own console
    // output (the framed diagnostic) goes to this process's error stream.
    static QCoro::Task<QString> run(QString program, QStringList arguments = {});

    // The same check inside this process, off the calling thread.
    static QCoro::Task<QString> runHere();
};

}  // namespace kv::core
