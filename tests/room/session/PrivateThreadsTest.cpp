/*
 * Exchanges private messages between me and other members of an in-memory room and checks both
 * directions: what an arriving packet does to my threads and what my sends publish. An arrival is
 * judged by my policy, the room's access level and the sender's server-set metadata, and is then
 * stored in a thread or answered with a refusal packet. Further tests cover unread marks, sounds,
 * send spacing, peers who left and the clearing on leave. A test that inspects outgoing packets
 * calls recordSent() first, and packets are exchanged with a member only once the session sees
 * that member in the room.
 */
#include "room/session/SessionFixture.h"

#include <QJsonDocument>

namespace kv::test {
namespace {

using cosmetics::AppSound;

class PrivateThreadsTest : public SessionFixture {
protected:
    // Listens at the hub, so it sees what each participant publishes, together with the
    // addressees. It has to run before the traffic it should catch: without it the list stays
    // empty, and a check that nothing was sent would prove nothing.
    void recordSent()
    {
        QObject::connect(&hub, &room::sfu::MemoryHub::dataPublished, &hub,
                         [this](const QString&, const QString& sender, const QByteArray& payload,
                                const QStringList& to) { sent.append({sender, QJsonDocument::fromJson(payload).object(), to}); });
    }
    struct Sent {
        QString sender;
        QJsonObject packet;
        QStringList to;
    };
    // Keeps the order of publishing, so first() is the earliest packet of that sender.
    QList<Sent> sentBy(const QString& sender) const
    {
        QList<Sent> out;
        for (const auto& s : sent)
            if (s.sender == sender)
                out.append(s);
        return out;
    }
    // Counts a notice only if it is addressed to this peer and nobody else; one sent more widely
    // would not be found. The comparison needs a JSON true, so a packet without the key does not
    // match.
    QList<Sent> refusalsTo(const QString& peer) const
    {
        QList<Sent> out;
        for (const auto& s : sentBy("me"))
            if (s.packet.value("privateRefused") == QJsonValue(true) && s.to == QStringList{peer})
                out.append(s);
        return out;
    }
    // A private line as the member writes it, flags and all.
    static QJsonObject privateLine(const QString& text, bool claimSupport = false, bool claimMod = false)
    {
        // The senderName matches no member, so a test can tell whether the session believes the
        // packet or the name it knows from the room.
        QJsonObject o{{"type", "private"}, {"senderName", "whoever"}, {"text", text}, {"targetId", "me"}, {"ts", 1}};
        // A flag that is not claimed is left out of the packet and not written as false.
        if (claimSupport)
            o.insert("senderIsSupport", true);
        if (claimMod)
            o.insert("senderIsMod", true);
        return o;
    }
    // Runs the send to its end and returns the session's own answer, where false means that the
    // message was refused.
    bool sendTo(const QString& peer, const QString& text)
    {
        return await(session->sendPrivateMessage(peer, text));
    }
    // A peer without a thread gives an empty list, so a missing thread and an empty one look the
    // same here.
    QStringList textsOf(const QString& peer) const
    {
        QStringList out;
        for (const auto& m : session->privateThreadOf(peer))
            out << m.text;
        return out;
    }
    // A running total and not the number since the last call, so tests compare it before and after
    // an arrival.
    int privateSounds() const { return int(session->soundEffects().played().count(AppSound::privateMsg)); }

