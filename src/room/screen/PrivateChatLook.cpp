/*
 * Resolves the colours of the private pages from an optional map of bar colours and a light or
 * dark palette fixed at construction. barKey() yields nothing for an entry that is absent or of
 * the wrong type, so its callers fall through to their next choice and end at a fixed colour.
 */
#include "room/screen/PrivateChatLook.h"

#include "core/feeds/ColorText.h"

#include <QLinearGradient>
#include <QWidget>

#include <cmath>

namespace kv::room {

PrivateChatLook::PrivateChatLook(std::optional<QVariantMap> barColors, bool dark)
    : m_bars(std::move(barColors)), m_dark(dark)
{
}

bool PrivateChatLook::isDark(const QWidget& widget) { return widget.palette().color(QPalette::Window).lightness() < 128; }

std::optional<QColor> PrivateChatLook::barKey(const QString& bar, const char* key) const
{
    if (!m_bars)
        return std::nullopt;
    const QVariant b = m_bars->value(bar);
    // The type must match exactly; nothing is converted, so a colour stored as a number counts as
    // absent.
    if (b.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant v = b.toMap().value(QLatin1String(key));
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return core::parseHexColor(v.toString());
}

QColor PrivateChatLook::paletteBarColor() const { return m_dark ? QColor(0x24, 0x1B, 0x3D) : QColor(0xF1, 0xEC, 0xFF); }
QColor PrivateChatLook::pageColor() const { return m_dark ? QColor(0x12, 0x0D, 0x22) : QColor(0xFA, 0xF8, 0xFF); }
QColor PrivateChatLook::textColor() const { return m_dark ? QColor(Qt::white) : QColor(0x1A, 0x13, 0x30); }
QColor PrivateChatLook::mutedTextColor() const { return m_dark ? QColor(0xB8, 0xB0, 0xD0) : QColor(0x5E, 0x56, 0x78); }

QColor PrivateChatLook::barColor(const QString& bar) const { return barKey(bar, "bg").value_or(paletteBarColor()); }

QBrush PrivateChatLook::barBrush(const QString& bar, double width) const
{
    const auto bg = barKey(bar, "bg");
    const auto bg2 = barKey(bar, "bg2");
    if (bg && bg2) {
        // The gradient runs from x = 0 to the given width, so the brush must be made anew when the
        // bar's width changes.
        QLinearGradient g(0, 0, width, 0);
        g.setColorAt(0, *bg);
        g.setColorAt(1, *bg2);
        return g;
    }
    if (bg2 && !bg)
        return *bg2;
    return barColor(bar);
}

double PrivateChatLook::luminance(const QColor& c)
{
    // Undoes the sRGB curve before weighting, as WCAG luminance requires. Mid-grey 0.5 comes out
    // near 0.21, so barText() puts white on it.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor PrivateChatLook::barText(const QString& bar) const
{
    if (const auto fg = barKey(bar, "fg"))
        return *fg;
    const auto bg = barKey(bar, "bg");
    // On a gradient only the left colour, "bg", decides the contrast.
    const QColor under = bg ? *bg : barKey(bar, "bg2").value_or(paletteBarColor());
    return luminance(under) > 0.5 ? QColor(0x1A, 0x13, 0x30) : QColor(Qt::white);
}

}  // namespace kv::room
