// The room page's side of moderation: the one runner of server actions, the member sheet's
// inputs and the effects the sheets ask of the page.
#include "room/screen/RoomScreen.h"

#include "admin/ModerationApi.h"
#include "admin/UserActionSheet.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "room/CameraBroadcast.h"
#include "room/screen/MemberSheetInputsOf.h"
#include "room/screen/ParticipantTile.h"
#include "room/sfu/Track.h"

#include <QPointer>

namespace kv::room {

using namespace std::chrono_literals;

QCoro::Task<> RoomScreen::runModAction(Action action)
{
    QPointer<RoomScreen> self(this);
    const core::Translator t = translator();
    const core::AppLang lang = language();
    std::optional<QString> shown;
    try {
        const admin::ModerationAnswer answer = co_await action();
        if (const std::optional<QVariant> reason = answer.refusal())
            shown = t.serverError(*reason);
    } catch (...) {
        // A raised error shows its own text ("Exception: mic/give: 403", "NetworkException: ...").
        shown = core::currentExceptionText();
    }
    // A success shows nothing: its effect comes back through the room's messages.
    if (!shown || !self || !self->hostShown())
        co_return;
    core::showMessageDialog(self->rootWindow(), *shown, lang);
}

QCoro::Task<> RoomScreen::runModAction(QString action, nlohmann::ordered_json body)
{
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    return runModAction([&api, roomId, action, body] { return admin::ModerationApi(api).modAction(roomId, action, body); });
}

admin::MemberSheetInputs RoomScreen::memberSheetInputs(const ParticipantTile& tile) const
{
    return memberSheetInputsOf(*m_session, tile);
}

void RoomScreen::openParticipantActions(const ParticipantTile& tile)
{
    if (!hostShown() || tile.identity.isEmpty())
        return;
    admin::UserActionSheet::open(*this, memberSheetInputs(tile));
}

void RoomScreen::openMemberProfile(const QString& uid, bool)
{
    (void)openProfile(uid);
}

void RoomScreen::openPrivateChatWith(const QString& uid, const QString& name)
{
    (void)openPrivateChat(uid, name);
}

void RoomScreen::watchCamera(const QString& uid)
{
    core::spawn(m_session->camera().requestWatch(uid));
}

void RoomScreen::setMemberIgnored(const QString& uid, bool ignored)
{
    m_session->setIgnored(uid, ignored);
}

bool RoomScreen::featureBlocked(const QString& uid, const QString& feature) const
{
    return m_session->isFeatureBlocked(uid, feature);
}

}  // namespace kv::room
