#include "lobby/entry/RoomEntryFlow.h"

#include "core/backend/AuthService.h"
#include "core/identity/DeviceIdentity.h"
#include "core/records/PendingLeave.h"
#include "lobby/LobbyJson.h"

namespace kv::lobby {

std::shared_ptr<RoomEntryFlow> RoomEntryFlow::create(EntryServices services, EntryView& view)
{
    return std::shared_ptr<RoomEntryFlow>(new RoomEntryFlow(std::move(services), view));
}

QCoro::Task<EntryRequest> RoomEntryFlow::open(const EntryForm& form)
{
    co_await m_services.pendingLeave.wait(m_services.scheduler);
    co_await m_services.auth.ensureGuestSession();
    EntryRequest r;
    r.roomId = form.roomId;
    r.name = form.name.trimmed();
    r.password = form.password;
    r.code = form.code.trimmed();
    r.avatar = form.avatar;
    r.deviceId = co_await m_services.device.installId();
    r.fingerprint = co_await m_services.device.anchors();
    co_return r;
}

void RoomEntryFlow::showMessageKey(const char* key)
{
    if (m_view)
        m_view->showEntryMessage(translator().tr(key));
}

void RoomEntryFlow::refuse(EntryPath path, const EntryFailure& failure)
{
    if (!m_view)
        return;  // the sheet went: nothing to show
    const EntryOutcome outcome = mapEntryFailure(path, failure, translator());
    m_view->setBusy(false);
    if (outcome.kind == EntryOutcome::Kind::message)
        m_view->showEntryMessage(outcome.message);
    else
        m_view->showOutcome(outcome);
}

void RoomEntryFlow::finish(core::RoomJoinInfo::Path path, const QJsonObject& answer, const EntryForm& form)
{
    if (!m_view)
        return;
    const core::RoomJoinInfo join =
        core::RoomJoinInfo::fromAnswer(path, answer, form.roomName, form.name.trimmed(), form.avatar);
    // Without a token and a URL the room page could never connect: a failed entry.
    if (!join.canConnect()) {
        qCWarning(lcLobby) << "[entry] join answer without SFU token or URL for room" << form.roomId;
        m_view->setBusy(false);
        m_view->showEntryMessage(translator().tr("action_failed") + QStringLiteral(": no_token"));
        return;
    }
    m_view->navigate(join);
}

QCoro::Task<> RoomEntryFlow::enterAsGuest(EntryForm form, std::optional<QString> lockCode, std::optional<bool> royal)
{
    auto self = shared_from_this();  // the sheet may go while this runs
    if (royal)
        m_royal = *royal;
    else if (!lockCode)
        m_royal = false;
    if (form.name.trimmed().isEmpty()) {
        showMessageKey("name_required");
        co_return;
    }
    if (!m_view)
        co_return;
    m_view->setBusy(true);
    std::optional<QJsonObject> answer;
    std::optional<EntryFailure> failure;
    try {
        EntryRequest r = co_await open(form);
        r.royal = m_royal;
        r.lockCode = lockCode;
        answer = co_await EntryApi(m_services.api).joinToken(r);
    } catch (...) {
        failure = EntryFailure::current();
    }
    if (failure) {
        refuse(EntryPath::guest, *failure);
        co_return;
    }
    finish(core::RoomJoinInfo::Path::guest, *answer, form);
}

QCoro::Task<> RoomEntryFlow::enterWithRoleCode(EntryForm form)
{
    auto self = shared_from_this();
    if (form.name.trimmed().isEmpty() || form.password.isEmpty() || form.code.trimmed().isEmpty()) {
        showMessageKey("orange_login_required");
        co_return;
    }
    if (!m_view)
        co_return;
    m_view->setBusy(true);
    EntryRequest r;
    std::optional<EntryFailure> failure;
    try {
        r = co_await open(form);
        (void)co_await EntryApi(m_services.api).royalLogin(r);
    } catch (...) {
        failure = EntryFailure::current();
    }
    if (!failure) {
        if (!m_view)
            co_return;
        // A royal account enters as a guest with the royal flag.
        co_await enterAsGuest(form, std::nullopt, true);
        co_return;
    }
    if (!failure->text.contains(QLatin1String("not_found")) || r.deviceId.isEmpty()) {
        refuse(EntryPath::roleCode, *failure);
        co_return;
    }
    std::optional<QJsonObject> answer;
    failure.reset();
    try {
        answer = co_await EntryApi(m_services.api).orangeLogin(r);
    } catch (...) {
        failure = EntryFailure::current();
    }
    if (failure) {
        refuse(EntryPath::roleCode, *failure);
        co_return;
    }
    finish(core::RoomJoinInfo::Path::login, *answer, form);
}

QCoro::Task<> RoomEntryFlow::enterAsStaff(EntryForm form)
{
    auto self = shared_from_this();
    if (form.name.trimmed().isEmpty() || form.password.isEmpty()) {
        showMessageKey("name_password_required");
        co_return;
    }
    if (!m_view)
        co_return;
    m_view->setBusy(true);
    EntryRequest r;
    std::optional<QJsonObject> answer;
    std::optional<EntryFailure> failure;
    try {
        r = co_await open(form);
        QJsonObject first = co_await EntryApi(m_services.api).moderatorLogin(r);
        if (first.value(QLatin1String("needsVisibilityChoice")) == QJsonValue(true)) {
            if (!m_view)
                co_return;
            const std::optional<bool> hidden = co_await m_view->askSupportVisibility();
            if (!m_view)
                co_return;
            if (!hidden) {
                m_view->setBusy(false);
                co_return;
            }
            r.hidden = hidden;
            first = co_await EntryApi(m_services.api).moderatorLogin(r);
        }
        answer = first;
    } catch (...) {
        failure = EntryFailure::current();
    }
    if (failure && failure->text.contains(QLatin1String("not_found")) && !r.deviceId.isEmpty()) {
        failure.reset();
        r.hidden.reset();
        try {
            answer = co_await EntryApi(m_services.api).masterLogin(r);
        } catch (...) {
            failure = EntryFailure::current();
        }
    }
    if (failure) {
        refuse(EntryPath::staff, *failure);
        co_return;
    }
    finish(core::RoomJoinInfo::Path::login, *answer, form);
}

}  // namespace kv::lobby
