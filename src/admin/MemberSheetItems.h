#pragma once

#include "core/records/RoomAccess.h"

#include <QList>
#include <QString>

namespace kv::admin {

// What the room knows of one member when its action sheet opens; the sheet keeps these for
// its whole life and does not follow later changes.
struct MemberSheetInputs {
    QString targetUid;
    QString displayName;  // the name, or the identity when the name is empty
    bool isSelf = false;
    bool inQueue = false;
    bool isPrimary = false;
    bool isCoSpeaker = false;
    bool iAmOnMic = false;
    bool isIgnored = false;  // false for myself
    bool targetIsRoyal = false;  // for myself: my own royal flag
    bool targetBroadcasts = false;
    bool iWatchTarget = false;
    bool watchPending = false;
    bool allowsPrivate = false;
    bool canAddCoSpeaker = false;
    bool primaryExists = false;
    bool iAmPrimary = false;
};

// The rows of the sheet, in the order they stand.
enum class MemberItem {
    header,
    divider,
    viewProfile,
    camWatch,
    mention,
    privateMessage,
    giveMic,
    giveCoMic,
    takeMic,
    kickMic,
    kickQueue,
    renewTime,
    openTime,
    kick,
    banRoom,
    banGlobal,
    warn,
    viewIp,
    suspend,
    ignore,
    unignore,
    joinCoMic,
};

// The rows I am offered for this member, given my access. The gates only show rows: the
// server decides on every call by itself.
[[nodiscard]] QList<MemberItem> visibleItems(const MemberSheetInputs& inputs, const core::RoomAccess& gates);

// The translation key of a row's title ("" for the header and the dividers).
[[nodiscard]] const char* memberItemKey(MemberItem item);

// The rows whose icon is drawn in a warning colour.
[[nodiscard]] bool isDestructive(MemberItem item);

}  // namespace kv::admin
