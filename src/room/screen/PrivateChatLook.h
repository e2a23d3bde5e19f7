#pragma once

#include <QBrush>
#include <QColor>
#include <QVariantMap>

#include <optional>

class QWidget;

namespace kv::room {

// The look the private panel and inbox share: a light or a dark palette by the app's window
// colour, and the room's bar colours ("top", "bottom", each with "bg", "bg2", "fg").
class PrivateChatLook final {
public:
    PrivateChatLook(std::optional<QVariantMap> barColors, bool dark);
    // Dark when the widget's window colour is dark.
    [[nodiscard]] static bool isDark(const QWidget& widget);

    // A left-to-right gradient from "bg" to "bg2", else "bg", else the palette's bar colour.
    [[nodiscard]] QBrush barBrush(const QString& bar, double width) const;
    // "fg", else #1A1330 on a bright bar (luminance above 0.5), else white.
    [[nodiscard]] QColor barText(const QString& bar) const;

    [[nodiscard]] QColor pageColor() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor mutedTextColor() const;
    [[nodiscard]] QColor paletteBarColor() const;
    [[nodiscard]] bool dark() const { return m_dark; }

    // The bar's colour under its text: "bg", else the palette's.
    [[nodiscard]] QColor barColor(const QString& bar) const;
    [[nodiscard]] std::optional<QColor> barKey(const QString& bar, const char* key) const;
    [[nodiscard]] static double luminance(const QColor& c);

private:
    std::optional<QVariantMap> m_bars;
    bool m_dark;
};

}  // namespace kv::room
