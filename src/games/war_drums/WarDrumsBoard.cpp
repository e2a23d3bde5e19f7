/*
 * Shows the board and turns taps into picks. Board data is normalised into m_cells; painting and
 * hit testing then both derive their geometry from a layout built on the current size, so a tap
 * lands on the cell that was drawn there. The centre view is a child widget placed again on each
 * resize.
 */
#include "games/war_drums/WarDrumsBoard.h"

#include "games/war_drums/BoardCellFace.h"
#include "games/war_drums/WarDrumsBoardLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv::games {

// Reading an empty array yields 42 hidden cells, so m_cells can be indexed by cell number from the
// start.
WarDrumsBoard::WarDrumsBoard(QWidget* parent) : QWidget(parent), m_cells(WarDrumsCell::readBoard({}))
{
    setObjectName(QStringLiteral("warDrumsBoard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WarDrumsBoard::setBoard(const QJsonArray& board)
{
    QList<WarDrumsCell> cells = WarDrumsCell::readBoard(board);
    // The comparison is made after parsing, so a snapshot that differs only in ignored entries
    // causes no repaint.
    if (cells == m_cells)
        return;
    m_cells = std::move(cells);
    update();
}

void WarDrumsBoard::setInteractive(bool interactive)
{
    if (m_interactive == interactive)
        return;
    m_interactive = interactive;
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WarDrumsBoard::setCentreView(QWidget* view)
{
    if (m_centre == view)
        return;
    // The board owns the view: replacing it, or passing null, deletes the old one. m_centre is a
    // QPointer, so a view destroyed elsewhere reads as null here.
    delete m_centre.data();
    m_centre = view;
    if (view) {
        view->setParent(this);
        placeCentre();
        // setParent() hides a widget, so it has to be shown again.
        view->show();
    }
}

QRect WarDrumsBoard::cellRect(int cell) const
{
    // Rounded outwards to whole pixels, so it can be slightly larger than the painted square.
    return WarDrumsBoardLayout(QSizeF(size())).cellRect(cell).toAlignedRect();
}

void WarDrumsBoard::placeCentre()
{
    if (!m_centre)
        return;
    const QRectF r = WarDrumsBoardLayout(QSizeF(size())).centreRect();
    m_centre->setGeometry(r.toRect());
    m_centre->setVisible(!r.isEmpty());
}

void WarDrumsBoard::resizeEvent(QResizeEvent*) { placeCentre(); }

void WarDrumsBoard::paintEvent(QPaintEvent*)
{
    const WarDrumsBoardLayout layout{QSizeF(size())};
    if (!layout.isUsable())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal dpr = devicePixelRatioF();
    for (const WarDrumsCell& c : m_cells) {
        const auto look = c.revealed ? WarDrumsCellPainter::Look::revealed : WarDrumsCellPainter::Look::hidden;
        m_painter.paint(p, layout.cellRect(c.cell), look, BoardCellFace::forCell(c.cell), dpr);
    }
}

void WarDrumsBoard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_interactive)
        return;
    const WarDrumsBoardLayout layout{QSizeF(size())};
    const int n = layout.cellAt(event->position());
    // The test for 0 must come first: a tap in a gap or in the centre would otherwise index -1.
    if (n == 0 || m_cells.at(n - 1).revealed)
        return;
    if (m_onPick)
        m_onPick(n, layout.cellRect(n).center().toPoint());
}

}  // namespace kv::games
