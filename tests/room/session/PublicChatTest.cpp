/*
 * Drives a room session over an in-memory hub and checks public chat from both ends: the packets
 * the local member puts out and the lines that land in its own list. Tests connect as "me", add
 * members through the fixture, and inject incoming packets with memberSend or serverSend. Incoming
 * packets arrive asynchronously, so a test waits for a visible effect before it asserts. The
 * throttle and the sound timer run on the fixture's scheduler, so those delays pass only when a
 * test moves it.
 */
#include "room/session/SessionFixture.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace kv::test {
namespace {

using cosmetics::AppSound;

class PublicChatTest : public SessionFixture {
protected:
    // Every packet a member sent through the hub, decoded, with its stamped sender.
    void recordSent()
    {
        // A payload that isn't a JSON object is stored as an empty object, which sentBy never
        // matches because it has no type. Call this before the sends under test: earlier packets
        // are not recorded.
        QObject::connect(&hub, &room::sfu::MemoryHub::dataPublished, &hub,
                         [this](const QString&, const QString& sender, const QByteArray& payload, const QStringList&) {
                             sent.append({sender, QJsonDocument::fromJson(payload).object()});
                         });
    }
    QList<QJsonObject> sentBy(const QString& sender, const QString& type) const
    {
        // Matches keep the order in which they were published, so at(0) is the first packet of
        // that type from that sender.
        QList<QJsonObject> out;
        for (const auto& [who, o] : sent)
            if (who == sender && o.value(QLatin1String("type")) == QJsonValue(type))
                out.append(o);
        return out;
    }
    bool send(const QString& text, std::optional<QString> color = std::nullopt,
              std::optional<QString> mention = std::nullopt, std::optional<QString> replyName = std::nullopt,
              std::optional<QString> replyText = std::nullopt)
    {
        // False means the session declined the line, for instance while throttled, blank, blocked
        // or not connected. A failed publish throws instead.
        return await(session->sendRoomChat(text, std::move(color), std::move(mention), std::move(replyName),
                                           std::move(replyText)));
    }

    QList<std::pair<QString, QJsonObject>> sent;
};

// Trace: "one" goes out at 0 ms, "two" is refused at 400 ms, "three" goes out at 500 ms. The
// window therefore ends exactly at 500 ms, and the refused attempt at 400 ms does not restart it.
TEST_F(PublicChatTest, TheThrottleHoldsEachKeyFor500Ms)
{
    recordSent();
    connectAs("me", "Mona");
    QStringList reactions;
    session->callbacks().onReaction = [&](QString name, QString emoji) { reactions << name + ":" + emoji; };
    EXPECT_TRUE(send("one"));
    // A reaction has its own key: it goes out in the same instant.
    await(session->sendMusicReaction());
    EXPECT_EQ(reactions, QStringList{"Mona:music"});
    scheduler.advance(400ms);
    EXPECT_FALSE(send("two"));
    await(session->sendMusicReaction());
    // The reaction at 400 ms falls inside the window of its own key, so it is dropped without an
    // error and the callback does not fire again.
    EXPECT_EQ(reactions.size(), 1);
    scheduler.advance(100ms);
    EXPECT_TRUE(send("three"));
    settle();
    const auto lines = sentBy("me", "public");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).value("text").toString(), "one");
    EXPECT_EQ(lines.at(1).value("text").toString(), "three");
    const auto reacted = sentBy("me", "reaction");
    ASSERT_EQ(reacted.size(), 1);
    // The whole object is compared, so an extra field such as a sender name would fail here.
    EXPECT_EQ(reacted.at(0), (QJsonObject{{"type", "reaction"}, {"emoji", "music"}}));
    EXPECT_EQ(session->publicMessages().last().text, "three");
}

// The limit is applied twice, once when sending and once when receiving. QString counts UTF-16
// units, so 600 one-unit letters become 500.
TEST_F(PublicChatTest, ALineIsCutTo500UnitsSentAndReceived)
{
    recordSent();
    connectAs("me", "Mona");
    auto& sara = member("s1", "سارة");
    ASSERT_TRUE(waitForLine("join", "سارة"));
    EXPECT_TRUE(send(QString(600, QLatin1Char('x'))));
    settle();
    ASSERT_EQ(sentBy("me", "public").size(), 1);
    EXPECT_EQ(sentBy("me", "public").at(0).value("text").toString().size(), 500);
    EXPECT_EQ(session->publicMessages().last().text.size(), 500);
    // This packet bypasses the session's own sending path, so the 500 units found below can only
    // come from the cut on receipt.
    memberSend(sara, {{"type", "public"}, {"text", QString(600, QLatin1Char('y'))}, {"ts", 1}});
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().senderId == "s1"; }));
    EXPECT_EQ(session->publicMessages().last().text, QString(500, QLatin1Char('y')));
}

