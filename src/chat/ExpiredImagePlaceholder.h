#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace kv::chat {

// A picture that is gone or unreadable: a grey box with an icon and the expired text.
struct ExpiredImagePlaceholder {
    QString text;

    void paint(QPainter& p, const QRectF& box, const QFont& base) const;
};

}  // namespace kv::chat
