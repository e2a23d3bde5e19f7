/*
 * Reads the bubble look from JSON field by field, starting from the built-in values, so one
 * unusable colour does not discard the rest of the object.
 */
#include "core/feeds/BubbleStyleConfig.h"

#include "core/feeds/ColorText.h"
#include "core/feeds/StyleNumbers.h"

#include <QJsonObject>

namespace kv::core {

namespace {
std::optional<QColor> colorOf(const QJsonValue& v)
{
    return v.isString() ? parseHexColor(v.toString()) : std::nullopt;
}
}  // namespace

BubbleStyleConfig BubbleStyleConfig::fromJson(const QJsonValue& value)
{
    BubbleStyleConfig c;
    if (!value.isObject())
        return c;
    const QJsonObject o = value.toObject();
    // On the right, c.color still holds the built-in colour, which serves as the fallback.
    c.color = colorOf(o.value(QStringLiteral("color"))).value_or(c.color);
    c.maxWidthPct = styleNumber(o.value(QStringLiteral("maxWidthPct")), c.maxWidthPct, kMinWidthPct, kMaxWidthPct);
    c.paddingV = styleNumber(o.value(QStringLiteral("paddingV")), c.paddingV, 0, kMaxPadding);
    c.paddingH = styleNumber(o.value(QStringLiteral("paddingH")), c.paddingH, 0, kMaxPadding);
    c.radius = styleNumber(o.value(QStringLiteral("radius")), c.radius, 0, kMaxRadius);
    // No fallback here: an unreadable colour means no border, whatever the width.
    c.borderColor = colorOf(o.value(QStringLiteral("borderColor")));
    c.borderWidth = styleNumber(o.value(QStringLiteral("borderWidth")), c.borderWidth, 0, kMaxBorderWidth);
    // Only a JSON true counts; 1 or "true" leaves the shadow off.
    c.shadow = o.value(QStringLiteral("shadow")) == QJsonValue(true);
    return c;
}

}  // namespace kv::core
