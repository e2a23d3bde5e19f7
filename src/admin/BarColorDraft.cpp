/*
 * Holds the colour rules behind the bar editor: reading bars into drafts, filling in a missing
 * colour during edits, and writing drafts back as JSON. Reading is lenient, so one bad colour
 * leaves the others intact.
 */
#include "admin/BarColorDraft.h"

#include "core/feeds/ColorText.h"

#include <QJsonValue>

#include <cmath>

namespace kv::admin {

QString barHex(QRgb color) { return core::colorToHex(QColor::fromRgb(color)); }

// In C++ the remainder keeps the sign, hence the second step: -30 becomes 330, and 360 becomes 0.
QRgb hueColor(int hue)
{
    // QColor takes 0-359; a negative hue would give an invalid colour.
    const int h = ((hue % 360) + 360) % 360;
    return QColor::fromHsv(h, 255, 255).rgba();
}

int colorHue(QRgb color)
{
    const int h = QColor::fromRgb(color).hsvHue();
    return h < 0 ? 0 : h;  // greys give -1
}

double relativeLuminance(QRgb color)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(color)) + 0.7152 * linear(qGreen(color)) + 0.0722 * linear(qBlue(color));
}

// Pure green (0.7152) gets black, pure red (0.2126) white. The scale is not linear to the eye: mid
// grey 0x80 is about 0.22 and gets white.
QRgb autoBarForeground(QRgb color) { return relativeLuminance(color) > 0.5 ? 0xFF000000u : 0xFFFFFFFFu; }

namespace {

std::optional<QRgb> readColor(const QJsonObject& bar, const char* key)
{
    const QJsonValue v = bar.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    const std::optional<QColor> c = core::parseHexColor(v.toString());
    if (!c)
        return std::nullopt;
    // Full alpha matters because swatches and chips compare whole ARGB values with opaque palette
    // colours.
    return c->rgb() | 0xFF000000u;
}

}  // namespace

BarColorDraft BarColorDraft::fromBar(const QVariant& bar)
{
    const QJsonValue v = QJsonValue::fromVariant(bar);
    if (!v.isObject())
        return {};
    const QJsonObject o = v.toObject();
    BarColorDraft d;
    d.bg = readColor(o, "bg");
    d.bg2 = readColor(o, "bg2");
    d.fg = readColor(o, "fg");
    d.gradient = d.bg2.has_value();
    return d;
}

std::pair<BarColorDraft, BarColorDraft> BarColorDraft::fromBarColors(const std::optional<QVariantMap>& colors)
{
    if (!colors)
        return {};
    return {fromBar(colors->value(QStringLiteral("top"))), fromBar(colors->value(QStringLiteral("bottom")))};
}

QJsonObject BarColorDraft::toJson() const
{
    QJsonObject o;
    if (bg)
        o.insert(QStringLiteral("bg"), barHex(*bg));
    if (fg)
        o.insert(QStringLiteral("fg"), barHex(*fg));
    // An end colour stays in the draft while the gradient is off, but is written as null.
    o.insert(QStringLiteral("bg2"), gradient && bg2 ? QJsonValue(barHex(*bg2)) : QJsonValue(QJsonValue::Null));
    return o;
}

void BarColorDraft::setBackground(QRgb c)
{
    // The foreground is filled in once: a first background of black sets white, and later
    // backgrounds leave that white alone.
    bg = c;
    if (!fg)
        fg = autoBarForeground(c);
}

void BarColorDraft::setGradient(bool on)
{
    gradient = on;
    // With no background either, the end stays unset and showsGradient() remains false. An end
    // chosen earlier survives switching off and on.
    if (on && !bg2)
        bg2 = bg;
}

}  // namespace kv::admin
