#pragma once

#include "core/i18n/CoreEnums.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace kv::admin {

// A centred question with a plain "cancel" (no) and a filled confirm button (yes) in the given
// colour; a tap beside it or Escape answers no. The answer comes once, and only while the
// context is still there.
void askStaffConfirm(QWidget* context, core::AppLang language, const char* titleKey, const char* textKey,
                     const char* confirmKey, const QColor& confirmColor, std::function<void(bool)> answer);

namespace staff_colors {
inline const QColor kRed{0xDC, 0x26, 0x26};
inline const QColor kOrange{0xEA, 0x58, 0x0C};
inline const QColor kDarkRed{0x7F, 0x1D, 0x1D};
inline const QColor kGreen{0x16, 0xA3, 0x4A};
}  // namespace staff_colors

}  // namespace kv::admin
