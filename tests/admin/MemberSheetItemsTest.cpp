// Which rows the member sheet offers, over my access and what the room knows of the member.
#include "admin/MemberSheetItems.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kv::admin::MemberItem;
using kv::admin::MemberSheetInputs;
using kv::admin::visibleItems;
using kv::core::RoomAccess;

using enum MemberItem;

// Role and permission keys are filled separately, and the keys default to none. A case such as
// accessOf("guest") or accessOf("admin") therefore tests what the role brings by itself, while
// accessOf("helper", {"mic.give"}) tests what one key adds.
RoomAccess accessOf(const char* role, std::initializer_list<const char*> keys = {})
{
    RoomAccess a;
    a.role = QString::fromLatin1(role);
    for (const char* k : keys)
        a.permissions.insert(QString::fromLatin1(k));
    return a;
}

// The starting point for someone else's sheet: just the uid and name are set here, and a case
// switches on the flags it is about. A fresh value comes back per call, so a flag changed in one
// case can't reach another.
MemberSheetInputs other()
{
    MemberSheetInputs in;
    in.targetUid = QStringLiteral("u-2");
    in.displayName = QStringLiteral("Guest Gigi");
    return in;
}

// Keeps the uid and name of other(), so isSelf is the one difference between the two starting
// points, and a different list of rows can be put down to it.
MemberSheetInputs me()
{
    MemberSheetInputs in = other();
    in.isSelf = true;
    return in;
}

// inputs is a function so that a case can name other or me directly, or pass a lambda that starts
// from one of them and sets flags. It runs inside the test body, not when the table is built.
struct ItemsCase {
    const char* name;
    RoomAccess access;
    std::function<MemberSheetInputs()> inputs;
    QList<MemberItem> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ItemsCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const ItemsCase& c, std::ostream* os) { *os << c.name; }

class VisibleItems : public ::testing::TestWithParam<ItemsCase> {};

// Whole lists are compared, so a surplus row, a missing divider or two swapped rows fail just like
// a missing row. A new MemberItem that shows up in one of these situations needs its place added
// to the expected lists.
TEST_P(VisibleItems, OffersExactlyTheseRowsInOrder)
{
    const ItemsCase& c = GetParam();
    EXPECT_EQ(visibleItems(c.inputs(), c.access), c.expected);
}

const QList<MemberItem> kGuestOnOther{header, divider, mention, divider, ignore};

