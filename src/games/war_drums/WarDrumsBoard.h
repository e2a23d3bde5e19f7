#pragma once

#include "games/war_drums/WarDrumsCell.h"
#include "games/war_drums/WarDrumsCellPainter.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kv::games {

// The 42-cell ring of the war drums board, all cells painted in one pass from cached sprites,
// with the centre view laid inside the ring. While interactive, a tap on a hidden cell calls
// the pick callback once with the cell and its centre in the widget's coordinates.
class WarDrumsBoard final : public QWidget {
    Q_OBJECT
public:
    using PickCallback = std::function<void(int cell, QPoint centre)>;

    explicit WarDrumsBoard(QWidget* parent = nullptr);

    void setBoard(const QJsonArray& board);
    void setInteractive(bool interactive);
    void setPickCallback(PickCallback callback) { m_onPick = std::move(callback); }
    // Placed over the centre area; the board takes it as a child.
    void setCentreView(QWidget* view);

    [[nodiscard]] const QList<WarDrumsCell>& cells() const { return m_cells; }
    [[nodiscard]] bool isInteractive() const { return m_interactive; }
    // The cell's square on the widget (empty when it does not fit).
    [[nodiscard]] QRect cellRect(int cell) const;
    [[nodiscard]] QWidget* centreView() const { return m_centre; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {200, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCentre();

    QList<WarDrumsCell> m_cells;
    bool m_interactive = false;
    PickCallback m_onPick;
    QPointer<QWidget> m_centre;
    WarDrumsCellPainter m_painter;
};

}  // namespace kv::games
