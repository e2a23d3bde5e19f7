#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace kv::admin {

// "#" and the red, green and blue of an ARGB colour as six upper-case hexadecimal digits.
[[nodiscard]] QString barHex(QRgb color);
// The fully saturated, full-value colour of hue h (taken modulo 360, so 360 is red).
[[nodiscard]] QRgb hueColor(int hue);
// The HSV hue of a colour, 0 to 359; 0 for greys, black and white.
[[nodiscard]] int colorHue(QRgb color);
// The relative luminance of an sRGB colour (linearised channels, 0.2126, 0.7152, 0.0722).
[[nodiscard]] double relativeLuminance(QRgb color);
// Black on a colour whose relative luminance is above 0.5, else white.
[[nodiscard]] QRgb autoBarForeground(QRgb color);

// One bar being edited: its background (the gradient's start), the gradient's end, its
// foreground and whether the background is a gradient.
struct BarColorDraft {
    std::optional<QRgb> bg;
    std::optional<QRgb> bg2;
    std::optional<QRgb> fg;
    bool gradient = false;

    // A bar object ({"bg", "bg2", "fg"} as "#RRGGBB" texts), as a map or a JSON object; a colour
    // that is absent, not a text or unreadable stays unset, and anything but an object gives
    // the empty draft. The gradient is on exactly when "bg2" was read.
    [[nodiscard]] static BarColorDraft fromBar(const QVariant& bar);
    // The two drafts of a BarColors value ("top", "bottom"); none gives two empty drafts.
    [[nodiscard]] static std::pair<BarColorDraft, BarColorDraft> fromBarColors(const std::optional<QVariantMap>& colors);

    // "bg" and "fg" only when set; "bg2" always, null unless the gradient is on with an end.
    [[nodiscard]] QJsonObject toJson() const;

    // The background becomes c; an unset foreground takes the one that reads on c.
    void setBackground(QRgb c);
    // Switching on with no end colour starts the end at the background.
    void setGradient(bool on);
    // Whether the preview shows a gradient.
    [[nodiscard]] bool showsGradient() const { return gradient && bg2.has_value(); }

    friend bool operator==(const BarColorDraft&, const BarColorDraft&) = default;
};

}  // namespace kv::admin
