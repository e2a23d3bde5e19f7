#pragma once

#include <QSizeF>

class QPainter;

namespace kv::core {

// A gold crown with three gems on its band, tilted slightly, in a soft gold halo.
struct GoldCrownEmblemPainter {
    void paint(QPainter& painter, const QSizeF& size) const;
};

}  // namespace kv::core
