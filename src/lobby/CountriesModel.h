/*
 * Declares a flat model that owns its country records, one row each in the order given, and also
 * hands out the picture source for whoever draws the flags.
 */
#pragma once

#include "lobby/CountryRecord.h"

#include <QAbstractListModel>
#include <QUrl>

#include <vector>

namespace kv::lobby {

class PictureSource;

// The countries list for a CountryListView; a flag picture that arrives redraws its rows.
class CountriesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, FlagRole, ChipsRole };

    explicit CountriesModel(PictureSource& pictures, QObject* parent = nullptr);

    void setCountries(std::vector<CountryRecord> countries);
    // Throws std::out_of_range for a bad row, a negative one included, as it turns into a huge
    // index. The reference holds until the next setCountries.
    [[nodiscard]] const CountryRecord& at(int row) const { return m_countries.at(std::size_t(row)); }
    [[nodiscard]] PictureSource& pictures() const { return m_pictures; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    void pictureUpdated(const QUrl& url);

    // Borrowed, so it must outlive the model.
    PictureSource& m_pictures;
    std::vector<CountryRecord> m_countries;
};

}  // namespace kv::lobby
