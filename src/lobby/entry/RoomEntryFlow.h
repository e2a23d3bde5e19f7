#pragma once

#include "core/api/ApiClient.h"
#include "core/records/RoomJoinInfo.h"
#include "core/i18n/Translator.h"
#include "lobby/entry/EntryFailure.h"
#include "lobby/entry/EntryApi.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::core {
class AuthService;
class DeviceIdentity;
class PendingLeave;
class Scheduler;
}  // namespace kv::core

namespace kv::lobby {

// The entry sheet's fields as a flow starts with them (untrimmed, as typed).
struct EntryForm {
    QString roomId;
    QString roomName;
    QString name;
    QString password;
    QString code;
    std::optional<QString> avatar;
};

// What a flow drives on screen; the entry sheet is one.
class EntryView {
public:
    virtual ~EntryView() = default;
    virtual void setBusy(bool busy) = 0;
    // The error look of the result dialog.
    virtual void showEntryMessage(const QString& text) = 0;
    // The dedicated notices and the room-code prompt (busy is already cleared).
    virtual void showOutcome(const EntryOutcome& outcome) = 0;
    // The support member's choice: hidden (true), visible (false), or none for cancel.
    virtual QCoro::Task<std::optional<bool>> askSupportVisibility() = 0;
    // Closes the sheet and opens the room page with the record.
    virtual void navigate(const core::RoomJoinInfo& join) = 0;
};

// The services a flow uses; they outlive every sheet.
struct EntryServices {
    core::ApiClient& api;
    core::AuthService& auth;
    core::DeviceIdentity& device;
    core::PendingLeave& pendingLeave;
    core::Scheduler& scheduler;
    std::function<core::AppLang()> language;
};

// The three ways into a room. Each waits for the previous room's leave, makes sure the guest
// session exists, sends the install id and the anchors, and ends on the room page or in a
// refusal shown by the view. Once the view is detached (the sheet went) a flow that is still
// running shows nothing and does not navigate.
class RoomEntryFlow final : public std::enable_shared_from_this<RoomEntryFlow> {
public:
    static std::shared_ptr<RoomEntryFlow> create(EntryServices services, EntryView& view);

    void detach() { m_view = nullptr; }
    [[nodiscard]] bool attached() const { return m_view != nullptr; }
    [[nodiscard]] bool royal() const { return m_royal; }

    QCoro::Task<> enterAsGuest(EntryForm form, std::optional<QString> lockCode = std::nullopt,
                               std::optional<bool> royal = std::nullopt);
    QCoro::Task<> enterWithRoleCode(EntryForm form);
    QCoro::Task<> enterAsStaff(EntryForm form);

private:
    RoomEntryFlow(EntryServices services, EntryView& view) : m_services(std::move(services)), m_view(&view) {}

    [[nodiscard]] core::Translator translator() const { return core::Translator(m_services.language()); }
    QCoro::Task<EntryRequest> open(const EntryForm& form);
    void refuse(EntryPath path, const EntryFailure& failure);
    void showMessageKey(const char* key);
    void finish(core::RoomJoinInfo::Path path, const QJsonObject& answer, const EntryForm& form);

    EntryServices m_services;
    EntryView* m_view;
    bool m_royal = false;
};

}  // namespace kv::lobby
