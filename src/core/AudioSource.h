#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace kv::core {

// What an audio player plays: a URL it streams, or bytes held in memory with their MIME type.
struct AudioSource {
    QUrl url;
    QByteArray bytes;
    QString mimeType;

    [[nodiscard]] static AudioSource fromUrl(QUrl url) { return AudioSource{std::move(url), {}, {}}; }
    [[nodiscard]] static AudioSource fromBytes(QByteArray bytes, QString mimeType)
    {
        return AudioSource{{}, std::move(bytes), std::move(mimeType)};
    }
    [[nodiscard]] bool isBytes() const { return url.isEmpty(); }
};

}  // namespace kv::core
