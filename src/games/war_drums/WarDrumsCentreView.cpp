/*
 * Shows one weapon, as a picture if one can be read and as an emoji otherwise. setWeapon() does
 * the loading once and keeps the result in m_picture; shown() and paintEvent() both choose by
 * whether that picture is null, so they agree.
 */
#include "games/war_drums/WarDrumsCentreView.h"

#include "games/war_drums/WarDrumsWeapons.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmapCache>

namespace kv::games {

namespace {
Q_LOGGING_CATEGORY(lcWarDrums, "kv.games.wardrums")
constexpr int kPadding = 6;
constexpr int kEmojiSize = 64;
}  // namespace

WarDrumsCentreView::WarDrumsCentreView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("warDrumsCentre"));
    // Mouse events pass through to the widget beneath, so this view does not swallow them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPixmap WarDrumsCentreView::weaponPicture(const QString& weaponId)
{
    const auto path = weaponAssetPath(weaponId);
    if (!path)
        return {};
    QPixmap cached;
    // The asset path is the cache key, so views showing the same weapon share one decoded picture.
    if (QPixmapCache::find(*path, &cached))
        return cached;
    QImageReader reader(*path);
    const QImage img = reader.read();
    if (img.isNull()) {
        qCInfo(lcWarDrums).noquote() << "[wardrums] weapon picture does not read:" << *path << reader.errorString();
        // A failure is not cached: the next call for this id tries the file again and logs again.
        return {};
    }
    cached = QPixmap::fromImage(img);
    QPixmapCache::insert(*path, cached);
    return cached;
}

void WarDrumsCentreView::setWeapon(const std::optional<QString>& weaponId)
{
    // Setting the same weapon again costs neither a lookup nor a repaint.
    if (m_weapon == weaponId)
        return;
    m_weapon = weaponId;
    // The member keeps its own reference, so the picture survives being dropped from the pixmap
    // cache.
    m_picture = weaponId ? weaponPicture(*weaponId) : QPixmap();
    update();
}

QString WarDrumsCentreView::shown() const
{
    if (!m_weapon)
        return {};
    return m_picture.isNull() ? weaponEmoji(*m_weapon) : QStringLiteral("picture");
}

void WarDrumsCentreView::paintEvent(QPaintEvent*)
{
    if (!m_weapon)
        return;
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // A side of 12 px or less is used up by the padding.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    if (!m_picture.isNull()) {
        // Scales up as well as down: a 200 x 100 picture in a 120 x 120 area becomes 120 x 60.
        const QSize s = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(), s.height());
        p.drawPixmap(target, m_picture);
        return;
    }
    QFont font = p.font();
    font.setPixelSize(kEmojiSize);
    p.setFont(font);
    p.setPen(Qt::white);
    // The emoji keeps its fixed size whatever the area.
    p.drawText(area, Qt::AlignCenter, weaponEmoji(*m_weapon));
}

}  // namespace kv::games
