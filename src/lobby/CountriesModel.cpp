/*
 * Serves country records to a list view and has rows redrawn when their flag picture changes. New
 * countries replace the whole list inside a model reset, while the picture source's signal becomes
 * a dataChanged for the rows showing that address.
 */
#include "lobby/CountriesModel.h"

#include "lobby/CountryTilePainter.h"
#include "lobby/PictureSource.h"

namespace kv::lobby {

CountriesModel::CountriesModel(PictureSource& pictures, QObject* parent) : QAbstractListModel(parent), m_pictures(pictures)
{
    connect(&pictures, &PictureSource::updated, this, &CountriesModel::pictureUpdated);
}

void CountriesModel::setCountries(std::vector<CountryRecord> countries)
{
    // The swap has to sit between these two calls, so that views drop their old indexes before the
    // rows change.
    beginResetModel();
    m_countries = std::move(countries);
    endResetModel();
}

void CountriesModel::pictureUpdated(const QUrl& url)
{
    const QString text = url.toString();
    // The search goes on after a match, since several records may carry the same flag address.
    for (std::size_t i = 0; i < m_countries.size(); ++i)
        if (m_countries[i].flag == text)
            Q_EMIT dataChanged(index(int(i)), index(int(i)), {FlagRole});
}

// The list is flat: a valid parent is a row, and rows have no children.
int CountriesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_countries.size()); }

QVariant CountriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CountryRecord& c = at(index.row());
    switch (role) {
    case Qt::DisplayRole: return c.name;
    case IdRole: return c.id;
    case FlagRole: return c.flag;
    case ChipsRole: return CountryTilePainter::chipTexts(c);
    default: return {};
    }
}

}  // namespace kv::lobby
