#pragma once

#include "lobby/CountryRecord.h"
#include "lobby/LobbyListView.h"

#include <vector>

namespace kv::lobby {

class CountriesModel;
class PictureSource;

// The countries as tiles; a tap on a tile asks to open that country.
class CountryListView final : public LobbyListView {
    Q_OBJECT
public:
    explicit CountryListView(PictureSource& pictures, QWidget* parent = nullptr);

    void setCountries(std::vector<CountryRecord> countries);
    [[nodiscard]] CountriesModel& countries() const { return *m_model; }
    [[nodiscard]] QRect tileRect(int row) const;

Q_SIGNALS:
    void countryTapped(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CountriesModel* m_model;
};

}  // namespace kv::lobby
