#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv::core {
class OverlaySheet;
}

namespace kv::games {

// A centred confirmation over the context's window: "إلغاء" closes it, "تأكيد" closes it and
// runs onYes. Texts are plain.
core::OverlaySheet* ludoConfirmDialog(QWidget* context, const QString& title, const QString& body,
                                      std::function<void()> onYes);
// Leaving: a bot plays the seat while the match runs.
core::OverlaySheet* ludoLeaveDialog(QWidget* context, bool playingAndSeated, std::function<void()> onYes);
core::OverlaySheet* ludoKickDialog(QWidget* context, const QString& name, std::function<void()> onYes);
core::OverlaySheet* ludoCloseGameDialog(QWidget* context, std::function<void()> onYes);

}  // namespace kv::games
