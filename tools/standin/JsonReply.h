#pragma once

#include <QJsonObject>

class QHttpServerResponder;

namespace kv::standin {

// One compact JSON answer with its status.
void writeJson(QHttpServerResponder& resp, int status, const QJsonObject& body);
// {"ok": false, "reason": reason} with its status.
void writeRefusal(QHttpServerResponder& resp, int status, const char* reason);

}  // namespace kv::standin
