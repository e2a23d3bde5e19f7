#pragma once

#include "core/i18n/Translator.h"
#include "lobby/LobbyContext.h"

#include <QWidget>

namespace kv::lobby {

class CountryListView;
class LobbyStatusView;

// The first home tab: the countries as tiles. The list is kept for the run; a refresh
// keeps what is shown until the new answer arrives.
class CountriesTab final : public QWidget {
    Q_OBJECT
public:
    CountriesTab(LobbyContext& context, const core::Translator& t, QWidget* parent = nullptr);

    [[nodiscard]] LobbyStatusView& status() const { return *m_status; }
    [[nodiscard]] CountryListView& list() const { return *m_list; }
    // The route a tap on a tile opens, with its extra.
    void openCountry(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    LobbyContext& m_ctx;
    core::Translator m_tr;
    LobbyStatusView* m_status;
    CountryListView* m_list;
    bool m_shownOnce = false;
};

}  // namespace kv::lobby
