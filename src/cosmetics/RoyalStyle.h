#pragma once

#include "cosmetics/RoyalPattern.h"

#include <QColor>
#include <QList>
#include <QString>

namespace kv::cosmetics {

// The look of one royal card design, a preset built into the client; the server stores only
// its key ("royal-aurora" ... "royal-blossom").
struct RoyalStyle {
    QString key;
    QString title;        // Arabic; the picker shows tr("card_" + key) and falls back to it
    QString description;  // Arabic; no view draws it
    QList<QColor> accent;         // 3: the first is the border and the glow
    QList<QColor> background;     // 2: card gradient, top-left to bottom-right
    QList<QColor> orbA;           // 2: the picker's orb, the royal card's light band
    QList<QColor> orbB;           // 2: the royal tile's second orb
    QList<QColor> patternColors;  // 3: handed to the pattern painter
    QColor tint;
    QList<QColor> medallion;      // 2: the picker's medallion, left to right
    QList<QColor> textGlow;       // 3: the member's name on the royal card
    QColor glowA, glowB, glowC, ink;
    QList<QColor> sparkle;        // 2
    RoyalPattern pattern = RoyalPattern::rays;
    QColor shimmer;               // the moving light band

    friend bool operator==(const RoyalStyle&, const RoyalStyle&) = default;
};

// The twelve presets in the picker's order; each key appears once.
[[nodiscard]] const QList<RoyalStyle>& royalStylePresets();
// The preset of a key; any other key, the empty one included, gives "royal-aurora". Callers
// pass "royal-noir" for a member without a card design.
[[nodiscard]] const RoyalStyle& royalStyleFor(const QString& key);

}  // namespace kv::cosmetics
