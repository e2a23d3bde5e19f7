#pragma once

#include <QColor>
#include <QSet>

class QPainter;
class QPixmap;

namespace kv::games {

// Paints the ludo board (yards, track, stars, home columns, centre, gold rim) into a square
// of the given side, turned clockwise by quarter turns. Colours without a seat keep a greyed yard.
class LudoBoardPainter final {
public:
    static void paint(QPainter& painter, double side, int quarterTurns, const QSet<int>& coloursInUse);
    // The board as a pixmap of side x side device-independent pixels.
    [[nodiscard]] static QPixmap render(int side, double devicePixelRatio, int quarterTurns,
                                        const QSet<int>& coloursInUse);
    // a moved towards b by t (0..1), alpha included.
    [[nodiscard]] static QColor mix(const QColor& a, const QColor& b, double t);
};

}  // namespace kv::games
