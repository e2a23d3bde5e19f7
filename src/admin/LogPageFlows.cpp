/*
 * Reads lists out of a logs answer and runs the clearing of a log. The clearing is a coroutine
 * that may outlive its page, so it checks a guarded pointer after the wait before it touches the
 * page.
 */
#include "admin/LogPageFlows.h"

#include "admin/ListPage.h"
#include "admin/RoomLogsApi.h"
#include "core/async/Spawn.h"
#include "core/net/JsonDecodeError.h"
#include "core/ui/MessageDialog.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

namespace kv::admin::log_pages {

namespace {
Q_LOGGING_CATEGORY(lcLogs, "kv.admin.logs")
}

QList<QJsonObject> objectsOf(const QJsonObject& answer, const QString& key)
{
    const QJsonValue v = answer.value(key);
    // An explicit null counts as absent; only a value of another type, such as a string or an
    // object, throws.
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw core::JsonDecodeError(QStringLiteral("logs: \"%1\" is not a list").arg(key));
    QList<QJsonObject> out;
    int dropped = 0;
    for (const QJsonValue& e : v.toArray()) {
        if (e.isObject())
            out << e.toObject();
        else
            ++dropped;
    }
    if (dropped > 0)
        qCInfo(lcLogs).noquote() << "[logs] dropped" << dropped << "elements of" << key << "that are not objects";
    return out;
}

QCoro::Task<> clearAndReload(ListPage* page, core::ApiClient& api, QString roomId, QString kind)
{
    QPointer<ListPage> self(page);
    core::ApiClient& client = api;
    // Read before the wait, since the page may be gone when the messages below need it. The room
    // id and kind are by-value parameters, so the coroutine holds its own copies.
    const core::AppLang language = page->language();
    try {
        const ModerationAnswer answer = co_await RoomLogsApi(client).clearLog(roomId, kind);
        if (!self)
            co_return;
        // A refusal arrives as a normal answer, not a throw, and leaves the rows as they are.
        if (const auto refusal = answer.refusal()) {
            core::showMessageDialog(self, core::Translator(language).serverError(*refusal), language);
            co_return;
        }
        self->reload();
    } catch (...) {
        // The text can only be taken while the exception is being handled.
        const QString text = core::currentExceptionText();
        if (self)
            core::showMessageDialog(self, text, language);
    }
}

}  // namespace kv::admin::log_pages