    QList<Sent> sent;
};

// ---- the gate: my policy x the room's access x what the server says the sender is ----

struct GateRow {
    // Also becomes the test's name in gtest, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    const char* myPolicy;
    const char* roomAccess;
    // Goes into my own profile and says nothing about the sender.
    bool iAmStaff;
    const char* senderRole;      // in the sender's server-set metadata
    const char* senderColorKey;  // "" for none
    bool claimSupport;           // what the payload says
    bool claimMod;
    bool threadExists;
    bool peerLeft;  // the thread's peer left and came back
    bool accepted;
};

class PrivateGateTest : public PrivateThreadsTest, public ::testing::WithParamInterface<GateRow> {};

// The whole situation is built before the one packet under test: profile, join, peer, existing
// thread, and the peer's leaving and return. The "knock" then meets the gate exactly once, and the
// outcome is either a stored line or a notice back to the sender.
TEST_P(PrivateGateTest, AnArrivalPassesOrIsRefusedWithANotice)
{
    const GateRow& row = GetParam();
    recordSent();
    session->profile().myPrivatePolicy = QString::fromLatin1(row.myPolicy);
    session->profile().roomPmAccess = QString::fromLatin1(row.roomAccess);
    session->profile().iAmStaffOrPermitted = row.iAmStaff;
    connectAs("me", "Mona");
    // The role goes into the metadata and the claims go into the packet, so a row can make the two
    // disagree. The gate has to follow the metadata.
    QJsonObject meta{{"role", row.senderRole}};
    if (*row.senderColorKey)
        meta.insert("colorKey", row.senderColorKey);
    // A pointer, because the peer who comes back below is a new room object.
    room::sfu::Room* omar = &member("omar", "Omar", meta);
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    if (row.threadExists) {
        // An earlier message of mine opened the thread.
        core::ChatMessage mine;
        // Stored directly and not sent, so a row can have a thread even where the room's access
        // would stop my own message.
        mine.type = "private";
        mine.senderId = "me";
        mine.targetId = QStringLiteral("omar");
        mine.text = "hello";
        session->addPrivateMessage(mine, false);
    }
    if (row.peerLeft) {
        // The session must notice the departure before the peer returns, or the thread would not
        // be marked as left.
        await(omar->disconnect());
        ASSERT_TRUE(waitUntil([&] { return session->hasPeerLeft("omar"); }));
        omar = &member("omar", "Omar", meta);
        ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    }
    memberSend(*omar, privateLine("knock", row.claimSupport, row.claimMod));
    if (row.accepted) {
        ASSERT_TRUE(waitUntil([&] { return textsOf("omar").contains("knock"); }));
        // An accepted arrival also marks the thread as unread, and no notice goes back to the
        // peer.
        EXPECT_TRUE(session->hasUnreadThread("omar"));
        EXPECT_TRUE(refusalsTo("omar").isEmpty());
        // A left peer who writes again starts a new thread.
        if (row.peerLeft) {
            EXPECT_EQ(textsOf("omar"), QStringList{"knock"});
        }
    } else {
        // The notice is waited for first. Once it is out, the packet has been judged, so the
        // missing text is a refusal and not merely a late arrival.
        ASSERT_TRUE(waitUntil([&] { return !refusalsTo("omar").isEmpty(); }));
        EXPECT_FALSE(textsOf("omar").contains("knock"));
        // Comparing the whole object shows that the notice carries nothing else, neither the
        // refused text nor a reason.
        EXPECT_EQ(refusalsTo("omar").first().packet,
                  (QJsonObject{{"type", "system"}, {"privateRefused", true}, {"senderId", "me"}}));
    }
}

// An arrival needs the consent of both the room and me. Room level "none" stops even an open
// thread; "moderators" needs me to be staff and the sender to have a colour key other than guest.
// Under my own "none" or "moderators" an open thread still passes, but not after that peer has
// left. My "moderators" also lets confirmed staff in, even after a return. Support confirmed by
// metadata passes the room's level and my policy, while a claim in the packet alone gains nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrivateGateTest,
    ::testing::Values(
        // name, policy, room, me staff, sender role, colour key, claims support, claims mod, thread, left, accepted
        GateRow{"everyoneEverywhere", "everyone", "everyone", false, "guest", "", false, false, false, false, true},
        GateRow{"myNoneRefusesAStranger", "none", "everyone", false, "guest", "", false, false, false, false, false},
        GateRow{"myNoneLetsAThreadThrough", "none", "everyone", false, "guest", "", false, false, true, false, true},
        GateRow{"myNoneAfterThePeerLeft", "none", "everyone", false, "guest", "", false, false, true, true, false},
        GateRow{"myNoneLetsSupportThrough", "none", "everyone", false, "support", "", true, false, false, false, true},
        GateRow{"myNoneRefusesForgedSupport", "none", "everyone", false, "guest", "", true, false, false, false, false},
        GateRow{"myModeratorsLetsStaffThrough", "moderators", "everyone", false, "admin", "", false, true, false, false,
                true},
        GateRow{"myModeratorsRefusesForgedStaff", "moderators", "everyone", false, "guest", "", false, true, false,
                false, false},
        GateRow{"myModeratorsRefusesAGuest", "moderators", "everyone", false, "guest", "", false, false, false, false,
                false},
        GateRow{"myModeratorsLetsAThreadThrough", "moderators", "everyone", false, "guest", "", false, false, true,
                false, true},
        GateRow{"myModeratorsAfterTheStaffLeft", "moderators", "everyone", false, "master", "", false, true, true, true,
                true},
        GateRow{"roomNoneRefusesEvenAThread", "everyone", "none", false, "guest", "", false, false, true, false, false},
        GateRow{"roomNoneLetsSupportThrough", "everyone", "none", false, "support", "", true, false, false, false,
                true},
        GateRow{"roomNoneRefusesForgedSupport", "everyone", "none", false, "guest", "", true, false, false, false,
                false},
        GateRow{"roomModeratorsRefusesANonStaffMe", "everyone", "moderators", false, "admin", "red", false, true, false,
                false, false},
        GateRow{"roomModeratorsStaffMeAndARole", "everyone", "moderators", true, "guest", "red", false, false, false,
                false, true},
        GateRow{"roomModeratorsStaffMeAndAGuestKey", "everyone", "moderators", true, "guest", "guest", false, false,
                false, false, false},
        GateRow{"roomModeratorsStaffMeNoKey", "everyone", "moderators", true, "guest", "", false, false, true, false,
                false},
        GateRow{"roomModeratorsLetsSupportThrough", "none", "moderators", false, "support", "", true, false, false,
                false, true}),
    [](const ::testing::TestParamInfo<GateRow>& info) { return std::string(info.param.name); });

// ---- the sender's side of the same rules ----

struct RoomAllowsRow {
    const char* name;
    const char* roomAccess;
    bool iAmStaff;
    bool iAmSupport;
    // An empty string leaves colorKey out of the metadata. Under "moderators" that has the same
    // outcome as the key "guest".
    const char* peerColorKey;
    bool allowed;
};

class RoomAllowsPrivateTest : public PrivateThreadsTest, public ::testing::WithParamInterface<RoomAllowsRow> {};

// Checks the prediction and the act together: roomAllowsPrivate() must agree with what the send
// returns, and a refused message must leave neither a local line nor a packet.
TEST_P(RoomAllowsPrivateTest, TheRoomsAccessDecidesWhatISend)
{
    const RoomAllowsRow& row = GetParam();
    recordSent();
    session->profile().roomPmAccess = QString::fromLatin1(row.roomAccess);
    session->profile().iAmStaffOrPermitted = row.iAmStaff;
    session->profile().iAmSupport = row.iAmSupport;
    connectAs("me", "Mona");
    // The role is guest in all rows, so it is the colour key that decides whether the peer counts
    // as having a role.
    QJsonObject meta{{"role", "guest"}};
    if (*row.peerColorKey)
        meta.insert("colorKey", row.peerColorKey);
    member("omar", "Omar", meta);
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    EXPECT_EQ(session->roomAllowsPrivate("omar"), row.allowed);
    EXPECT_EQ(sendTo("omar", "hi"), row.allowed);
    // Gives a stray packet time to show up before the refused rows count zero.
    settle();
    EXPECT_EQ(textsOf("omar"), row.allowed ? QStringList{"hi"} : QStringList{});
    EXPECT_EQ(sentBy("me").size(), row.allowed ? 1 : 0);
}

// "none" stops even staff writing to a peer with a role, but not support. Under "moderators",
// staff may write to a peer with the key "red", but not to one with "guest" or no key. A level
// that is not known, here "sometimes", is treated as allowed.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoomAllowsPrivateTest,
    ::testing::Values(RoomAllowsRow{"everyone", "everyone", false, false, "", true},
                      RoomAllowsRow{"none", "none", true, false, "red", false},
                      RoomAllowsRow{"noneButISupport", "none", false, true, "", true},
                      RoomAllowsRow{"moderatorsGuestMe", "moderators", false, false, "red", false},
                      RoomAllowsRow{"moderatorsStaffToARole", "moderators", true, false, "red", true},
                      RoomAllowsRow{"moderatorsStaffToAGuest", "moderators", true, false, "guest", false},
                      RoomAllowsRow{"moderatorsStaffToNoKey", "moderators", true, false, "", false},
                      RoomAllowsRow{"unknownLevelAllows", "sometimes", false, false, "", true}),
    [](const ::testing::TestParamInfo<RoomAllowsRow>& info) { return std::string(info.param.name); });

