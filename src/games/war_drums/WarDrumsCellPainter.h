#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>

class QPainter;

namespace kv::games {

struct BoardCellFace;

// Paints board cells from one cached sprite per look and size (the glow and the shadow blurred
// once into it), then the face on top.
class WarDrumsCellPainter final {
public:
    enum class Look { hidden, revealed };

    // The sprite's margin around the cell, room for the glow and the shadow.
    [[nodiscard]] static int margin(double d);
    void paint(QPainter& p, const QRectF& cell, Look look, const BoardCellFace& face, qreal dpr);
    [[nodiscard]] int cachedSprites() const { return int(m_sprites.size()); }

    // The sprite of a look for a cell of side d (the cell at (margin, margin) inside it).
    [[nodiscard]] static QImage drawSprite(Look look, double d, qreal dpr);

private:
    QHash<quint64, QImage> m_sprites;
};

}  // namespace kv::games
