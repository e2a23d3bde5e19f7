#include "core/ui/Theme.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using kv::core::Theme;

// The colour in the middle of a button's left edge, away from its text.
QColor fillOf(QPushButton& button)
{
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image);
    return image.pixelColor(6, button.height() / 2);
}

// Equal within rounding of the 8-bit image.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// A row of choices shows which one is chosen; plain buttons keep the filled look.
TEST(Theme, OnlyTheChosenButtonOfAChoiceIsFilled)
{
    const Theme theme = Theme::forMode(kv::core::ThemeMode::dark);
    QWidget page;
    page.setStyleSheet(theme.styleSheet());
    QPushButton plain(QStringLiteral("plain"), &page);
    QPushButton chosen(QStringLiteral("a"), &page);
    QPushButton other(QStringLiteral("b"), &page);
    for (QPushButton* b : {&plain, &chosen, &other})
        b->resize(80, 36);
    chosen.setCheckable(true);
    other.setCheckable(true);
    chosen.setChecked(true);

    EXPECT_TRUE(near(fillOf(plain), theme.primary)) << fillOf(plain).name().toStdString();
    EXPECT_TRUE(near(fillOf(chosen), theme.primary)) << fillOf(chosen).name().toStdString();
    EXPECT_TRUE(near(fillOf(other), theme.surface)) << fillOf(other).name().toStdString();
    other.setChecked(true);
    EXPECT_TRUE(near(fillOf(other), theme.primary)) << fillOf(other).name().toStdString();
}

}  // namespace