// ---- threads ----

TEST_F(PrivateThreadsTest, MyMessageGoesToThePeerOnlyWithTheRecordOfMe)
{
    recordSent();
    session->profile().myTextColor = QStringLiteral("#FF0000");
    session->profile().iAmStaffOrPermitted = true;
    connectAs("me", "Mona");
    member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    // The text has spaces at both ends and a placeholder in the middle. The ends are trimmed and
    // %NEWUSER% goes out unexpanded. The 100-character quote is longer than a reply may carry.
    ASSERT_TRUE(await(session->sendPrivateMessage("omar", "  hello %NEWUSER%  ", QStringLiteral("Omar"),
                                                  QString(100, QLatin1Char('x')))));
    settle();
    const auto out = sentBy("me");
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.first().to, QStringList{"omar"});
    const QJsonObject p = out.first().packet;
    EXPECT_EQ(p.value("type"), "private");
    EXPECT_EQ(p.value("text"), "hello %NEWUSER%");
    EXPECT_EQ(p.value("targetId"), "omar");
    EXPECT_EQ(p.value("textColor"), "#FF0000");
    // This claim comes from iAmStaffOrPermitted in my profile.
    EXPECT_EQ(p.value("senderIsMod"), true);
    // The 100 characters are cut to 80 and an ellipsis is added, which makes 81.
    EXPECT_EQ(p.value("replyToText").toString(), QString(80, QLatin1Char('x')) + QStringLiteral("…"));
    // The local copy holds the same trimmed text that went to the peer.
    EXPECT_EQ(textsOf("omar"), QStringList{"hello %NEWUSER%"});
    // My own message never marks the thread unread.
    EXPECT_FALSE(session->hasUnreadThread("omar"));
    EXPECT_EQ(session->unreadThreadCount(), 0);
}

