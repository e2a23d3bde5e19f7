#pragma once

#include <QSizeF>

class QPainter;

namespace kv::lobby {

// The slanted band at the card's end side and the sheen over the top of the card.
class RibbonPainter final {
public:
    explicit RibbonPainter(bool rightToLeft) : m_rtl(rightToLeft) {}

    void paint(QPainter& p, QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const RibbonPainter& previous) const { return previous.m_rtl != m_rtl; }

private:
    bool m_rtl;
};

}  // namespace kv::lobby
