/*
 * Checks how server messages about seats, blocks and moderation change a joined session. Two
 * routes are used: serverSend() passes a packet through the room, so its effect has to be waited
 * for, while applyMicState(), applyModeration() and applyBlocks() act directly and can be checked
 * on the next line. Where a sent packet must change nothing, settle() comes before the check.
 * Seat, self-mute and block meet in the microphone, which is why several tests apply them in
 * different orders.
 */
#include "room/session/SessionFixture.h"

#include "room/sfu/memory/MemoryLocalParticipant.h"

#include <QJsonArray>

namespace {

using namespace kv::test;
using kv::cosmetics::AppSound;

// Builds a complete mic_state packet. A null primary means that nobody holds the seat. The lists
// are written even when empty, so a packet without co-speakers clears the earlier ones instead of
// leaving them alone.
QJsonObject micState(const QJsonValue& primary, const QStringList& co = {}, const QStringList& queue = {})
{
    return {{"type", "mic_state"},
            {"primary", primary},
            {"coSpeakers", QJsonArray::fromStringList(co)},
            {"queue", QJsonArray::fromStringList(queue)},
            {"remaining", 30}};
}

// The three First flags describe what happens before the message under test and can be combined;
// "blocked while speaking closes" uses two of them.
struct MicCase {
    const char* name;
    bool selfMuteFirst;
    bool blockFirst;
    bool seatFirst;          // I hold the seat before the message
    const char* primary;     // the message's primary ("" = null)
    bool micOnAfter;
};

// WithParamInterface adds the row to a fixture that is not parameterised itself, so the plain
// TEST_F tests can go on using SessionFixture.
class MicStateTable : public SessionFixture, public ::testing::WithParamInterface<MicCase> {};

// The steps run in the order seat, self-mute, block, message. The seat has to come first, because
// a mute or block applied earlier would keep the microphone from opening at all.
TEST_P(MicStateTable, MyMicrophoneFollowsTheSeat)
{
    const MicCase& c = GetParam();
    connectAs("me", "Mona");
    // Waits until the microphone is really on, so a row that expects it off proves that it closed
    // and not that it never opened.
    if (c.seatFirst) {
        serverSend(micState("me"));
        ASSERT_TRUE(waitUntil([&] { return session->isMyMicOn(); }));
    }
    if (c.selfMuteFirst)
        session->toggleSelfMute();
    if (c.blockFirst)
        serverSend({{"type", "moderation"}, {"action", "block"}, {"targetUid", "me"}, {"feature", "mic"},
                    {"byName", "Mazen"}});
    // Lets the block take effect before the seat message is sent.
    settle();
    // An empty string in the row becomes a JSON null, the packet's form for no speaker.
    serverSend(micState(QString::fromUtf8(c.primary).isEmpty() ? QJsonValue() : QJsonValue(QString::fromUtf8(c.primary))));
    // In a row that changes the speaker, this shows that the message has been handled before the
    // microphone is judged.
    ASSERT_TRUE(waitUntil([&] { return session->micPrimary() == (QString::fromUtf8(c.primary).isEmpty()
                                                                      ? std::nullopt
                                                                      : std::optional<QString>(c.primary)); }));
    // micOpening() must be false as well: while an opening is under way, a microphone that is off
    // is not yet the final answer.
    EXPECT_TRUE(waitUntil([&] { return session->isMyMicOn() == c.micOnAfter && !session->micOpening(); }))
        << c.name;
    // The second look catches a microphone that reaches the expected state and then flips again.
    settle();
    EXPECT_EQ(session->isMyMicOn(), c.micOnAfter) << c.name;
}

// A seat opens the microphone only when neither a self-mute nor a block stands against it. In
// "blocked while speaking closes" the last message names me again, and the repeated seat still
// does not override the block. In "a lost seat closes" the seat goes from me to o1.
INSTANTIATE_TEST_SUITE_P(
    Seats, MicStateTable,
    ::testing::Values(MicCase{"a seat opens the mic", false, false, false, "me", true},
                      MicCase{"self-muted stays off", true, false, false, "me", false},
                      MicCase{"blocked stays off", false, true, false, "me", false},
                      MicCase{"blocked while speaking closes", false, true, true, "me", false},
                      MicCase{"a lost seat closes", false, false, true, "o1", false},
                      MicCase{"no seat stays off", false, false, false, "", false}));

// The seat stays mine throughout, yet neither unmuting nor the unblock turns the microphone back
// on. In this sequence it returns with the next mic_state that names me.
TEST_F(SessionFixture, SelfMuteKeepsABlockedMicrophoneOff)
{
    connectAs("me", "Mona");
    serverSend(micState("me"));
    ASSERT_TRUE(waitUntil([&] { return session->isMyMicOn(); }));
    serverSend({{"type", "moderation"}, {"action", "block"}, {"targetUid", "me"}, {"feature", "mic"}});
    ASSERT_TRUE(waitUntil([&] { return session->micBlocked() && !session->isMyMicOn(); }));
    session->toggleSelfMute();  // muted
    session->toggleSelfMute();  // unmuted: still blocked
    settle();
    EXPECT_FALSE(session->isMyMicOn());
    serverSend({{"type", "moderation"}, {"action", "unblock"}, {"targetUid", "me"}, {"feature", "mic"}});
    ASSERT_TRUE(waitUntil([&] { return !session->micBlocked(); }));
    settle();
    EXPECT_FALSE(session->isMyMicOn());  // unblock alone opens nothing
    serverSend(micState("me"));
    EXPECT_TRUE(waitUntil([&] { return session->isMyMicOn(); }));
    // The publishing options can be read only from the in-memory participant. The cast gives null
    // for any other type, hence the check before use. The voice goes out in mono with echo
    // cancellation.
    auto* local = qobject_cast<kv::room::sfu::MemoryLocalParticipant*>(session->room()->localParticipant());
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->microphoneOptions().stereo);
    EXPECT_TRUE(local->microphoneOptions().echoCancellation);
}

