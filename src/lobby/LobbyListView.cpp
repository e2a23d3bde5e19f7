#include "lobby/LobbyListView.h"

#include "lobby/LobbyStyle.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

namespace kv::lobby {

namespace {
constexpr int kPullThreshold = 360;  // three notches of a mouse wheel
}

LobbyListView::LobbyListView(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSpacing(0);
    setViewportMargins(0, LobbyStyle::kListPadding, 0, LobbyStyle::kListPadding);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    verticalScrollBar()->setSingleStep(24);
}

int LobbyListView::rowAt(QPoint viewportPos) const
{
    const QModelIndex i = indexAt(viewportPos);
    return i.isValid() ? i.row() : -1;
}

void LobbyListView::wheelEvent(QWheelEvent* event)
{
    const int dy = event->angleDelta().y();
    if (m_refreshable && dy > 0 && verticalScrollBar()->value() == verticalScrollBar()->minimum()) {
        m_pull += dy;
        if (m_pull >= kPullThreshold) {
            m_pull = 0;
            Q_EMIT refreshRequested();
        }
        event->accept();
        return;
    }
    m_pull = 0;
    QListView::wheelEvent(event);
}

void LobbyListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_refreshable)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("⟳"), this, [this] { Q_EMIT refreshRequested(); });
    menu.exec(event->globalPos());
}

void LobbyListView::keyPressEvent(QKeyEvent* event)
{
    if (m_refreshable && event->key() == Qt::Key_F5) {
        Q_EMIT refreshRequested();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace kv::lobby
