#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace kv::lobby {

// A faceted gem with a glow, in the country's accent colour.
class CountryOrbPainter final {
public:
    explicit CountryOrbPainter(QColor colour) : m_colour(colour) {}

    void paint(QPainter& p, QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const CountryOrbPainter& previous) const { return previous.m_colour != m_colour; }

private:
    QColor m_colour;
};

}  // namespace kv::lobby