// Sounds are compared with the count taken after the join, so whatever the join itself played does
// not matter.
TEST_F(SessionFixture, MicTakeSoundsOnlyForNewSpeakersOnceArmed)
{
    session->profile().soundSpeaker = true;
    connectAs("me", "Mona");
    const auto mine = session->soundEffects().played().size();
    serverSend(micState("o1"));
    settle();
    EXPECT_EQ(session->soundEffects().played().size(), mine);  // not armed yet
    // Firing this delay arms the sounds; from here on a new speaker is heard.
    ASSERT_TRUE(scheduler.fireDelay(1200ms));
    // o1 was already speaking, so o2 is the only new speaker and causes the sound.
    serverSend(micState("o1", {"o2"}));
    ASSERT_TRUE(waitUntil([&] { return session->micCoSpeakers() == QStringList{"o2"}; }));
    EXPECT_EQ(session->soundEffects().played().last(), AppSound::micTake);
    const auto after = session->soundEffects().played().size();
    serverSend(micState("o1"));  // a speaker only left
    ASSERT_TRUE(waitUntil([&] { return session->micCoSpeakers().isEmpty(); }));
    EXPECT_EQ(session->soundEffects().played().size(), after);
    // o9 is a new speaker and the sounds are armed, so it is the false argument that keeps this
    // silent.
    session->applyMicState(micState("o9"), false);  // the fetched state never sounds
    EXPECT_EQ(session->soundEffects().played().size(), after);
    // No packet in this test has carried an activeLimit so far, so 2 is the default.
    EXPECT_EQ(session->micActiveLimit(), 2);
    // A state may carry only some of its fields; here activeLimit alone is enough to change the
    // limit.
    session->applyMicState(QJsonObject{{"activeLimit", 3}}, false);
    EXPECT_EQ(session->micActiveLimit(), 3);
}

// remaining goes from 1 to 0 on the first tick. A second tick still comes and leaves it at 0,
// neither negative nor without a value.
TEST_F(SessionFixture, TheCountdownTicksDownToZero)
{
    connectAs("me", "Mona");
    session->applyMicState(QJsonObject{{"primary", "o1"}, {"remaining", 1}}, false);
    ASSERT_TRUE(scheduler.fireDelay(1000ms));
    EXPECT_EQ(session->micRemaining(), std::optional<int>(0));
    ASSERT_TRUE(scheduler.fireDelay(1000ms));
    EXPECT_EQ(session->micRemaining(), std::optional<int>(0));
}

// For exitBy and warning, null and an empty string differ: null expects no value, while "" expects
// a value that is present but empty, as after a ban that names nobody.
struct ModCase {
    const char* name;
    const char* json;
    const char* exitBy;   // nullptr: none
    bool banned, evacuated, replaced;
    const char* warning;  // nullptr: none
    const char* lineKind; // the last line's kind, nullptr: no new line
    const char* lineText;
};

