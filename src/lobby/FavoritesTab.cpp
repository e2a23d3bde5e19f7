/*
 * Shows the favourites as room rows and fills in their live counts. A change of the favourites
 * rebuilds the rows from the counts already held and then asks for new ones; arriving counts are
 * written into the existing rows. An empty list shows a message instead.
 */
#include "lobby/FavoritesTab.h"

#include "lobby/FavoritesNotifier.h"
#include "lobby/LobbyJson.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/RoomCountsFetch.h"
#include "lobby/RoomListView.h"
#include "lobby/RoomsModel.h"

#include <QVBoxLayout>

namespace kv::lobby {

FavoritesTab::FavoritesTab(LobbyContext& context, const core::Translator& t, bool dark, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_tr(t), m_status(new LobbyStatusView(this)),
      m_list(new RoomListView(context.favorites, true)), m_counts(new RoomCountsFetch(context.api, this))
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_status);
    m_status->setDark(dark);
    m_list->setRefreshable(true);
    m_status->setContent(m_list);
    connect(m_list, &LobbyListView::refreshRequested, this, &FavoritesTab::refreshCounts);
    connect(m_list, &RoomListView::enterRequested, this, [this](const QString& id, const QString& name) {
        // The callback is optional; without it a tap on a room does nothing.
        if (m_ctx.openRoomEntry)
            m_ctx.openRoomEntry(window(), id, name);
    });
    connect(m_counts, &RoomCountsFetch::countsChanged, this, &FavoritesTab::applyCounts);
    // Rows are rebuilt first, so a new favourite shows before its count arrives. Having this tab
    // as context ends the connection with the tab, while the notifier lives on.
    connect(&m_ctx.favorites, &FavoritesNotifier::changed, this, [this] {
        rebuild();
        refreshCounts();
    });
    rebuild();
    refreshCounts();
}

void FavoritesTab::refreshCounts()
{
    const QStringList ids = m_ctx.favorites.ids();
    if (!ids.isEmpty())
        m_counts->fetch(ids);
}

void FavoritesTab::rebuild()
{
    const auto& favs = m_ctx.favorites.list();
    if (favs.empty()) {
        m_status->showMessage(QStringLiteral("☆"), m_tr.tr("no_favorites"));
        return;
    }
    std::vector<RoomRecord> rooms;
    rooms.reserve(favs.size());
    // Uses the last fetched count, or 0 when there is no usable one yet.
    for (const FavoriteRoom& f : favs)
        rooms.push_back(f.toRoom(truncatedInt(m_counts->counts().value(f.id)).value_or(0)));
    m_list->setRooms(std::move(rooms));
    m_status->showContent();
}

void FavoritesTab::applyCounts()
{
    // Only the numbers change here; the rows are not built again.
    for (const FavoriteRoom& f : m_ctx.favorites.list())
        m_list->rooms().setCount(f.id, truncatedInt(m_counts->counts().value(f.id)).value_or(0));
}

}  // namespace kv::lobby
