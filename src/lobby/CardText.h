#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace kv::lobby {

// Titles on the lobby's cards: at most two lines with an ellipsis, with a soft shadow.
namespace CardText {

// The lines the title breaks into within the width, the last one elided.
[[nodiscard]] QStringList lines(const QString& text, const QFont& font, qreal width, int maxLines = 2);
void paintTitle(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                Qt::LayoutDirection dir, qreal shadowOpacity);

}  // namespace CardText

}  // namespace kv::lobby