class ModerationTable : public SessionFixture, public ::testing::WithParamInterface<ModCase> {};

// Calls applyModeration() directly, so the effects can be read at once. The check that such a
// packet came from the server is not part of this route.
TEST_P(ModerationTable, ServerModerationChangesTheSession)
{
    const ModCase& c = GetParam();
    connectAs("me", "Mona");
    // The join can already have written lines, so the rows without a new line compare counts and
    // do not expect zero.
    const auto before = session->publicMessages().size();
    session->applyModeration(QJsonDocument::fromJson(c.json).object());
    EXPECT_EQ(session->exitBy(), c.exitBy ? std::optional<QString>(QString::fromUtf8(c.exitBy)) : std::nullopt)
        << c.name;
    EXPECT_EQ(session->exitBanned(), c.banned) << c.name;
    EXPECT_EQ(session->exitEvacuated(), c.evacuated) << c.name;
    EXPECT_EQ(session->exitSessionReplaced(), c.replaced) << c.name;
    EXPECT_EQ(session->warningText(), c.warning ? std::optional<QString>(QString::fromUtf8(c.warning)) : std::nullopt)
        << c.name;
    if (c.lineKind) {
        ASSERT_FALSE(session->publicMessages().isEmpty()) << c.name;
        // In these lines senderName carries the kind of event and text carries the names, joined
        // by U+241F. A kick therefore has the sender name "kick" and the two names as its text;
        // clear_chat is shortened to "clear".
        EXPECT_EQ(session->publicMessages().last().senderName, QString::fromUtf8(c.lineKind)) << c.name;
        EXPECT_EQ(session->publicMessages().last().text, QString::fromUtf8(c.lineText)) << c.name;
    } else {
        EXPECT_EQ(session->publicMessages().size(), before) << c.name;
    }
}

// Kick and session_replaced end my stay only when they target me, while evacuate does so although
// it names o1. A kick aimed at another member still writes its line, but a ban without names
// writes none. A warning puts a colon between name and text, leaves the colon out when the text is
// empty, and is an empty string when both are missing.
INSTANTIATE_TEST_SUITE_P(
    Actions, ModerationTable,
    ::testing::Values(
        ModCase{"kick me", R"({"action":"kick","targetUid":"me","byName":"Mazen","targetName":"Mona"})", "Mazen",
                false, false, false, nullptr, "kick", "Mazen\u241fMona"},
        ModCase{"kick other", R"({"action":"kick","targetUid":"o1","byName":"Mazen","targetName":"Omar"})", nullptr,
                false, false, false, nullptr, "kick", "Mazen\u241fOmar"},
        ModCase{"ban me", R"({"action":"ban","targetUid":"me","byName":"Mazen","targetName":"Mona"})", "Mazen", true,
                false, false, nullptr, "ban", "Mazen\u241fMona"},
        ModCase{"ban without names", R"({"action":"ban","targetUid":"me"})", "", true, false, false, nullptr, nullptr,
                nullptr},
        ModCase{"evacuate", R"({"action":"evacuate","targetUid":"o1"})", "", false, true, false, nullptr, nullptr,
                nullptr},
        ModCase{"session replaced", R"({"action":"session_replaced","targetUid":"me"})", "", false, false, true,
                nullptr, nullptr, nullptr},
        ModCase{"session replaced other", R"({"action":"session_replaced","targetUid":"o1"})", nullptr, false, false,
                false, nullptr, nullptr, nullptr},
        ModCase{"warn with text", R"({"action":"warn","targetUid":"me","byName":"Mazen","text":"calm"})", nullptr,
                false, false, false, "Mazen: calm", nullptr, nullptr},
        ModCase{"warn empty text", R"({"action":"warn","targetUid":"me","byName":"Mazen","text":""})", nullptr, false,
                false, false, "Mazen", nullptr, nullptr},
        ModCase{"warn no names", R"({"action":"warn","targetUid":"me"})", nullptr, false, false, false, "", nullptr,
                nullptr},
        ModCase{"mic give", R"({"action":"mic_give","byName":"Mazen","targetName":"Omar"})", nullptr, false, false,
                false, nullptr, "mic_give", "Mazen\u241fOmar"},
        ModCase{"clear chat", R"({"action":"clear_chat","byName":"Mazen"})", nullptr, false, false, false, nullptr,
                "clear", "Mazen"},
        ModCase{"unknown", R"({"action":"dance"})", nullptr, false, false, false, nullptr, nullptr, nullptr}));