// Spacing is counted for each peer separately, on a clock moved by hand. After the first send at 0
// ms, the try at 499 ms fails and the one at 500 ms passes, so the limit itself is enough. The
// failed try does not restart the wait, or the send 1 ms later would fail too.
TEST_F(PrivateThreadsTest, OneSendPerPeerPer500MsTwoPeersAtOnce)
{
    recordSent();
    connectAs("me", "Mona");
    member("omar", "Omar");
    member("sara", "Sara");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar") && session->isPeerInRoom("sara"); }));
    EXPECT_TRUE(sendTo("omar", "one"));
    EXPECT_TRUE(sendTo("sara", "one"));
    // A public line has its own key too.
    EXPECT_TRUE(await(session->sendRoomChat("public one")));
    scheduler.advance(499ms);
    EXPECT_FALSE(sendTo("omar", "two"));
    scheduler.advance(1ms);
    EXPECT_TRUE(sendTo("omar", "three"));
    // The refused "two" leaves no trace in the thread.
    EXPECT_EQ(textsOf("omar"), (QStringList{"one", "three"}));
    EXPECT_EQ(textsOf("sara"), QStringList{"one"});
}

// A thread holds 200 messages. The 201st arrival pushes out text "1", so the thread then runs from
// "2" to "201".
TEST_F(PrivateThreadsTest, TheTwoHundredAndFirstMessageDropsTheFirst)
{
    connectAs("me", "Mona");
    for (int i = 1; i <= 201; ++i) {
        core::ChatMessage m;
        m.type = "private";
        m.senderId = "omar";
        m.senderName = "Omar";
        m.text = QString::number(i);
        session->addPrivateMessage(m, true);
    }
    const auto thread = session->privateThreadOf("omar");
    ASSERT_EQ(thread.size(), 200);
    EXPECT_EQ(thread.first().text, "2");
    EXPECT_EQ(thread.last().text, "201");
    // No such member is in the room in this test, so the name can only come from the messages'
    // senderName.
    EXPECT_EQ(session->privatePeerName("omar"), "Omar");
}

