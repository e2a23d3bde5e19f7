/*
 * Copies the session's present answers about one participant into a plain value for the member
 * sheet; later changes in the session do not reach it.
 */
#include "room/screen/MemberSheetInputsOf.h"

#include "room/CameraBroadcast.h"
#include "room/RoomSessionController.h"
#include "room/screen/ParticipantTile.h"
#include "room/sfu/Track.h"

namespace kv::room {

admin::MemberSheetInputs memberSheetInputsOf(RoomSessionController& s, const ParticipantTile& tile)
{
    CameraBroadcast& cam = s.camera();
    const QString uid = tile.identity;
    const std::optional<QString> me = s.localIdentity();
    admin::MemberSheetInputs in;
    in.targetUid = uid;
    in.displayName = tile.name.isEmpty() ? uid : tile.name;
    // Either the tile's flag or a matching local identity is enough; the fields below that differ
    // for myself depend on this, so it is set first.
    in.isSelf = tile.isLocal || (me && *me == uid);
    in.inQueue = s.micQueue().contains(uid);
    // An empty primary place compares unequal to any identity, giving false.
    in.isPrimary = s.micPrimary() == uid;
    in.isCoSpeaker = s.micCoSpeakers().contains(uid);
    in.iAmOnMic = s.isOnMic();
    in.isIgnored = !in.isSelf && s.isIgnored(uid);
    // My own royal flag comes from my profile, another member's from the session's lookup.
    in.targetIsRoyal = in.isSelf ? s.profile().myIsRoyal : s.isRoyal(uid);
    in.targetBroadcasts = cam.isBroadcasting(uid);
    in.iWatchTarget = cam.isWatching(uid);
    in.watchPending = cam.requestStateOf(uid) == WatchReqState::pending;
    in.allowsPrivate = !in.isSelf && s.roomAllowsPrivate(uid);
    in.canAddCoSpeaker = s.canAddCoSpeaker();
    in.primaryExists = s.micPrimary().has_value();
    // The check of me comes first because dereferencing an empty optional is undefined.
    in.iAmPrimary = me && s.micPrimary() == *me;
    return in;
}

}  // namespace kv::room
