/*
 * Lists a room's bans and lifts them one at a time. fetch() supplies the rows and present() turns
 * one into a card, while a row's button leads through unban() to the coroutine runUnban(). That
 * reloads the list on success and shows a message otherwise. The page may be destroyed while a
 * request runs, so the coroutine checks a guarded pointer before it uses the page again.
 */
#include "admin/BannedListScreen.h"

#include "admin/BannedRow.h"
#include "admin/ModerationApi.h"
#include "admin/RoomLogsApi.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"

#include <QPointer>

namespace kv::admin {

BannedListScreen::BannedListScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
    : ListPage(window, api, std::move(roomId), language, "banned_list", "no_banned")
{
    setObjectName(QStringLiteral("bannedListScreen"));
}

BannedListScreen* BannedListScreen::open(QWidget& window, core::ApiClient& api, QString roomId,
                                         core::AppLang language)
{
    auto* page = new BannedListScreen(window, api, std::move(roomId), language);
    page->QWidget::show();
    page->raise();
    page->reload();
    return page;
}

QCoro::Task<QList<QJsonObject>> BannedListScreen::fetch(core::ApiClient& api)
{
    const QString room = roomId();
    const QList<QVariantMap> rows = co_await RoomLogsApi(api).bannedList(room);
    QList<QJsonObject> out;
    for (const QVariantMap& r : rows)
        out << QJsonObject::fromVariantMap(r);
    co_return out;
}

LogCard BannedListScreen::present(const QJsonObject& row) const { return BannedRow{row}.card(translator()); }

void BannedListScreen::unban(int row)
{
    // Guards against an index that does not match the rows held now, for instance after a reload.
    if (row < 0 || row >= rows().size())
        return;
    const BannedRow r{rows().at(row)};
    if (r.uid().isEmpty())
        return;
    // The uid goes in by value, so the request does not depend on a row that a reload may replace.
    core::spawn(runUnban(r.uid()));
}

QCoro::Task<> BannedListScreen::runUnban(QString uid)
{
    QPointer<BannedListScreen> self(this);
    // What the request and the messages need is read before the wait, while the page surely
    // exists.
    core::ApiClient& client = api();
    const core::AppLang lang = language();
    const QString room = roomId();
    try {
        const ModerationAnswer answer = co_await ModerationApi(client).unban(room, uid);
        if (!self)
            co_return;
        // Only a 2xx answer with "ok" true lifted the ban; the raw reason code shows otherwise.
        if (const auto refusal = answer.refusal()) {
            // A null reason gives an empty code, so the message then ends after the colon.
            const QString code = refusal->isNull() ? QString() : refusal->toString();
            core::showMessageDialog(self, core::Translator(lang).tr("action_failed") + QStringLiteral(": ") + code,
                                    lang);
            co_return;
        }
        self->reload();
    } catch (...) {
        const QString text = core::currentExceptionText();
        if (self)
            core::showMessageDialog(self, text, lang);
    }
}

}  // namespace kv::admin
