#pragma once

#include <QSizeF>

class QPainter;

namespace kv::music {

// One frame of the music scene at t seconds: a smiling face in glowing headphones, sound
// waves pulsing at its sides and four notes rising around it, the whole picture swaying.
// Drawn on a 700-unit square scaled to the box's width.
class MusicScenePainter final {
public:
    explicit MusicScenePainter(double t) : m_t(t) {}

    [[nodiscard]] double t() const { return m_t; }
    // A new t (or a t that is not a number on either side) needs a new frame.
    [[nodiscard]] bool shouldRepaint(const MusicScenePainter& old) const;
    void paint(QPainter& painter, QSizeF size) const;

    // The notes' ease-out, the cubic with control points (0, 0) and (0.58, 1).
    [[nodiscard]] static double easeOut(double x);

    static constexpr double kCanvas = 700.0;

private:
    void paintNotes(QPainter& p) const;

    double m_t;
};

}  // namespace kv::music
