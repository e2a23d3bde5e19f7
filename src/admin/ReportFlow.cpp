/*
 * Turns the dialog's callback into something a coroutine can wait for, then sends the report and
 * shows the result. The callback stores the answer in a shared ReportFlow and emits answered(),
 * which resumes run().
 */
#include "admin/ReportFlow.h"

#include "admin/ReportApi.h"
#include "admin/ReportRoomDialog.h"
#include "core/ui/MessageDialog.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include <memory>

Q_LOGGING_CATEGORY(lcReport, "kv.admin.report")

namespace kv::admin {

QCoro::Task<> ReportFlow::run(QWidget* window, core::ApiClient& api, Target target, core::Translator t,
                              std::function<bool()> stillShown)
{
    if (!window)
        co_return;
    QPointer<QWidget> guard(window);
    auto state = std::make_shared<ReportFlow>();
    // The dialog's callback holds only a weak pointer, so an answer that comes after the coroutine
    // has gone finds nothing to write to.
    std::weak_ptr<ReportFlow> weak = state;
    new ReportRoomDialog(*window, t, [weak](std::optional<QString> reason) {
        if (auto s = weak.lock(); s && !s->m_done) {
            s->m_done = true;
            s->m_reason = std::move(reason);
            Q_EMIT s->answered();
        }
    });
    // An answer given before this point has already emitted its signal; waiting for it then would
    // never end.
    if (!state->m_done)
        co_await qCoro(state.get(), &ReportFlow::answered);
    if (!state->m_reason)
        co_return;
    QString reason = *state->m_reason;
    ReportApi calls(api);
    const bool sent = co_await calls.report(target.roomId, target.kind, std::move(reason), target.userId);
    if (!sent)
        qCWarning(lcReport) << "a" << target.kind << "report was not accepted";
    // The window may have gone during the call; an empty stillShown counts as shown.
    if (!guard || (stillShown && !stillShown()))
        co_return;
    core::showMessageDialog(guard, t.tr(sent ? "report_sent" : "report_failed"), t.lang(), {}, !sent);
}

}  // namespace kv::admin
