/*
 * Unpacks and parses animation files and renders their frames into a shared cache. load() first
 * looks for an animation still in use, then for an earlier failure, and only then reads the file;
 * frame() renders just what the cache lacks. The map of animations, the set of failures and the
 * frame cache are shared by all callers and have no lock, so calls must not run at the same time
 * on several threads.
 */
#include "chat/emoji/VectorAnimation.h"

#include "core/ui/Assets.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include <rlottie.h>
#include <zlib.h>

#include <array>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcEmoji, "kv.chat.emoji")

namespace kv::chat {

namespace {

// An emoji file is a few kilobytes packed; anything that unpacks past this is not one of ours.
constexpr qsizetype kMaxUnpacked = 8 * 1024 * 1024;
// Rendered frames of every animation together, in bytes.
constexpr qsizetype kFrameCacheBytes = 24 * 1024 * 1024;

// The key names the file and not the object, so cached frames can outlive an animation and serve
// the next load of the same path.
struct FrameKey {
    QString path;
    int width;
    int height;
    int index;
    friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

size_t qHash(const FrameKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.path, k.width, k.height, k.index);
}

QCache<FrameKey, QImage>& frameCache()
{
    static QCache<FrameKey, QImage> cache(kFrameCacheBytes);
    return cache;
}

// Weak pointers let an animation go with its last holder; the map by itself keeps none alive.
std::unordered_map<std::u16string, std::weak_ptr<VectorAnimation>>& loaded()
{
    static std::unordered_map<std::u16string, std::weak_ptr<VectorAnimation>> map;
    return map;
}

// Files that failed once: the packaged ones never change, so they are not read again and
// each is logged once, however many lines show its emoji.
QSet<QString>& failed()
{
    static QSet<QString> paths;
    return paths;
}

}  // namespace

VectorAnimation::VectorAnimation(QString path, std::unique_ptr<rlottie::Animation> animation)
    : m_path(std::move(path)), m_animation(std::move(animation))
{
    // The cap makes the count fit an int whatever the file claims.
    m_frames = int(std::min<size_t>(m_animation->totalFrame(), 100000));
    const double rate = m_animation->frameRate();
    // A rate of zero, below zero or above 120 becomes 30, so the player can divide by it and its
    // timer interval stays at 8 ms or more.
    m_rate = (rate > 0 && rate <= 120) ? rate : 30.0;
}

VectorAnimation::~VectorAnimation() = default;

QByteArray VectorAnimation::gunzip(const QByteArray& packed, qsizetype limit)
{
    // A gzip file has a 10-byte header and an 8-byte trailer, so less than 18 bytes cannot be one;
    // 1F 8B is its signature.
    if (packed.size() < 18 || uchar(packed[0]) != 0x1F || uchar(packed[1]) != 0x8B)
        return {};
    z_stream zs{};
    // 15 selects the largest window, and adding 16 makes zlib expect a gzip wrapper.
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return {};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    zs.avail_in = uInt(packed.size());
    QByteArray out;
    std::array<char, 64 * 1024> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_out = uInt(chunk.size());
        // The whole input is handed over at once, so a truncated file ends in an error when no
        // more progress is possible, and the partial output is dropped.
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(chunk.data(), qsizetype(chunk.size() - zs.avail_out));
        // Checked after each chunk, so the output passes the limit by at most one 64 KiB chunk
        // before unpacking stops.
        if (out.size() > limit) {
            rc = Z_DATA_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

std::shared_ptr<VectorAnimation> VectorAnimation::load(const QString& path)
{
    core::ensureAssets();
    auto& map = loaded();
    const std::u16string key(reinterpret_cast<const char16_t*>(path.utf16()), size_t(path.size()));
    if (auto it = map.find(key); it != map.end()) {
        if (auto live = it->second.lock())
            return live;
        // The last holder is gone, so the dead entry is dropped and the file is loaded again
        // below.
        map.erase(it);
    }
    if (failed().contains(path))
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcEmoji).noquote() << "[emoji] animation missing:" << path;
        failed().insert(path);
        return nullptr;
    }
    const QByteArray json = gunzip(file.read(kMaxUnpacked), kMaxUnpacked);
    std::unique_ptr<rlottie::Animation> animation;
    // The last argument turns off rlottie's own model cache; sharing is done by the map here.
    if (!json.isEmpty())
        animation = rlottie::Animation::loadFromData(json.toStdString(), path.toStdString(), std::string(), false);
    if (!animation || animation->totalFrame() == 0) {
        qCWarning(lcEmoji).noquote() << "[emoji] animation unreadable:" << path;
        failed().insert(path);
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<VectorAnimation> made(new VectorAnimation(path, std::move(animation)));
    map[key] = made;
    return made;
}

QImage VectorAnimation::frame(int index, QSize pixelSize)
{
    if (pixelSize.isEmpty() || index < 0 || index >= m_frames)
        return {};
    const FrameKey key{m_path, pixelSize.width(), pixelSize.height(), index};
    // The cache owns the image and may delete it on a later insert, so a QImage is returned by
    // value, which shares the pixels.
    if (const QImage* hit = frameCache().object(key))
        return *hit;
    QImage img(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before rendering.
    img.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(img.bits()), size_t(img.width()), size_t(img.height()),
                             size_t(img.bytesPerLine()));
    m_animation->renderSync(size_t(index), surface, true);
    // The cache takes ownership and counts bytes: a frame of 120 x 120 costs 57,600, so about 436
    // of them fit before the least recently used go.
    frameCache().insert(key, new QImage(img), qsizetype(img.sizeInBytes()));
    return img;
}

}  // namespace kv::chat
