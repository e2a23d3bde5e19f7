/*
 * Draws country tiles for a list view, reusing finished ones from Qt's pixmap cache. For each row
 * it reads the record from the model, asks the picture source how far the flag has come, and then
 * either paints directly or goes through a cached pixmap. Hovering adds a tint on top, which
 * leaves the cached tile valid.
 */
#include "lobby/CountryTileDelegate.h"

#include "lobby/CountriesModel.h"
#include "lobby/CountryTilePainter.h"
#include "lobby/LobbyStyle.h"
#include "lobby/PictureSource.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace kv::lobby {

// The model is kept by reference and must outlive the delegate.
CountryTileDelegate::CountryTileDelegate(const CountriesModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void CountryTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The record is fetched by row from m_model, not through the index, so the view must show that
    // same model; a sorting proxy's rows would pick the wrong countries.
    const CountryRecord& c = m_model.at(index.row());
    CountryTilePainter::Flag flag;
    if (c.flagIsPicture()) {
        const QUrl url(c.flag);
        flag.state = m_model.pictures().state(url);
        // The picture is requested only once ready; until then it stays null and counts as 0 in
        // the key.
        if (flag.state == PictureSource::State::ready)
            flag.picture = m_model.pictures().picture(url);
    }
    // The whole tile is a cached picture keyed by what it shows (its figures too: they change
    // rarely, and they move the name); the hover tint goes over it. A tile whose flag is still
    // on its way is drawn directly: it shows for a moment, and a cached copy would stay in the
    // cache beside the finished tile.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize size = option.rect.size();
    if (flag.state == PictureSource::State::loading) {
        painter->save();
        // Moves the origin to the row's corner, so both branches give the painter the same
        // rectangle starting at (0, 0).
        painter->translate(option.rect.topLeft());
        CountryTilePainter::paint(*painter, QRectF(QPointF(0, 0), QSizeF(size)), c, index.row(), option.direction,
                                  flag, option.font);
        painter->restore();
    } else {
        // Whatever alters the tile's look has to be in this key, or an outdated tile would be
        // reused. A missing figure becomes empty text and so differs from 0. The row counts modulo
        // 8, so rows 3 and 11 give the same value; that holds only while the tile's look repeats
        // every eight rows.
        const QString key = QStringLiteral("kv-country-tile|%1|%2|%3|%4|%5|%6|%7|%8|%9x%10|%11|%12")
                                .arg(c.name, c.flag)
                                .arg(c.usersCount ? QString::number(*c.usersCount) : QString())
                                .arg(c.roomsCount ? QString::number(*c.roomsCount) : QString())
                                .arg(int(flag.state))
                                .arg(flag.picture.isNull() ? 0 : flag.picture.cacheKey())
                                .arg(((index.row() % 8) + 8) % 8)
                                .arg(int(option.direction))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(dpr)
                                .arg(option.font.key());
        QPixmap tile;
        if (!QPixmapCache::find(key, &tile)) {
            // Sized in device pixels: at a ratio of 2, a tile 360 wide gets 720 pixels. Setting
            // the ratio before painting lets the painter go on working in logical units.
            tile = QPixmap(size * dpr);
            tile.setDevicePixelRatio(dpr);
            // A new pixmap's content is undefined, and the margins around the card have to stay
            // see-through.
            tile.fill(Qt::transparent);
            QPainter tp(&tile);
            CountryTilePainter::paint(tp, QRectF(QPointF(0, 0), QSizeF(size)), c, index.row(), option.direction,
                                      flag, option.font);
            // Painting must end before the pixmap is copied into the cache and drawn.
            tp.end();
            QPixmapCache::insert(key, tile);
        }
        painter->drawPixmap(option.rect.topLeft(), tile);
    }
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(LobbyStyle::alpha(LobbyStyle::accentPalette(index.row()), 0.08));
        // The same insets as a card has in its row, so the tint covers just the card: a row 360
        // wide gives a tint 332 wide.
        const QRectF card = QRectF(option.rect).adjusted(14, 6, -14, -6);
        painter->drawRoundedRect(card, LobbyStyle::kCardRadius, LobbyStyle::kCardRadius);
        painter->restore();
    }
}

QSize CountryTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Falls back to a width of 360 when the option brings no usable rectangle; the height is the
    // same for every row.
    return {option.rect.width() > 0 ? option.rect.width() : 360, LobbyStyle::kRowHeight};
}

}  // namespace kv::lobby
