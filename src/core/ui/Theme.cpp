#include "core/ui/Theme.h"

#include <QFontDatabase>

namespace kv::core {

Theme Theme::forMode(ThemeMode mode)
{
    Theme t;
    t.mode = mode;
    const QColor seed = QColor::fromRgba(kSeed);
    if (mode == ThemeMode::dark) {
        t.primary = seed.lighter(135);
        t.onPrimary = QColor(0x1E, 0x10, 0x5C);
        t.background = QColor(0x14, 0x12, 0x1B);
        t.surface = QColor(0x1E, 0x1B, 0x27);
        t.onSurface = QColor(0xE7, 0xE1, 0xF0);
        t.muted = QColor(0x9A, 0x93, 0xA8);
        t.error = QColor(0xFF, 0xB4, 0xAB);
    } else {
        t.primary = seed;
        t.onPrimary = QColor(Qt::white);
        t.background = QColor(0xFD, 0xF8, 0xFF);
        t.surface = QColor(0xF4, 0xEE, 0xFB);
        t.onSurface = QColor(0x1C, 0x1B, 0x20);
        t.muted = QColor(0x60, 0x5D, 0x6B);
        t.error = QColor(0xBA, 0x1A, 0x1A);
    }
    return t;
}

QPalette Theme::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, onSurface);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, background);
    p.setColor(QPalette::Text, onSurface);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, onSurface);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::ToolTipBase, surface);
    p.setColor(QPalette::ToolTipText, onSurface);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    return p;
}

QString Theme::styleSheet() const
{
    // The controls the desktop style would draw in its own grey: scroll bars, check boxes, radio
    // buttons, tool tips. Indicators are 20 by 20 with a row at least 28 high to hit.
    const QString faint = QStringLiteral("rgba(%1,%2,%3,%4)");
    auto alpha = [&](const QColor& c, double a) {
        return faint.arg(c.red()).arg(c.green()).arg(c.blue()).arg(a);
    };
    QString css = QStringLiteral(
               "QPushButton { background: %1; color: %2; border: none; border-radius: 10px; padding: 8px 18px; }"
               "QPushButton:disabled { background: %3; color: %4; }"
               "QPushButton[flat=\"true\"] { background: transparent; color: %1; }"
               // Cancel and the other secondary actions: outlined, the main action stays filled.
               "QPushButton[role=\"secondary\"] { background: transparent; color: %5; border: 1px solid %1; }"
               "QPushButton[role=\"secondary\"]:disabled { color: %4; border-color: %3; }"
               // A choice among several (a segmented row): only the chosen one is filled.
               "QPushButton[checkable=\"true\"]:!checked { background: %3; color: %5; }"
               // The segment control: one track, its parts without gaps or edges of their own.
               "#segmentControl { background: %3; border-radius: 12px; }"
               "#segmentControl QPushButton { border-radius: 9px; padding: 7px 10px; }"
               "#segmentControl QPushButton:!checked { background: transparent; color: %5; }"
               "#segmentControl QPushButton:checked { background: %1; color: %2; }"
               "QToolButton#savedAccountsButton { background: transparent; color: %1; border: 1px solid %6;"
               " border-radius: 10px; padding: 5px 12px; }"
               "QLabel[role=\"title\"] { font-size: 20px; font-weight: 700; }"
               "QLabel[role=\"muted\"] { color: %4; }")
        .arg(primary.name(), onPrimary.name(), surface.name(), muted.name(), onSurface.name(), alpha(onSurface, 0.18));
    css += QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
               "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
               "QScrollBar::handle { background: %1; border-radius: 3px; }"
               "QScrollBar::handle:vertical { min-height: 32px; margin: 0 2px; }"
               "QScrollBar::handle:horizontal { min-width: 32px; margin: 2px 0; }"
               "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
               "QCheckBox, QRadioButton { spacing: 10px; min-height: 28px; color: %3; }"
               "QCheckBox::indicator, QRadioButton::indicator { width: 20px; height: 20px; }"
               "QCheckBox::indicator { border: 2px solid %4; border-radius: 6px; background: transparent; }"
               "QCheckBox::indicator:checked { border-color: %5; background: %5; image: url(:/ui/check.svg); }"
               "QRadioButton::indicator { border: 2px solid %4; border-radius: 12px; background: transparent; }"
               "QRadioButton::indicator:checked { border-color: %5; background: qradialgradient(cx:0.5, cy:0.5,"
               " radius:0.5, fx:0.5, fy:0.5, stop:0 %5, stop:0.5 %5, stop:0.56 transparent, stop:1 transparent); }"
               "QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: %6; }"
               "QToolTip { color: %3; background: %7; border: 1px solid %6; padding: 4px 6px; }")
        .arg(alpha(onSurface, 0.30), alpha(onSurface, 0.50), onSurface.name(), muted.name(), primary.name(),
             alpha(onSurface, 0.18), surface.name());
    return css;
}

QString Theme::loadFonts()
{
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Cairo_400Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Cairo_700Bold.ttf"));
    if (regular >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(regular);
        if (!families.isEmpty())
            return families.first();
    }
    const QStringList arabic = QFontDatabase::families(QFontDatabase::Arabic);
    return arabic.isEmpty() ? QString() : arabic.first();
}

}  // namespace kv::core
