#pragma once

#include <QRectF>

class QPainter;

namespace kv::lobby {

// The dark lobby's background: the page colour and two soft radial glows.
class LobbyBackdrop final {
public:
    static void paint(QPainter& p, const QRectF& area, bool dark);
};

}  // namespace kv::lobby
