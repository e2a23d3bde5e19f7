/*
 * Joins the countries model and its tile delegate to the lobby's list, and turns a left-button
 * release on a row into countryTapped.
 */
#include "lobby/CountryListView.h"

#include "lobby/CountriesModel.h"
#include "lobby/CountryTileDelegate.h"

#include <QMouseEvent>

namespace kv::lobby {

CountryListView::CountryListView(PictureSource& pictures, QWidget* parent)
    : LobbyListView(parent), m_model(new CountriesModel(pictures, this))
{
    setModel(m_model);
    setItemDelegate(new CountryTileDelegate(*m_model, this));
}

void CountryListView::setCountries(std::vector<CountryRecord> countries) { m_model->setCountries(std::move(countries)); }

// In viewport coordinates, so the result moves as the list scrolls.
QRect CountryListView::tileRect(int row) const { return visualRect(m_model->index(row)); }

void CountryListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons get -1 and so take the same path to the base class as a release outside the
    // rows.
    const int row = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    if (row < 0) {
        LobbyListView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    Q_EMIT countryTapped(row);
}

}  // namespace kv::lobby