// The cases go from my own sheet to a guest's view of others, then microphone rights, then
// moderation. The last group tells the roles apart: master gets banRoom without banGlobal, while
// admin and support get both. Helper cases show single keys at work: user.block_chat alone brings
// suspend, and user.kick with user.warn brings those two rows but no ban. viewIp appears for the
// helper in each of its cases, whichever key it holds.
INSTANTIATE_TEST_SUITE_P(
    Rows, VisibleItems,
    ::testing::Values(
        ItemsCase{"MyOwnSheetWithoutMicRightsIsHeaderAndDivider", accessOf("guest"), me, {header, divider}},
        ItemsCase{"MyOwnRoyalSheetAddsTheProfile", accessOf("guest"),
                  [] {
                      auto in = me();
                      in.targetIsRoyal = true;
                      return in;
                  },
                  {header, divider, viewProfile}},
        ItemsCase{"MyOwnSheetWithMicRightsTakesAnotherSpeakersSeatAndJoinsTheCoRow", accessOf("moderator", {"mic.give"}),
                  [] {
                      // iAmPrimary stays false, so the existing primary is someone else: takeMic
                      // stands for that seat, and joinCoMic depends on the free co-speaker place.
                      auto in = me();
                      in.primaryExists = true;
                      in.canAddCoSpeaker = true;
                      return in;
                  },
                  {header, divider, takeMic, joinCoMic}},
        ItemsCase{"MyOwnSheetAsThePrimaryRenewsAndOpensTheTime", accessOf("admin"),
                  [] {
                      auto in = me();
                      in.primaryExists = true;
                      in.iAmPrimary = true;
                      in.iAmOnMic = true;
                      in.canAddCoSpeaker = true;
                      return in;
                  },
                  {header, divider, renewTime, openTime}},
        ItemsCase{"AGuestSeesMentionAndIgnoreOnly", accessOf("guest"), other, kGuestOnOther},
        ItemsCase{"AGuestSeesPrivateMessageWhenTheRoomAllowsIt", accessOf("guest"),
                  [] {
                      auto in = other();
                      in.allowsPrivate = true;
                      return in;
                  },
                  {header, divider, mention, privateMessage, divider, ignore}},
        ItemsCase{"AnIgnoredMemberOffersUnignore", accessOf("guest"),
                  [] {
                      auto in = other();
                      in.isIgnored = true;
                      return in;
                  },
                  {header, divider, mention, divider, unignore}},
        ItemsCase{"AWatchableCameraComesBeforeMention", accessOf("guest"),
                  [] {
                      auto in = other();
                      in.targetBroadcasts = true;
                      return in;
                  },
                  {header, divider, camWatch, mention, divider, ignore}},
        ItemsCase{"ACameraIAlreadyWatchHasNoWatchRow", accessOf("guest"),
                  [] {
                      // Both flags are set on purpose: the broadcast alone would bring camWatch,
                      // as the case before shows, and iWatchTarget has to take it away again.
                      auto in = other();
                      in.targetBroadcasts = true;
                      in.iWatchTarget = true;
                      return in;
                  },
                  kGuestOnOther},
        ItemsCase{"AQueuedMemberWithRoomForACoSpeaker", accessOf("helper", {"mic.give"}),
                  [] {
                      // Differs from the next case just by canAddCoSpeaker, which accounts for
                      // giveCoMic; giveMic and kickQueue stay in both.
                      auto in = other();
                      in.inQueue = true;
                      in.canAddCoSpeaker = true;
                      return in;
                  },
                  {header, divider, mention, giveMic, giveCoMic, kickQueue, divider, viewIp, divider, ignore}},
        ItemsCase{"AQueuedMemberWhenTheCoRowIsFull", accessOf("helper", {"mic.give"}),
                  [] {
                      auto in = other();
                      in.inQueue = true;
                      return in;
                  },
                  {header, divider, mention, giveMic, kickQueue, divider, viewIp, divider, ignore}},
        ItemsCase{"ThePrimarySpeaker", accessOf("helper", {"mic.renew"}),
                  [] {
                      // mic.renew is the sole key, yet the full set of primary rows is expected,
                      // takeMic and kickMic included.
                      auto in = other();
                      in.isPrimary = true;
                      return in;
                  },
                  {header, divider, mention, takeMic, kickMic, renewTime, openTime, divider, viewIp, divider, ignore}},
        ItemsCase{"ACoSpeakerOffersKickMicOnly", accessOf("helper", {"mic.kick"}),
                  [] {
                      auto in = other();
                      in.isCoSpeaker = true;
                      return in;
                  },
                  {header, divider, mention, kickMic, divider, viewIp, divider, ignore}},
        ItemsCase{"AKickAllOnlyMemberIsOfferedGiveMic", accessOf("mic_chief", {"mic.kick_all"}),
                  [] {
                      // mic.kick_all without mic.give still offers giveMic. giveCoMic is absent
                      // because canAddCoSpeaker is left false.
                      auto in = other();
                      in.inQueue = true;
                      return in;
                  },
                  {header, divider, mention, giveMic, kickQueue, divider, viewIp, divider, ignore}},
        ItemsCase{"AMasterBansInTheRoomButNotEverywhere", accessOf("master"), other,
                  {header, divider, mention, divider, kick, banRoom, warn, viewIp, suspend, divider, ignore}},
        ItemsCase{"AnAdminIsOfferedEverything", accessOf("admin"), other,
                  {header, divider, mention, divider, kick, banRoom, banGlobal, warn, viewIp, suspend, divider,
                   ignore}},
        ItemsCase{"SupportBansEverywhere", accessOf("support"), other,
                  {header, divider, mention, divider, kick, banRoom, banGlobal, warn, viewIp, suspend, divider,
                   ignore}},
        ItemsCase{"OneBlockRightShowsSuspend", accessOf("helper", {"user.block_chat"}), other,
                  {header, divider, mention, divider, viewIp, suspend, divider, ignore}},
        ItemsCase{"KickAndWarnRightsOnly", accessOf("helper", {"user.kick", "user.warn"}), other,
                  {header, divider, mention, divider, kick, warn, viewIp, divider, ignore}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
