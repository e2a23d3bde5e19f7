#pragma once

#include "core/i18n/Translator.h"
#include "lobby/LobbyContext.h"

#include <QWidget>

namespace kv::lobby {

class LobbyStatusView;
class RoomCountsFetch;
class RoomListView;

// The second home tab: the starred rooms in the order they were added, with live member
// counts fetched when shown, on every change of the favourites and on refresh.
class FavoritesTab final : public QWidget {
    Q_OBJECT
public:
    FavoritesTab(LobbyContext& context, const core::Translator& t, bool dark, QWidget* parent = nullptr);

    // Fetches the counts again; nothing is sent without favourites.
    void refreshCounts();

    [[nodiscard]] LobbyStatusView& status() const { return *m_status; }
    [[nodiscard]] RoomListView& list() const { return *m_list; }
    [[nodiscard]] RoomCountsFetch& counts() const { return *m_counts; }

private:
    void rebuild();
    void applyCounts();

    LobbyContext& m_ctx;
    core::Translator m_tr;
    LobbyStatusView* m_status;
    RoomListView* m_list;
    RoomCountsFetch* m_counts;
};

}  // namespace kv::lobby
