#pragma once

#include <QSizeF>

class QPainter;

namespace kv::core {

// The royal-menu button's icon: a rounded gold tile holding a dark crown. The flag is kept for
// the callers that set it; the drawing does not read it.
struct RoyalMenuIconPainter {
    bool flag = true;
    void paint(QPainter& painter, const QSizeF& size) const;
};

}  // namespace kv::core
