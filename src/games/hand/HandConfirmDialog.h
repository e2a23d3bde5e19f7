#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv::games {

// A centred card over the page's window with "إلغاء" (false) and "تأكيد" (true); the answer
// goes to onAnswer once (false when it is dismissed). Nothing without a context.
void handConfirmDialog(QWidget* context, const QString& title, const QString& body,
                       std::function<void(bool)> onAnswer);

}  // namespace kv::games
