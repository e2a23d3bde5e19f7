/*
 * Loads icons and strip pictures from the resources, recolours them and draws the slash for
 * switched-off controls. Pictures are read at twice the logical side and marked with a pixel ratio
 * of 2, so they stay sharp on dense displays. roomIcon() keeps its tinted results in an unlocked
 * static cache, so it belongs on the GUI thread like QPixmap itself.
 */
#include "room/screen/RoomIcons.h"

#include "core/ui/Assets.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace kv::room {

namespace {
QImage readScaled(const QString& resource, int px)
{
    QImageReader reader(resource);
    const QSize natural = reader.size();
    // A 100x50 picture asked for at 72 is read as 72x36. When the reader cannot tell the size
    // beforehand, the picture comes in its own size.
    if (natural.isValid())
        reader.setScaledSize(natural.scaled(px, px, Qt::KeepAspectRatio));
    return reader.read();
}
}  // namespace

QPixmap roomIcon(const QString& name, const QColor& color, int side)
{
    core::ensureAssets();
    static QHash<QString, QPixmap> cache;
    // The colour goes in with its alpha, so two opacities of one colour get separate entries.
    const QString key = name + QLatin1Char('|') + color.name(QColor::HexArgb) + QLatin1Char('|') + QString::number(side);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QImage img = readScaled(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"), side * 2);
    QPixmap pm = img.isNull() ? QPixmap() : tinted(QPixmap::fromImage(img), color);
    if (!pm.isNull())
        pm.setDevicePixelRatio(2.0);
    // A failed read is stored as a null pixmap too, so a missing icon is not read again.
    cache.insert(key, pm);
    return pm;
}

QPixmap stripPicture(const QString& assetPath, int side)
{
    core::ensureAssets();
    QString resource = assetPath;
    // "assets/" has 7 characters: "assets/strip_icons/send.webp" becomes
    // ":/strip_icons/send.webp". Another path is used as it stands.
    if (resource.startsWith(QLatin1String("assets/")))
        resource = QStringLiteral(":/") + resource.mid(7);
    const QImage img = readScaled(resource, side * 2);
    if (img.isNull())
        return {};
    QPixmap pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(2.0);
    return pm;
}

QPixmap tinted(const QPixmap& picture, const QColor& color)
{
    if (picture.isNull())
        return picture;
    QPixmap out(picture.size());
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, picture);
    // SourceIn takes the new colour but keeps the alpha already drawn, so soft edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRect(QPoint(0, 0), picture.size()), color);
    return out;
}

void paintSlashOverlay(QPainter& p, const QRectF& square)
{
    // For a 36 wide square the line runs from (5.4, 30.6) to (30.6, 5.4). In an oblong the shorter
    // side counts, measured from the top left.
    const double s = std::min(square.width(), square.height());
    const QPointF a = square.topLeft() + QPointF(0.15 * s, 0.85 * s);
    const QPointF b = square.topLeft() + QPointF(0.85 * s, 0.15 * s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor white(Qt::white);
    white.setAlphaF(0.7);
    p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    // 2.4 over 4 leaves a white rim of 0.8 on both sides of the red.
    p.setPen(QPen(QColor(0xF4, 0x43, 0x36), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.restore();
}

}  // namespace kv::room
