/*
 * Reads the name style leniently: it starts from the defaults and overwrites just what parses, so
 * one bad colour leaves the other keys intact.
 */
#include "core/feeds/NameStyleConfig.h"

#include "core/feeds/ColorText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kv::core {

namespace {
std::optional<QColor> colorOf(const QJsonValue& v)
{
    return v.isString() ? parseHexColor(v.toString()) : std::nullopt;
}
}  // namespace

NameStyleConfig NameStyleConfig::fromJson(const QJsonValue& value)
{
    NameStyleConfig s;
    if (!value.isObject())
        return s;
    const QJsonObject o = value.toObject();
    s.color = colorOf(o.value(QStringLiteral("color"))).value_or(s.color);
    const QJsonValue g = o.value(QStringLiteral("gradient"));
    // Both ends must be readable colours; a half-readable pair leaves the gradient unset.
    if (g.isArray() && g.toArray().size() == 2) {
        const auto a = colorOf(g.toArray().at(0));
        const auto b = colorOf(g.toArray().at(1));
        if (a && b)
            s.gradient = std::pair{*a, *b};
    }
    // Just a literal false turns the shadow off; absent, null or 0 keep it on.
    s.shadow = o.value(QStringLiteral("shadow")) != QJsonValue(false);
    s.shadowColor = colorOf(o.value(QStringLiteral("shadowColor"))).value_or(s.shadowColor);
    return s;
}

}  // namespace kv::core