TEST_F(PrivateThreadsTest, ThreadsKeepTheOrderTheyWereCreatedIn)
{
    connectAs("me", "Mona");
    // Two of the peers write a second time. That adds to their threads but does not move them, so
    // the order follows the first message and not the latest.
    for (const char* peer : {"zed", "amal", "omar", "amal", "zed"}) {
        core::ChatMessage m;
        m.type = "private";
        m.senderId = QString::fromLatin1(peer);
        m.text = "x";
        session->addPrivateMessage(m, false);
    }
    EXPECT_EQ(session->privateThreads().peers(), (QStringList{"zed", "amal", "omar"}));
    // Deleting one thread leaves the others in their order.
    session->deletePrivateThread("amal");
    EXPECT_EQ(session->privateThreads().peers(), (QStringList{"zed", "omar"}));
}

TEST_F(PrivateThreadsTest, ArrivalSoundsUnlessThePeersPanelIsOpen)
{
    connectAs("me", "Mona");
    auto& omar = member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    // Arrival sounds need this delay to have fired; without it the count below would not reach 1.
    ASSERT_TRUE(scheduler.fireDelay(1200ms));
    memberSend(omar, privateLine("first"));
    ASSERT_TRUE(waitUntil([&] { return textsOf("omar").size() == 1; }));
    EXPECT_EQ(privateSounds(), 1);
    EXPECT_EQ(session->unreadThreadCount(), 1);
    // With this peer's panel open, the second line is stored like the first but adds no sound.
    session->setOpenThreadPeer(QStringLiteral("omar"));
    memberSend(omar, privateLine("second"));
    ASSERT_TRUE(waitUntil([&] { return textsOf("omar").size() == 2; }));
    EXPECT_EQ(privateSounds(), 1);
    session->markThreadRead("omar");
    EXPECT_EQ(session->unreadThreadCount(), 0);
    // The name the room knows wins over the name a member writes.
    EXPECT_EQ(session->privatePeerName("omar"), "Omar");
}

TEST_F(PrivateThreadsTest, AnIgnoredMembersPrivateTextStillArrives)
{
    connectAs("me", "Mona");
    auto& omar = member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    // The ignore list makes the classifier reject public lines and reactions, but it does not hold
    // back private ones.
    session->setIgnored("omar", true);
    memberSend(omar, privateLine("still here"));
    ASSERT_TRUE(waitUntil([&] { return textsOf("omar").contains("still here"); }));
}

