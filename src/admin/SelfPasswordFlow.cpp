/*
 * Runs an own-password change from dialog to result message as one coroutine. The dialog's
 * callback stores the choice in a shared flow object and emits answered(), which wakes the
 * coroutine to send the request. After both waits it checks that the window and the view are still
 * there, and otherwise ends silently.
 */
#include "admin/SelfPasswordFlow.h"

#include "admin/SelfPasswordApi.h"
#include "admin/SelfPasswordDialog.h"
#include "core/ui/MessageDialog.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include <memory>

Q_LOGGING_CATEGORY(lcSelfPassword, "kv.admin.password")

namespace kv::admin {

QCoro::Task<> SelfPasswordFlow::run(QWidget* window, core::ApiClient& api, QString roomId, core::Translator t,
                                    std::function<bool()> stillShown)
{
    if (!window)
        co_return;
    QPointer<QWidget> guard(window);
    auto state = std::make_shared<SelfPasswordFlow>();
    // The callback holds a weak pointer, so it doesn't keep the state alive and does nothing once
    // the coroutine has gone.
    std::weak_ptr<SelfPasswordFlow> weak = state;
    new SelfPasswordDialog(*window, t, [weak](std::optional<SelfPasswordChange> change) {
        if (auto s = weak.lock(); s && !s->m_done) {
            s->m_done = true;
            s->m_change = std::move(change);
            Q_EMIT s->answered();
        }
    });
    // If the answer has already come, waiting for the signal would never end.
    if (!state->m_done)
        co_await qCoro(state.get(), &SelfPasswordFlow::answered);
    // An empty stillShown counts as still shown.
    if (!state->m_change || !guard || (stillShown && !stillShown()))
        co_return;
    SelfPasswordChange change = std::move(*state->m_change);
    state->m_change.reset();
    QString newPassword = change.newPassword;
    QString oldPassword = change.oldPassword;
    const QJsonObject answer =
        co_await SelfPasswordApi(api).changeSelfPassword(std::move(roomId), std::move(newPassword), std::move(oldPassword));
    if (!guard || (stillShown && !stillShown()))
        co_return;
    if (answer.value(QLatin1String("ok")) == QJsonValue(true)) {
        core::showMessageDialog(guard, t.tr("self_pw_done"), t.lang(), {}, false);
        co_return;
    }
    const QJsonValue reason = answer.value(QLatin1String("reason"));
    // A reason that isn't text is converted: 5 becomes "5" and gets the general message.
    const std::optional<QString> reasonText =
        reason.isUndefined() || reason.isNull() ? std::nullopt : std::optional<QString>(reason.toVariant().toString());
    // The reason only, never what was typed.
    qCInfo(lcSelfPassword).noquote() << "[password] change refused:" << reasonText.value_or(QStringLiteral("none"));
    core::showMessageDialog(guard, t.tr(selfPasswordReasonKey(reasonText)), t.lang(), {}, true);
}

}  // namespace kv::admin
