#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

class ListPage;

// The pieces the two log pages share.
namespace log_pages {

// The objects of one list of the logs answer: absent is empty; a list that is not one throws;
// elements that are not objects are dropped with one log line.
[[nodiscard]] QList<QJsonObject> objectsOf(const QJsonObject& answer, const QString& key);

// Clearing one log after a yes: a refusal through the server's reason, a throw by its text,
// any success loads the page again. Nothing happens once the page is gone.
QCoro::Task<> clearAndReload(ListPage* page, core::ApiClient& api, QString roomId, QString kind);

}  // namespace log_pages

}  // namespace kv::admin