TEST_F(SessionFixture, BlocksAndRoleUpdates)
{
    connectAs("me", "Mona");
    QStringList roles;
    // Folds one call into a single string so that it can be compared as a whole; a missing colour
    // key shows as "-".
    session->callbacks().onRoleUpdate = [&](QString role, std::optional<QString> key, QStringList perms) {
        roles << role + "/" + key.value_or("-") + "/" + perms.join('+');
    };
    // An entry comes in two forms: an object with features and the name of who set them, or a bare
    // list of features. A value of any other type, such as the string under "bad", adds no entry.
    session->applyBlocks(QJsonDocument::fromJson(
                             R"({"me":{"features":["chat","cam"],"by":"Mazen"},"o1":["mic"],"bad":"x"})")
                             .object());
    EXPECT_TRUE(session->chatBlocked());
    EXPECT_TRUE(session->camBlocked());
    EXPECT_FALSE(session->micBlocked());
    EXPECT_EQ(session->blockedBy(), std::optional<QString>("Mazen"));
    EXPECT_EQ(session->blockedFeatures().value("o1"), QSet<QString>{"mic"});
    EXPECT_FALSE(session->blockedFeatures().contains("bad"));
    session->applyModeration(QJsonDocument::fromJson(R"({"action":"unblock","targetUid":"me","feature":"chat"})").object());
    session->applyModeration(QJsonDocument::fromJson(R"({"action":"unblock","targetUid":"me","feature":"cam"})").object());
    // Once both of my features are lifted nothing remains, neither the name of who blocked me nor
    // an empty entry under my id.
    EXPECT_FALSE(session->blockedBy().has_value());
    EXPECT_FALSE(session->blockedFeatures().contains("me"));
    session->applyModeration(QJsonDocument::fromJson(
                                 R"({"action":"role_update","targetUid":"me","role":"admin","colorKey":"admin","permissions":["mic.kick"]})")
                                 .object());
    // A role update aimed at me shows in three places: the callback, my profile and the colour
    // lookup by id.
    EXPECT_EQ(roles, QStringList{"admin/admin/mic.kick"});
    EXPECT_EQ(session->profile().myColorKey, std::optional<QString>("admin"));
    EXPECT_EQ(session->colorKeyOf("me"), std::optional<QString>("admin"));
}

}  // namespace

namespace {

// canAddCoSpeaker() needs a primary speaker and a free place under the limit. isOnMic() counts the
// seats and not the queue.
TEST_F(SessionFixture, TheSheetsSessionAnswersFollowSeatsAndBlocks)
{
    using namespace kv::test;
    connectAs("me", "Mona");
    EXPECT_FALSE(session->canAddCoSpeaker()) << "no primary speaker yet";
    serverSend({{"type", "mic_state"}, {"primary", "a"}, {"coSpeakers", QJsonArray{}}, {"queue", QJsonArray{"me"}},
                {"activeLimit", 2}});
    ASSERT_TRUE(waitUntil([&] { return session->micPrimary() == QStringLiteral("a"); }));
    EXPECT_TRUE(session->canAddCoSpeaker());
    EXPECT_FALSE(session->isOnMic());
    // This packet has no activeLimit, and the limit still counts as 2, so primary and co-speaker
    // together fill it.
    serverSend({{"type", "mic_state"}, {"primary", "a"}, {"coSpeakers", QJsonArray{"me"}}, {"queue", QJsonArray{}}});
    ASSERT_TRUE(waitUntil([&] { return session->micCoSpeakers().contains("me"); }));
    EXPECT_FALSE(session->canAddCoSpeaker()) << "one co-speaker fills a limit of 2";
    EXPECT_TRUE(session->isOnMic());

    // Covers both entry forms, the object here without a name. An id with no entry counts as not
    // blocked.
    session->applyBlocks({{"b", QJsonArray{"chat"}}, {"c", QJsonObject{{"features", QJsonArray{"cam", "mic"}}}}});
    EXPECT_TRUE(session->isFeatureBlocked("b", "chat"));
    EXPECT_FALSE(session->isFeatureBlocked("b", "mic"));
    EXPECT_TRUE(session->isFeatureBlocked("c", "cam"));
    EXPECT_FALSE(session->isFeatureBlocked("nobody", "chat"));
}

}  // namespace
