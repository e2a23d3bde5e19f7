// Clearing the room's chat: the top bar's button for those allowed, every member's list emptied
// with the actor's "clear" line, and the stand-in refusing a member without the key.
#include "RoomPageFixture.h"
#include "support/ApiFixture.h"

#include "RoomAdmin.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "admin/ModerationApi.h"
#include "admin/ModerationAnswer.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/StripButton.h"

#include "../room/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using kv::room::RoomSessionController;
using kv::test::await;
using kv::test::waitUntil;

// Two sessions share the room: the one behind the screen, which presses the button, and other,
// which only receives.
class ClearChatTest : public kv::test::RoomPageFixture {
protected:
    void TearDown() override
    {
        // The second session goes first, while everything the base fixture provides for it is
        // still up.
        other.reset();
        RoomPageFixture::TearDown();
    }
    // A second member in the room, on a session of its own.
    void joinOther()
    {
        RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        // A fixed lifecycle answer, so the real state of the test's window plays no part.
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        other = std::make_unique<RoomSessionController>(std::move(services));
        // The token must name the same room as the page that was opened, or the two would not see
        // each other's lines.
        const QString token = standIn().sfuTokens().issue(
            kv::standin::SfuGrant{"member-b", "Badr", "1001", QJsonObject{{"role", "guest"}}});
        await(other->connect(QStringLiteral("Room One"), token, standIn().sfuUrl().toString()));
    }
    // In a clear line senderName holds the word "clear" and the text holds the name of the member
    // who cleared. The size of 1 also proves that the older lines are gone.
    static bool onlyTheClearLine(const QList<kv::core::ChatMessage>& lines, const QString& by)
    {
        return lines.size() == 1 && lines.first().type == "system" && lines.first().senderName == "clear" &&
               lines.first().text == by;
    }
    std::unique_ptr<RoomSessionController> other;
};

TEST_F(ClearChatTest, TheButtonEmptiesBothMembersChatWithAClearLine)
{
    open(loginJoin("master", "Master Mona", "master pass"));
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    joinOther();
    // The message is sent only when the server lists both members, so that it has someone to
    // reach.
    ASSERT_TRUE(waitUntil([&] { return standIn().signalServer().participants("1001").size() >= 2; }));
    ASSERT_TRUE(await(other->sendRoomChat(QStringLiteral("hello"))));
    // The line must be on the screen before the clear. Otherwise an empty list afterwards would
    // prove nothing, or "hello" could arrive after the clear.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& m : screen->session().publicMessages())
            if (m.text == "hello")
                return true;
        return false;
    }));

    // isVisibleTo asks whether the button would show along with the screen, so the test does not
    // need the window itself to be visible.
    ASSERT_TRUE(screen->clearChatButton()->isVisibleTo(screen));
    EXPECT_EQ(screen->clearChatButton()->toolTip(), kv::core::Translator(kv::core::AppLang::en).tr("clear_chat"));
    QTest::mouseClick(screen->clearChatButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onlyTheClearLine(other->publicMessages(), "Master Mona"); }));
    // The member who cleared gets the same line as the other one.
    ASSERT_TRUE(waitUntil([&] { return onlyTheClearLine(screen->session().publicMessages(), "Master Mona"); }));
    // The widget's list follows the session: one line is left, not an empty view.
    EXPECT_EQ(screen->chatList()->lines().size(), 1);
}

TEST_F(ClearChatTest, AGuestSeesNoButton)
{
    open(guestJoin());
    // Waiting for the connection matters: a button missing before the join would say nothing about
    // the guest's role.
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    EXPECT_FALSE(screen->clearChatButton()->isVisibleTo(screen));
}

struct ClearCase {
    const char* name;
    const char* role;
    // Permission keys recorded for the member in addition to the role.
    QStringList keys;
    bool allowed;
};
class ClearChatRights : public kv::test::ApiFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearChatRights, TheServerChecksTheRecordedRights)
{
    const ClearCase& c = GetParam();
    signIn();
    kv::standin::RoomGrant g;
    // The grant is recorded under the signed-in user's id, so that the call made below is matched
    // to it. This is why signIn comes first.
    g.member.identity = auth->currentSession()->user.id;
    g.member.name = QStringLiteral("Caller");
    g.member.room = QStringLiteral("1001");
    g.member.role = QString::fromLatin1(c.role);
    g.permissions = QJsonArray::fromStringList(c.keys);
    kv::standin::RoomAdmin::of(standIn()).recordMember("1001", g);
    const kv::admin::ModerationAnswer answer = await(kv::admin::ModerationApi(client()).clearRoomChat("1001"));
    EXPECT_EQ(answer.succeeded(), c.allowed);
    if (!c.allowed) {
        // A refusal arrives as an ordinary answer with a reason, not as an exception.
        EXPECT_EQ(answer.body.value("reason"), "no_permission");
    }
}

// orange and master may clear without any key. For a helper the chat.clear key decides, and other
// keys such as mic.kick do not replace it.
INSTANTIATE_TEST_SUITE_P(Roles, ClearChatRights,
                         ::testing::Values(ClearCase{"Orange", "orange", {}, true},
                                           ClearCase{"Master", "master", {}, true},
                                           ClearCase{"WithTheKey", "helper", {"chat.clear"}, true},
                                           ClearCase{"WithoutTheKey", "helper", {"mic.kick", "room.lock"}, false},
                                           ClearCase{"Guest", "guest", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