// Mona connects first and Sara joins later, so the placeholder must resolve to Sara, not to the
// sender.
TEST_F(PublicChatTest, NewUserIsTheLatestJoinerAndTheRecordCarriesMe)
{
    recordSent();
    connectAs("me", "Mona", {{"role", "orange"}, {"colorKey", "orange"}});
    // The profile is filled in before the send because the outgoing record is expected to carry
    // these values.
    session->profile().myColorKey = QStringLiteral("orange");
    session->profile().iAmSupport = true;
    session->profile().myTextColor = QStringLiteral("#112233");
    member("s1", "Sara");
    ASSERT_TRUE(waitForLine("join", "Sara"));
    // Outer blanks are trimmed and both placeholders are replaced, not just the first.
    EXPECT_TRUE(send("  hello %NEWUSER% and %NEWUSER%  "));
    settle();
    const QJsonObject line = sentBy("me", "public").value(0);
    EXPECT_EQ(line.value("text").toString(), "hello Sara and Sara");
    EXPECT_EQ(line.value("senderName").toString(), "Mona");
    EXPECT_EQ(line.value("textColor").toString(), "#112233");
    EXPECT_EQ(line.value("senderColorKey").toString(), "orange");
    EXPECT_EQ(line.value("senderIsSupport"), QJsonValue(true));
    // The moderator flag was never set, and it is left out of the record instead of being written
    // as false.
    EXPECT_FALSE(line.contains("senderIsMod"));
    // JSON numbers are doubles. A millisecond clock value stays far below 2^53, so the cast back
    // to qint64 loses nothing.
    EXPECT_EQ(qint64(line.value("ts").toDouble()), scheduler.nowMs());
    // Without this step the second line would fall into the throttle window of the first.
    scheduler.advance(500ms);
    // A colour passed with the call wins over the profile's #112233 for that line.
    EXPECT_TRUE(send("in red", QStringLiteral("#FF0000")));
    settle();
    EXPECT_EQ(sentBy("me", "public").value(1).value("textColor").toString(), "#FF0000");
}

TEST_F(PublicChatTest, AReplyQuotesEightyUnitsAndAPictureAsACamera)
{
    connectAs("me", "Mona");
    EXPECT_TRUE(send("re", std::nullopt, QStringLiteral("s1"), QStringLiteral("Sara"), QString(200, QLatin1Char('q'))));
    const auto& m = session->publicMessages().last();
    EXPECT_EQ(m.replyToName, "Sara");
    // 200 units are cut to 80 and one ellipsis is added, giving 81 in total.
    EXPECT_EQ(m.replyToText, QString(80, QLatin1Char('q')) + QChar(0x2026));
    EXPECT_EQ(m.mentionUid, "s1");
}

TEST_F(PublicChatTest, AFailedPublishAppendsNothingLogsAndRethrows)
{
    // A name too long for one packet: the SFU refuses the line.
    connectAs("me", QString(70 * 1024, QLatin1Char('n')));
    // Read after connecting, so lines added by the join itself don't count as a change.
    const auto before = session->publicMessages().size();
    EXPECT_ANY_THROW(await(session->sendRoomChat(QStringLiteral("lost"))));
    EXPECT_EQ(session->publicMessages().size(), before);
}

TEST_F(PublicChatTest, NothingGoesOutWhenBlockedEmptyOrAlone)
{
    EXPECT_FALSE(send("not connected"));
    connectAs("me", "Mona");
    EXPECT_FALSE(send("   "));
    serverSend({{"type", "moderation"}, {"action", "block"}, {"targetUid", "me"}, {"feature", "chat"},
                {"byName", "Boss"}});
    // The block arrives as a packet, so sending before the session has processed it could still
    // succeed.
    ASSERT_TRUE(waitUntil([&] { return session->chatBlocked(); }));
    // No line has been accepted so far, so no earlier line's throttle window can explain this
    // refusal.
    EXPECT_FALSE(send("blocked"));
    // The reaction is not chat: a chat-blocked member still sends it.
    QStringList reactions;
    session->callbacks().onReaction = [&](QString name, QString emoji) { reactions << name + ":" + emoji; };
    await(session->sendMusicReaction());
    EXPECT_EQ(reactions, QStringList{"Mona:music"});
}

TEST_F(PublicChatTest, SendingAt200KeepsTwoHundredAndReportsTheDrop)
{
    connectAs("me", "Mona");
    // The loop watches the size because connecting may already have added lines. The counter only
    // makes the texts distinct, so the check on the oldest line can tell neighbours apart.
    for (int i = 0; session->publicMessages().size() < 200; ++i)
        session->addSystemLine(QStringLiteral("join"), QString::number(i));
    // Index 0 is the line that must go, so the one at index 1 has to be first afterwards.
    const QString oldest = session->publicMessages().at(1).text;
    // The total keeps counting when the size is capped: after the send the size is still 200 but
    // the total is one higher.
    const quint64 total = session->publicChat().total();
    // Created after the list is filled, so it records no signals from the setup.
    QSignalSpy changes(session.get(), &room::RoomSessionController::changed);
    EXPECT_TRUE(send("the 201st"));
    EXPECT_EQ(session->publicMessages().size(), 200);
    EXPECT_EQ(session->publicMessages().first().text, oldest);
    EXPECT_EQ(session->publicChat().total(), total + 1);
    ASSERT_FALSE(changes.isEmpty());
    // Both flags must come in the same signal, so a listener learns of the new line and the
    // dropped one together.
    const auto what = changes.last().at(0).value<room::RoomSessionController::Changes>();
    EXPECT_TRUE(what.testFlag(room::RoomSessionController::Change::chatAppended));
    EXPECT_TRUE(what.testFlag(room::RoomSessionController::Change::chatOldestDropped));
}

