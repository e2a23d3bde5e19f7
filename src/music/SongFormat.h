#pragma once

#include <QByteArray>
#include <QString>

namespace kv::music {

// The limits a song meets before it is sent.
inline constexpr qint64 kMaxSongBytes = 15LL * 1024 * 1024;
inline constexpr int kMaxSongSeconds = 360;

// The text after the name's last ".", or the whole name without one.
[[nodiscard]] QString songExtension(const QString& fileName);
// "m4a"/"mp4" audio/mp4, "aac" audio/aac, "ogg" audio/ogg, anything else audio/mpeg (any case).
[[nodiscard]] QString audioMimeForExtension(const QString& extension);
// The file name without its last extension ("song.final.mp3" is "song.final").
[[nodiscard]] QString songName(const QString& fileName);
// Minutes, ":", two-digit seconds (245 is "4:05").
[[nodiscard]] QString formatMinSec(int seconds);
// "data:<mime>;base64,<bytes>".
[[nodiscard]] QString songDataUrl(const QByteArray& bytes, const QString& mimeType);

}  // namespace kv::music
