/*
 * Converts between colours and their hexadecimal text, with strict parsing.
 */
#include "core/feeds/ColorText.h"

namespace kv::core {

std::optional<QColor> parseHexColor(const std::optional<QString>& text)
{
    if (!text || text->size() != 7 || !text->startsWith(QLatin1Char('#')))
        return std::nullopt;
    bool ok = false;
    const uint rgb = text->mid(1).toUInt(&ok, 16);
    // toUInt alone is too lenient: in base 16 it also takes "+12345" or "0x1234", which have the
    // right length but are not six digits.
    for (QChar c : text->mid(1)) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    }
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

QString colorToHex(const QColor& color)
{
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace kv::core
