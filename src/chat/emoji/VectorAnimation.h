#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace rlottie {
class Animation;
}

namespace kv::chat {

// One parsed animation file (gzip-packed Lottie JSON), shared by every view that shows it:
// a file is read and parsed once while any view holds it, and its rendered frames are kept
// per size in one bounded cache for the whole app.
class VectorAnimation final {
public:
    ~VectorAnimation();
    VectorAnimation(const VectorAnimation&) = delete;
    VectorAnimation& operator=(const VectorAnimation&) = delete;

    // The animation of a file (a resource path such as ":/assets/emoji/U+1F44D.tgs"); none
    // when it is missing, not gzip, not an animation or has no frames. One log line on failure.
    [[nodiscard]] static std::shared_ptr<VectorAnimation> load(const QString& path);

    [[nodiscard]] int frameCount() const { return m_frames; }
    [[nodiscard]] double frameRate() const { return m_rate; }
    // The frame fitted into a box of pixelSize, keeping its aspect, premultiplied ARGB.
    [[nodiscard]] QImage frame(int index, QSize pixelSize);

    // Unpacks gzip data; empty when it is not gzip or unpacks past the limit.
    [[nodiscard]] static QByteArray gunzip(const QByteArray& packed, qsizetype limit);

private:
    VectorAnimation(QString path, std::unique_ptr<rlottie::Animation> animation);

    QString m_path;
    std::unique_ptr<rlottie::Animation> m_animation;
    int m_frames = 0;
    double m_rate = 30.0;
};

}  // namespace kv::chat
