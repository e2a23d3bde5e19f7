#pragma once

#include <QRectF>
#include <QSizeF>

namespace kv::games {

// Where the 42 cells sit in an area: a ring of 16 on top and bottom (right to left) and 5 on
// each side, 5 px apart, the centre inside it.
class WarDrumsBoardLayout final {
public:
    static constexpr double kGap = 5;

    explicit WarDrumsBoardLayout(QSizeF area);

    // min((w - 75) / 16, (h - 30) / 7); zero or less leaves nothing to draw.
    [[nodiscard]] double cellSize() const { return m_d; }
    [[nodiscard]] bool isUsable() const { return m_d > 0; }
    [[nodiscard]] QRectF box() const;
    // The cell's square; empty for a number outside 1..42 or an unusable area.
    [[nodiscard]] QRectF cellRect(int cell) const;
    [[nodiscard]] QRectF centreRect() const;
    // The cell under the point, or 0.
    [[nodiscard]] int cellAt(QPointF p) const;

private:
    QSizeF m_area;
    double m_d;
    double m_left;
};

}  // namespace kv::games
