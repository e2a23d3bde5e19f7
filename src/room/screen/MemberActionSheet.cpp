/*
 * Builds the choice dialog for one member and carries out the chosen item. The member's state is
 * read once, when the sheet opens, and decides which items appear; the dialog later hands back an
 * index that is mapped to the matching item.
 */
#include "room/screen/MemberActionSheet.h"

#include "core/async/Spawn.h"
#include "room/CameraBroadcast.h"
#include "room/RoomSessionController.h"
#include "room/screen/ParticipantTile.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/sfu/Track.h"

#include <QPointer>

namespace kv::room {

namespace {

enum class Item { ignore, mention, watch };

}  // namespace

RoomChoiceDialog* MemberActionSheet::open(QWidget& window, RoomSessionController& session, const ParticipantTile& tile,
                                          const core::Translator& t, Hooks hooks)
{
    const QString id = tile.identity;
    const bool local = tile.isLocal;
    const bool ignored = !local && tile.ignored;
    CameraBroadcast& cam = session.camera();
    // The watch item needs another member whose camera is on and not yet watched; a pending
    // request does not remove it, it only adds the subtitle.
    const bool canWatch = !local && cam.isBroadcasting(id) && !cam.isWatching(id);
    const bool pending = canWatch && cam.requestStateOf(id) == WatchReqState::pending;

    // Both lists grow in step, since the dialog reports a position only. For a broadcasting,
    // unwatched member, index 2 is mention; for myself mention is index 0.
    QList<Item> items;
    QList<RoomChoiceDialog::Action> actions;
    if (canWatch) {
        items.append(Item::watch);
        actions.append({QStringLiteral("📷 ") + t.tr("cam_watch"), {}, false});
    }
    if (!local) {
        items.append(Item::ignore);
        actions.append({t.tr(ignored ? "unignore" : "ignore"), {}, false});
    }
    items.append(Item::mention);
    actions.append({t.tr("mention"), {}, false});

    // The sheet can outlive the session, so the choice does nothing once the session is gone.
    QPointer<RoomSessionController> guard(&session);
    auto run = [guard, id, ignored, items, hooks = std::move(hooks)](int i) {
        if (!guard || i < 0 || i >= items.size())
            return;
        switch (items.at(i)) {
        case Item::watch:
            core::spawn(guard->camera().requestWatch(id));
            return;
        case Item::ignore:
            // Uses the state from opening, so the result matches the label that was shown even if
            // the ignore set changed meanwhile.
            guard->setIgnored(id, !ignored);
            return;
        case Item::mention:
            if (hooks.mention)
                hooks.mention(id, guard->displayName(id));
            return;
        }
    };
    // The only subtitle of the sheet: my request to watch waits for an answer.
    const QString body = pending ? t.tr("cam_req_pending") : QString();
    return new RoomChoiceDialog(window, {QStringLiteral("userActions"), std::nullopt, {}, tile.name, body, actions},
                                std::move(run));
}

}  // namespace kv::room
