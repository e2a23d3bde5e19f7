#pragma once

#include "core/AudioPlayer.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::music {

// A song's playing time in whole seconds, measured by a temporary player of its own on the
// bytes (typed by the extension's MIME type), or none when it cannot be read. The duration is
// asked once the bytes have loaded; when it is not known then, the bytes are read on (into a
// silent sink, as fast as they decode) and the first duration change within 4 s gives it (a
// zero or no change is none). Never throws; the player is disposed.
QCoro::Task<std::optional<int>> probeAudioDuration(QByteArray bytes, QString extension,
                                                   core::AudioPlayerFactory players = {});

}  // namespace kv::music
