#pragma once

#include "admin/ModerationAnswer.h"
#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QObject;
class QWidget;

namespace kv::core {
class ApiClient;
struct RoomAccess;
}  // namespace kv::core

namespace kv::admin {

// What the member sheets need of the room page: its window, language, client and access,
// the one runner of server actions, and the effects that live with the room. The room page
// implements it; the sheets never see the page's own headers.
class MemberActionHost {
public:
    using Action = std::function<QCoro::Task<ModerationAnswer>()>;

    virtual ~MemberActionHost() = default;

    // Watched by the sheets: once it is gone, nothing more happens.
    [[nodiscard]] virtual QObject* hostObject() = 0;
    [[nodiscard]] virtual QWidget* hostWindow() const = 0;
    // The page is still shown: answers that come later are dropped.
    [[nodiscard]] virtual bool hostShown() const = 0;
    [[nodiscard]] virtual core::Translator hostTranslator() const = 0;
    [[nodiscard]] virtual core::AppLang hostLanguage() const = 0;
    [[nodiscard]] virtual core::ApiClient& hostApi() = 0;
    [[nodiscard]] virtual QString hostRoomId() const = 0;
    [[nodiscard]] virtual const core::RoomAccess& hostAccess() const = 0;

    // Runs one server action and shows its refusal; never raises, nothing once the page is gone.
    virtual QCoro::Task<> runAction(Action action) = 0;

    virtual void openMemberProfile(const QString& uid, bool isSelf) = 0;
    virtual void mentionMember(const QString& uid, const QString& name) = 0;
    virtual void openPrivateChatWith(const QString& uid, const QString& name) = 0;
    virtual void watchCamera(const QString& uid) = 0;
    virtual void setMemberIgnored(const QString& uid, bool ignored) = 0;
    [[nodiscard]] virtual bool featureBlocked(const QString& uid, const QString& feature) const = 0;
    virtual void redrawRoom() = 0;
};

}  // namespace kv::admin
