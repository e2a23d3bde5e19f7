/*
 * Both functions end in a single write on the responder; a refusal is built as an ordinary object
 * and goes through writeJson, so it shares the content type and compact form.
 */
#include "JsonReply.h"

#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

void writeJson(QHttpServerResponder& resp, int status, const QJsonObject& body)
{
    resp.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(status));
}

void writeRefusal(QHttpServerResponder& resp, int status, const char* reason)
{
    writeJson(resp, status, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), QLatin1String(reason)}});
}

}  // namespace kv::standin
