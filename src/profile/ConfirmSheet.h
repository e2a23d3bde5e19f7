#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kv::core {
class Translator;
}

namespace kv::profile {

// Asks before a deletion: a centred card with the question, "cancel" and a red "delete". True
// only for "delete"; an outside tap, cancel or the context going away answer false.
QCoro::Task<bool> confirmDeletion(QWidget* context, const core::Translator& t, QString question);

}  // namespace kv::profile
