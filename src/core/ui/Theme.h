#pragma once

#include "core/i18n/CoreEnums.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace kv::core {

// The client's look, generated from one seed colour; sizes and colours live here once.
struct Theme {
    static constexpr QRgb kSeed = 0xFF6A4CFF;
    static constexpr const char* kFontFamily = "Cairo";

    ThemeMode mode = ThemeMode::dark;
    QColor primary;
    QColor onPrimary;
    QColor background;
    QColor surface;
    QColor onSurface;
    QColor muted;
    QColor error;

    [[nodiscard]] static Theme forMode(ThemeMode mode);
    [[nodiscard]] QPalette palette() const;
    [[nodiscard]] QString styleSheet() const;

    // Loads the shipped Cairo faces; returns the family to use (a system Arabic font when they fail).
    static QString loadFonts();
};

}  // namespace kv::core
