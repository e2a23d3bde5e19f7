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
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: none; border-radius: 10px; padding: 8px 18px; }"
               "QPushButton:disabled { background: %3; color: %4; }"
               "QPushButton[flat=\"true\"] { background: transparent; color: %1; }"
               // A choice among several (a segmented row): only the chosen one is filled.
               "QPushButton[checkable=\"true\"]:!checked { background: %3; color: %5; }"
               "QLabel[role=\"title\"] { font-size: 20px; font-weight: 700; }"
               "QLabel[role=\"muted\"] { color: %4; }")
        .arg(primary.name(), onPrimary.name(), surface.name(), muted.name(), onSurface.name());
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
