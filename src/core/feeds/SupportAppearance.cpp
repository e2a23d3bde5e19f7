/*
 * Decodes the support look, starting from the built-in one and replacing key by key what the JSON
 * supplies in readable form. Lists of colours are taken whole or not at all, and the shimmer
 * period is rounded and clamped. Nothing here throws on odd input; the worst outcome is a default.
 */
#include "core/feeds/SupportAppearance.h"

#include "core/feeds/ColorText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcSupportLook, "kv.feeds")

namespace kv::core {

namespace {
std::optional<QColor> colorOf(const QJsonValue& v)
{
    return v.isString() ? parseHexColor(v.toString()) : std::nullopt;
}

// All entries as colours when the value is a list of exactly that many readable colours.
std::optional<QList<QColor>> colorList(const QJsonValue& v, qsizetype count)
{
    // The count is exact, so code that uses the list can rely on its length: three colours for the
    // card, two for the name.
    if (!v.isArray() || v.toArray().size() != count)
        return std::nullopt;
    QList<QColor> out;
    for (const QJsonValue& e : v.toArray()) {
        const auto c = colorOf(e);
        // One unreadable entry rejects the list, since skipping it would return fewer colours than
        // asked for.
        if (!c)
            return std::nullopt;
        out.append(*c);
    }
    return out;
}
}  // namespace

QList<QColor> SupportAppearance::defaultCardGradient()
{
    return {QColor(0x14, 0x1C, 0x24), QColor(0x1E, 0x2C, 0x38), QColor(0x0E, 0x14, 0x1B)};
}

QList<QColor> SupportAppearance::defaultNameGradient() { return {QColor(0x8F, 0xA6, 0xB8), QColor(0xFF, 0xFF, 0xFF)}; }

SupportAppearance SupportAppearance::fromJson(const QJsonValue& value)
{
    SupportAppearance a;
    if (!value.isObject())
        return a;
    const QJsonObject o = value.toObject();
    a.cardGradient = colorList(o.value(QStringLiteral("cardGradient")), 3).value_or(defaultCardGradient());
    a.nameColor = colorOf(o.value(QStringLiteral("nameColor"))).value_or(a.nameColor);
    // Absent and null mean no gradient here, unlike the other keys, where they mean the default.
    // So an empty object gives a plain name colour, while a value that is no object keeps the
    // default gradient. A malformed list also gives the default.
    const QJsonValue g = o.value(QStringLiteral("nameGradient"));
    if (g.isUndefined() || g.isNull())
        a.nameGradient = std::nullopt;
    else
        a.nameGradient = colorList(g, 2).value_or(defaultNameGradient());
    a.edgeColor = colorOf(o.value(QStringLiteral("edgeColor"))).value_or(a.edgeColor);
    a.shimmerColor = colorOf(o.value(QStringLiteral("shimmerColor"))).value_or(a.shimmerColor);
    const QJsonValue ms = o.value(QStringLiteral("shimmerMs"));
    if (ms.isDouble() && std::isfinite(ms.toDouble())) {
        const double whole = std::round(ms.toDouble());
        // Zero and negative periods keep the default of 7000 instead of being raised to the
        // minimum: 0.4 rounds to 0 and stays at 7000, 0.6 rounds to 1 and becomes 400. Clamping
        // before the cast keeps huge numbers inside int.
        if (whole >= 1)
            a.shimmerMs = static_cast<int>(std::clamp(whole, double(kMinShimmerMs), double(kMaxShimmerMs)));
    } else if (!ms.isUndefined() && !ms.isNull()) {
        // One bad key keeps the rest of the look instead of losing all of it.
        qCWarning(lcSupportLook) << "[feeds] supportAppearance: shimmerMs is not a number, using the default";
    }
    return a;
}

}  // namespace kv::core
