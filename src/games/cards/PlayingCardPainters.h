#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace kv::games {

// The painted parts of a playing card. Each fills the rectangle it is given (the card's
// width is the rectangle's) and keeps no state.

// Rank and suit sign at the top left, the large sign at the bottom right.
void paintCardFace(QPainter& p, const QRectF& r, const QString& code, qreal pipScale);
// "🃏" over "JOKER": red for "JO1", dark for the other jokers.
void paintJokerFace(QPainter& p, const QRectF& r, const QString& code);
void paintCardBack(QPainter& p, const QRectF& r);
// The cyan target drawn where a dragged card would land.
void paintDropMarker(QPainter& p, const QRectF& r);

// What the face painter shows for a code, for the views and their tests.
struct CardFaceParts {
    QString rank;
    QString suitSign;
    bool red = false;
};
[[nodiscard]] CardFaceParts cardFaceParts(const QString& code);

}  // namespace kv::games
