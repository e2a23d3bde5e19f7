#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace kv::core {
class DiskImageCache;
class PictureSet;
}  // namespace kv::core

namespace kv::cosmetics {

// The round member picture: the picture on a light grey disc of the given radius, a grey
// person when there is no picture; with a ring colour the disc stands inside a disc of that
// colour 2 wider on every side (the widget then measures 2 x radius + 4).
class AvatarCircle final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRingWidth = 2;
    static constexpr QRgb kDisc = 0xFFE0E0E0;
    static constexpr QRgb kPerson = 0xFF9E9E9E;

    AvatarCircle(core::DiskImageCache& cache, const QString& imageUrl, double radius,
                 std::optional<QColor> ring = std::nullopt, QWidget* parent = nullptr);

    void setImageUrl(const QString& url);
    [[nodiscard]] const QString& imageUrl() const { return m_url; }
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] std::optional<QColor> ringColor() const { return m_ring; }
    // The picture once loaded (null before, and when it cannot be had).
    [[nodiscard]] QImage picture() const;
    [[nodiscard]] bool isSettled() const;
    [[nodiscard]] QSize sizeHint() const override;

    // Paints the avatar into a square, the ring (if any) as its outer 2: shared with the framed
    // avatar, which draws it in its box.
    // hasUrl without a picture (still loading, or failed) shows the bare disc.
    static void paint(QPainter& p, const QRectF& square, const QImage& picture, bool hasUrl,
                      const std::optional<QColor>& ring);

Q_SIGNALS:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::PictureSet* m_pictures;
    QString m_url;
    double m_radius;
    std::optional<QColor> m_ring;
};

}  // namespace kv::cosmetics
