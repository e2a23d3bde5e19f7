#include "admin/EntryExitLogScreen.h"

#include "admin/ExitLogRow.h"
#include "admin/LogPageFlows.h"
#include "admin/ModerationApi.h"
#include "admin/RoomLogsApi.h"
#include "admin/StaffConfirm.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"

#include <QPointer>

namespace kv::admin {

EntryExitLogScreen::EntryExitLogScreen(QWidget& window, core::ApiClient& api, QString roomId, QString myRole,
                                       bool canClear, std::optional<QString> myUid, core::AppLang language)
    : ListPage(window, api, std::move(roomId), language, "exit_log", "no_logs"), m_role(std::move(myRole)),
      m_canClear(canClear), m_myUid(std::move(myUid))
{
    setObjectName(QStringLiteral("entryExitLogScreen"));
    setActionLabel(translator().tr("clear_log"), QStringLiteral("🗑"));
}

EntryExitLogScreen* EntryExitLogScreen::open(QWidget& window, core::ApiClient& api, QString roomId, QString myRole,
                                             bool canClear, std::optional<QString> myUid, core::AppLang language)
{
    auto* page = new EntryExitLogScreen(window, api, std::move(roomId), std::move(myRole), canClear,
                                        std::move(myUid), language);
    page->QWidget::show();
    page->raise();
    page->reload();
    return page;
}

QCoro::Task<QList<QJsonObject>> EntryExitLogScreen::fetch(core::ApiClient& api)
{
    const QString room = roomId();
    const QJsonObject answer = co_await RoomLogsApi(api).roomLogs(room);
    QList<QJsonObject> leaves;
    for (const QJsonObject& r : log_pages::objectsOf(answer, QStringLiteral("exitLog")))
        if (ExitLogRow::isLeave(r))
            leaves << r;
    co_return leaves;
}

LogCard EntryExitLogScreen::present(const QJsonObject& row) const
{
    return ExitLogRow{row}.card(translator(), m_myUid, m_bannedHere);
}

void EntryExitLogScreen::onTap(int row)
{
    if (row < 0 || row >= rows().size())
        return;
    const ExitLogRow r{rows().at(row)};
    if (!r.actionable(m_myUid, m_bannedHere))
        return;
    QPointer<EntryExitLogScreen> self(this);
    ExitLogBanSheet::show(this, language(), m_role, r.name(), [self, row](const ExitLogBanSheet::Entry& e) {
        if (self)
            self->ban(row, e);
    });
}

void EntryExitLogScreen::ban(int row, const ExitLogBanSheet::Entry& entry)
{
    if (row < 0 || row >= rows().size())
        return;
    const ExitLogRow r{rows().at(row)};
    if (!r.actionable(m_myUid, m_bannedHere))
        return;
    core::spawn(runBan(r.uid(), r.name(), entry));
}

QCoro::Task<> EntryExitLogScreen::runBan(QString uid, QString name, ExitLogBanSheet::Entry entry)
{
    QPointer<EntryExitLogScreen> self(this);
    core::ApiClient& client = api();
    const core::AppLang lang = language();
    const QString room = roomId();
    try {
        ModerationApi mod(client);
        ModerationAnswer answer;
        if (entry.global)
            answer = co_await mod.banGlobal(room, uid, entry.withIp);
        else
            answer = co_await mod.banRoom(room, uid, entry.withIp);
        if (!self)
            co_return;
        // Only a 2xx answer with "ok" true is a ban; anything else shows why it failed.
        if (const auto refusal = answer.refusal()) {
            core::showMessageDialog(self, core::Translator(lang).serverError(*refusal), lang);
            co_return;
        }
        self->m_bannedHere.insert(uid);
        self->refreshCards();
        core::showMessageDialog(self,
                                core::Translator(lang).tr(entry.labelKey) + QStringLiteral(": ") + name +
                                    QStringLiteral(" ✓"),
                                lang, {}, false);
    } catch (...) {
        const QString text = core::currentExceptionText();
        if (self)
            core::showMessageDialog(self, text, lang);
    }
}

void EntryExitLogScreen::clearLog()
{
    if (!m_canClear)
        return;
    QPointer<EntryExitLogScreen> self(this);
    askStaffConfirm(this, language(), "clear_log", "clear_log_confirm", "delete", staff_colors::kRed,
                    [self](bool yes) {
                        if (yes && self)
                            core::spawn(log_pages::clearAndReload(self, self->api(), self->roomId(),
                                                                  QStringLiteral("exit_log")));
                    });
}

}  // namespace kv::admin
