/*
 * Finds a font family that has a glyph for a sign and remembers the family by character and kind.
 * Size and weight are applied afresh on every call, so one lookup serves all card sizes.
 */
#include "games/cards/SignFonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kv::games {

QFont fontHolding(char32_t ucs4, qreal pixelSize, QFont::Weight weight, SignKind kind)
{
    static QHash<char32_t, QString> families;
    // The flag bit lies above the highest code point, 0x10FFFF, so text and emoji lookups of one
    // character get separate entries.
    const char32_t key = ucs4 | (kind == SignKind::emoji ? 0x200000u : 0u);
    auto it = families.find(key);
    if (it == families.end()) {
        QString chosen;
        const QString app = QFont().family();
        const QString dejavu = QStringLiteral("DejaVu Sans");
        const QString emoji = QStringLiteral("Noto Color Emoji");
        const QStringList order = kind == SignKind::emoji ? QStringList{emoji, app, dejavu} : QStringList{app, dejavu, emoji};
        for (const QString& family : order) {
            QFont f(family);
            f.setPixelSize(32);
            if (QFontMetrics(f).inFontUcs4(uint(ucs4))) {
                chosen = family;
                break;
            }
        }
        // A failed search is stored too, as an empty name, and leaves the default family in place.
        it = families.insert(key, chosen);
    }
    QFont font;
    if (!it->isEmpty())
        font.setFamily(*it);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(weight);
    return font;
}

}  // namespace kv::games