TEST_F(PrivateThreadsTest, ALeftPeerIsRefusedUntilANewChatStarts)
{
    recordSent();
    connectAs("me", "Mona");
    auto* omar = &member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    ASSERT_TRUE(sendTo("omar", "before"));
    // Leaving marks the thread, and coming back does not lift the mark, so the old lines stay
    // readable while sending is refused.
    await(omar->disconnect());
    ASSERT_TRUE(waitUntil([&] { return session->hasPeerLeft("omar"); }));
    omar = &member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    // 600 ms is more than the 500 ms spacing between sends, so the refusal below comes from the
    // mark and not from sending too soon.
    scheduler.advance(600ms);
    EXPECT_FALSE(sendTo("omar", "refused"));
    EXPECT_EQ(textsOf("omar"), QStringList{"before"});
    // Opening a chat again clears the old thread; then it goes.
    session->rememberPeerName("omar", "Omar");
    // Removes the old lines along with the mark, which is why the thread afterwards holds only
    // "again".
    session->clearLeftThread("omar");
    EXPECT_FALSE(session->hasPeerLeft("omar"));
    // The clock has not moved since the refused try, so a refusal does not use up the peer's turn.
    EXPECT_TRUE(sendTo("omar", "again"));
    EXPECT_EQ(textsOf("omar"), QStringList{"again"});
}

// Each attempt fails for a different reason: no connection, blank text, no peer id, a peer who is
// not in the room, and a chat block.
TEST_F(PrivateThreadsTest, NothingGoesWhenBlockedEmptyGoneOrAlone)
{
    recordSent();
    EXPECT_FALSE(sendTo("omar", "not connected"));
    connectAs("me", "Mona");
    member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    EXPECT_FALSE(sendTo("omar", "   "));
    EXPECT_FALSE(sendTo("", "no peer"));
    EXPECT_FALSE(sendTo("nobody", "not in the room"));
    // There is no separate feature name for private messages here; a block on "chat" covers them
    // as well.
    session->applyModeration(QJsonObject{{"action", "block"}, {"targetUid", "me"}, {"feature", "chat"}, {"byName", "Mod"}});
    ASSERT_TRUE(session->chatBlocked());
    EXPECT_FALSE(sendTo("omar", "blocked"));
    settle();
    // The return values alone would not show that nothing went out, so the hub's record is checked
    // for all five attempts together.
    EXPECT_TRUE(sentBy("me").isEmpty());
}

TEST_F(PrivateThreadsTest, ARefusalDeletesTheThreadAndNamesWhoRefused)
{
    connectAs("me", "Mona");
    auto& omar = member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    QStringList refusedBy;
    session->callbacks().onPrivateRefused = [&](QString name) { refusedBy << name; };
    ASSERT_TRUE(sendTo("omar", "hi"));
    // The classifier rejects a system packet from a member, yet this one has an effect because of
    // privateRefused. Its senderId is forged to show that it is not used.
    memberSend(omar, {{"type", "system"}, {"privateRefused", true}, {"senderId", "forged"}});
    ASSERT_TRUE(waitUntil([&] { return !refusedBy.isEmpty(); }));
    // The callback gets the name of the member who really sent the packet.
    EXPECT_EQ(refusedBy, QStringList{"Omar"});
    // The thread already held my "hi"; the refusal removes it with everything in it.
    EXPECT_FALSE(session->privateThreads().contains("omar"));
}

TEST_F(PrivateThreadsTest, LeavingEmptiesThreadsMarksAndNames)
{
    connectAs("me", "Mona");
    auto& omar = member("omar", "Omar");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar"); }));
    memberSend(omar, privateLine("hi"));
    // Makes sure that a thread and an unread mark exist first, so finding them gone after the
    // leave means something.
    ASSERT_TRUE(waitUntil([&] { return session->unreadThreadCount() == 1; }));
    await(session->leave());
    EXPECT_TRUE(session->privateThreads().isEmpty());
    EXPECT_EQ(session->unreadThreadCount(), 0);
    EXPECT_TRUE(session->privatePeerNames().isEmpty());
    EXPECT_FALSE(session->isPeerInRoom("omar"));
}

}  // namespace
}  // namespace kv::test
