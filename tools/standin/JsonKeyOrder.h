#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv::standin {

// The top-level keys of a JSON object text in the order they stand.
QList<QString> keyOrder(const QByteArray& text);

}  // namespace kv::standin
