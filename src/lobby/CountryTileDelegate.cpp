#include "lobby/CountryTileDelegate.h"

#include "lobby/CountriesModel.h"
#include "lobby/CountryTilePainter.h"
#include "lobby/LobbyStyle.h"
#include "lobby/PictureSource.h"

#include <QPainter>

namespace kv::lobby {

CountryTileDelegate::CountryTileDelegate(const CountriesModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void CountryTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CountryRecord& c = m_model.at(index.row());
    CountryTilePainter::Flag flag;
    if (c.flagIsPicture()) {
        const QUrl url(c.flag);
        flag.state = m_model.pictures().state(url);
        if (flag.state == PictureSource::State::ready)
            flag.picture = m_model.pictures().picture(url);
    }
    CountryTilePainter::paint(*painter, option.rect, c, index.row(), option.direction, flag, option.font);
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(LobbyStyle::alpha(LobbyStyle::accentPalette(index.row()), 0.08));
        const QRectF card = QRectF(option.rect).adjusted(14, 6, -14, -6);
        painter->drawRoundedRect(card, LobbyStyle::kCardRadius, LobbyStyle::kCardRadius);
        painter->restore();
    }
}

QSize CountryTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width() > 0 ? option.rect.width() : 360, LobbyStyle::kRowHeight};
}

}  // namespace kv::lobby
