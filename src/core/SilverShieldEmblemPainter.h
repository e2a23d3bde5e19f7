#pragma once

#include <QSizeF>

class QPainter;

namespace kv::core {

// A silver shield with a glint, an inner edge and a ridge.
struct SilverShieldEmblemPainter {
    void paint(QPainter& painter, const QSizeF& size) const;
};

}  // namespace kv::core