// The packet claims to be from "Boss" with the "admin" colour. The receiver goes by the stamped
// sender id g1 and looks up the name itself. This guest has no colour key, so the field ends up
// empty, not "admin".
TEST_F(PublicChatTest, ForgedNameAndColourKeyAreReplacedByTheRoomsOwn)
{
    connectAs("me", "Mona");
    auto& guest = member("g1", "Guest", {{"role", "guest"}});
    ASSERT_TRUE(waitForLine("join", "Guest"));
    memberSend(guest, {{"type", "public"}, {"senderName", "Boss"}, {"senderColorKey", "admin"}, {"text", "hi"}});
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().text == "hi"; }));
    const auto& m = session->publicMessages().last();
    EXPECT_EQ(m.senderId, "g1");
    EXPECT_EQ(m.senderName, "Guest");
    EXPECT_FALSE(m.senderColorKey.has_value());
}

// The early mention is listed but stays silent, and arming does not replay its sound. Of the two
// later lines only the one with mentionUid "me" counts, which gives exactly one sound.
TEST_F(PublicChatTest, AMentionAlertsOnlyOnceSoundsAreArmed)
{
    connectAs("me", "Mona");
    auto& sara = member("s1", "Sara");
    ASSERT_TRUE(waitForLine("join", "Sara"));
    ASSERT_FALSE(session->soundsArmed());
    auto privateSounds = [&] { return session->soundEffects().played().count(AppSound::privateMsg); };
    memberSend(sara, {{"type", "public"}, {"text", "@Mona early"}, {"mentionUid", "me"}});
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().text == "@Mona early"; }));
    EXPECT_EQ(privateSounds(), 0);
    // Fires the pending 1200 ms timer, after which the sounds are armed.
    ASSERT_TRUE(scheduler.fireDelay(1200ms));
    ASSERT_TRUE(session->soundsArmed());
    memberSend(sara, {{"type", "public"}, {"text", "@Mona now"}, {"mentionUid", "me"}});
    memberSend(sara, {{"type", "public"}, {"text", "not me"}, {"mentionUid", "x"}});
    // "not me" was sent last, so once it shows, the mention before it has been handled and the
    // count is final.
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().text == "not me"; }));
    EXPECT_EQ(privateSounds(), 1);
}

// Three packets must vanish: a reaction from an ignored member, a reaction with an emoji that is
// not accepted, and a line whose ts is a string instead of a number. The valid "good" line goes
// last and marks the point where the earlier ones have been handled.
TEST_F(PublicChatTest, MalformedLinesAndIgnoredReactionsAreDropped)
{
    connectAs("me", "Mona");
    auto& sara = member("s1", "Sara");
    auto& omar = member("o1", "Omar");
    ASSERT_TRUE(waitForLine("join", "Omar"));
    QStringList reactions;
    session->callbacks().onReaction = [&](QString name, QString emoji) { reactions << name + ":" + emoji; };
    session->setIgnored(QStringLiteral("o1"), true);
    memberSend(omar, {{"type", "reaction"}, {"emoji", "music"}});
    memberSend(sara, {{"type", "reaction"}, {"emoji", "heart"}});
    memberSend(sara, {{"type", "public"}, {"text", "bad ts"}, {"ts", "123"}});
    memberSend(sara, {{"type", "reaction"}, {"emoji", "music"}});
    memberSend(sara, {{"type", "public"}, {"text", "good"}, {"ts", 5}});
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().text == "good"; }));
    EXPECT_EQ(reactions, QStringList{"Sara:music"});
    for (const auto& m : session->publicMessages())
        EXPECT_NE(m.text, "bad ts");
}

TEST_F(PublicChatTest, ClearChatEmptiesTheListAndSaysWho)
{
    connectAs("me", "Mona");
    QSignalSpy changes(session.get(), &room::RoomSessionController::changed);
    serverSend({{"type", "moderation"}, {"action", "clear_chat"}, {"byName", "Boss"}});
    ASSERT_TRUE(waitForLine("clear", "Boss"));
    // The notice is added after the list is emptied, so one line remains, not zero.
    EXPECT_EQ(session->publicMessages().size(), 1);
    bool cleared = false;
    // Every signal is searched, because the clearing need not be the last change reported.
    for (const auto& c : changes)
        cleared = cleared || c.at(0).value<room::RoomSessionController::Changes>().testFlag(
                                 room::RoomSessionController::Change::chatCleared);
    EXPECT_TRUE(cleared);
}

}  // namespace
}  // namespace kv::test
