/*
 * Sets up a transparent, selection-free list and funnels its refresh gestures into one signal,
 * refreshRequested. The pull helper and the context menu both raise that signal, and
 * setRefreshable switches the two together; the view itself loads nothing.
 */
#include "lobby/LobbyListView.h"

#include "core/ui/PullToRefresh.h"
#include "lobby/LobbyStyle.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

namespace kv::lobby {

LobbyListView::LobbyListView(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Lets Qt measure one row and reuse its size for the rest, so a delegate has to give all rows
    // the same height.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSpacing(0);
    // The padding belongs to the view, not to the content, so it stays in place while rows scroll.
    setViewportMargins(0, LobbyStyle::kListPadding, 0, LobbyStyle::kListPadding);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    verticalScrollBar()->setSingleStep(24);
    m_pull = new core::PullToRefresh(*this);
    // Matches the initial false of m_refreshable, so a new list offers no refresh until a page
    // asks for it.
    m_pull->setActive(false);
    connect(m_pull, &core::PullToRefresh::refreshRequested, this, &LobbyListView::refreshRequested);
}

void LobbyListView::setRefreshable(bool on)
{
    m_refreshable = on;
    m_pull->setActive(on);
}

int LobbyListView::rowAt(QPoint viewportPos) const
{
    const QModelIndex i = indexAt(viewportPos);
    return i.isValid() ? i.row() : -1;
}

void LobbyListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_refreshable)
        return;
    QMenu menu(this);
    // The signal is emitted while exec below is still running its own event loop, so connected
    // slots finish before the menu is gone.
    menu.addAction(QStringLiteral("⟳"), this, [this] { Q_EMIT refreshRequested(); });
    menu.exec(event->globalPos());
}

}  // namespace kv::lobby
