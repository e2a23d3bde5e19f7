/*
 * Builds a style sheet that applies only inside the widget whose object name is passed in.
 */
#include "core/ui/CardStyle.h"

namespace kv::core {

QString cardStyleSheet(const QString& name)
{
    // Among equally specific rules the later one wins, so focus comes last to override the default
    // button's missing border. The rule for default and disabled together is more specific than
    // either alone. arg() fills in every %1 at once.
    return QStringLiteral(
               "#%1 { background: #1E1A2E; border-radius: 16px; }"
               "#%1 QLabel { color: white; }"
               "#%1 QLineEdit { color: white; background: rgba(255,255,255,0.06);"
               " border: 1px solid rgba(255,255,255,0.14); border-radius: 10px; padding: 6px 8px; }"
               "#%1 QPushButton { color: white; background: transparent; border: 1px solid #6A4CFF;"
               " border-radius: 10px; padding: 7px 18px; min-width: 64px; }"
               "#%1 QPushButton:default { background: #6A4CFF; border: none; }"
               "#%1 QPushButton:disabled { color: rgba(255,255,255,0.35); border-color: #3B3160; }"
               "#%1 QPushButton:default:disabled { background: #3B3160; color: rgba(255,255,255,0.45); }"
               "#%1 QPushButton:focus { border: 2px solid #B9A8FF; }")
        .arg(name);
}

}  // namespace kv::core
