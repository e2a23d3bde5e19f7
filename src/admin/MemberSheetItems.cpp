/*
 * Decides which rows a member's action sheet offers and gives each row its title key and its
 * warning mark. The choice depends only on the inputs and the access passed in, and the order of
 * the appends is the order on screen. A new row needs a place in visibleItems and a key in
 * memberItemKey, and an entry in isDestructive if it should be marked.
 */
#include "admin/MemberSheetItems.h"

namespace kv::admin {

// Header, first divider and the profile row come before the split between myself and others. For
// another member who is neither royal nor broadcasting nor open to private messages, and with no
// rights on my side, the result is header, divider, mention, divider, ignore.
QList<MemberItem> visibleItems(const MemberSheetInputs& in, const core::RoomAccess& gates)
{
    QList<MemberItem> items{MemberItem::header, MemberItem::divider};
    if (in.targetIsRoyal)
        items << MemberItem::viewProfile;
    const bool micRights = gates.canManageMic();
    // My own sheet ends inside this block, so it never gets mention, moderation or ignore rows.
    // With mic rights, someone else primary, a co-speaker place free and me off the mic, it adds
    // takeMic and joinCoMic.
    if (in.isSelf) {
        if (!micRights)
            return items;
        if (in.primaryExists && !in.iAmPrimary)
            items << MemberItem::takeMic;
        if (in.canAddCoSpeaker && !in.iAmOnMic)
            items << MemberItem::joinCoMic;
        if (in.iAmPrimary)
            items << MemberItem::renewTime << MemberItem::openTime;
        return items;
    }
    if (in.targetBroadcasts && !in.iWatchTarget)
        items << MemberItem::camWatch;
    items << MemberItem::mention;
    if (in.allowsPrivate)
        items << MemberItem::privateMessage;
    // These rows follow the target's place, and several can apply at once: a queued member with no
    // co-speaker place free gets giveMic and kickQueue, a co-speaker who is not queued gets just
    // kickMic, and the primary gets takeMic, kickMic and both time rows.
    if (micRights) {
        if (in.inQueue)
            items << MemberItem::giveMic;
        if (in.inQueue && in.canAddCoSpeaker)
            items << MemberItem::giveCoMic;
        if (in.isPrimary)
            items << MemberItem::takeMic;
        if (in.isPrimary || in.isCoSpeaker)
            items << MemberItem::kickMic;
        if (in.inQueue)
            items << MemberItem::kickQueue;
        if (in.isPrimary)
            items << MemberItem::renewTime << MemberItem::openTime;
    }
    if (gates.isStaffOrPermitted())
        items << MemberItem::divider;
    if (gates.hasRoomPermission(QStringLiteral("user.kick")))
        items << MemberItem::kick;
    if (gates.hasRoomPermission(QStringLiteral("user.ban_room")))
        items << MemberItem::banRoom;
    if (gates.canBanGlobally())
        items << MemberItem::banGlobal;
    if (gates.hasRoomPermission(QStringLiteral("user.warn")))
        items << MemberItem::warn;
    if (gates.isStaffOrPermitted())
        items << MemberItem::viewIp;
    // One row stands for three permissions; holding one of them is enough to show it.
    if (gates.hasRoomPermission(QStringLiteral("user.block_mic")) ||
        gates.hasRoomPermission(QStringLiteral("user.block_chat")) ||
        gates.hasRoomPermission(QStringLiteral("user.block_cam")))
        items << MemberItem::suspend;
    items << MemberItem::divider << (in.isIgnored ? MemberItem::unignore : MemberItem::ignore);
    return items;
}

const char* memberItemKey(MemberItem item)
{
    // No default here, so a compiler that checks enum switches can point out an item without a
    // key. The return after the switch covers values outside the enum.
    switch (item) {
    case MemberItem::header:
    case MemberItem::divider: return "";
    case MemberItem::viewProfile: return "view_profile";
    case MemberItem::camWatch: return "cam_watch";
    case MemberItem::mention: return "mention_user";
    case MemberItem::privateMessage: return "private_message";
    case MemberItem::giveMic: return "give_mic";
    case MemberItem::giveCoMic: return "give_co_mic";
    case MemberItem::takeMic: return "take_mic";
    case MemberItem::kickMic: return "kick_mic";
    case MemberItem::kickQueue: return "kick_queue";
    case MemberItem::renewTime: return "renew_time";
    case MemberItem::openTime: return "open_time";
    case MemberItem::kick: return "kick";
    case MemberItem::banRoom: return "ban_room";
    case MemberItem::banGlobal: return "ban_global";
    case MemberItem::warn: return "warn";
    case MemberItem::viewIp: return "view_ip";
    case MemberItem::suspend: return "suspend_user";
    case MemberItem::ignore: return "ignore";
    case MemberItem::unignore: return "unignore";
    case MemberItem::joinCoMic: return "join_co_mic";
    }
    return "";
}

// New items count as harmless until they are listed here.
bool isDestructive(MemberItem item)
{
    switch (item) {
    case MemberItem::kickMic:
    case MemberItem::kickQueue:
    case MemberItem::kick:
    case MemberItem::banRoom:
    case MemberItem::banGlobal:
    case MemberItem::warn:
    case MemberItem::suspend: return true;
    default: return false;
    }
}

}  // namespace kv::admin
