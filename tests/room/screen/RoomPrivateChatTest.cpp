#include "lobby/entry/EntryFixture.h"

#include "CompanionMember.h"
#include "cosmetics/sound/SoundEffects.h"
#include "room/screen/PrivateChatPanel.h"
#include "room/screen/PrivateInboxPanel.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/RoomScreen.h"
#include "room/screen/StripButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using standin::CompanionMember;

// The room page's private messages with the companion, through the stand-in.
class RoomPrivateChatTest : public EntryFixture {
protected:
    room::RoomScreen* enterAsGuest(const QString& roomId, const QString& name)
    {
        // The companion joins before the guest does, so the wait for her as a peer at the end
        // depends on the guest's own view of the room.
        auto* sara = new CompanionMember(standIn(), roomId);
        bool in = false;
        QObject::connect(sara, &CompanionMember::joined, [&in] { in = true; });
        sara->start();
        EXPECT_TRUE(waitUntil([&] { return in; }));
        router->go(QStringLiteral("/home"));
        auto* d = lobby::RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()), roomId,
                                               QStringLiteral("Room"));
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(30));  // the saved list arrives
        d->nameField()->setFocus();
        QTest::keyClicks(d->nameField(), name);
        QTest::keyClick(d->nameField(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return router->topName() == "/room/:roomId"; }));
        auto* room = topAs<room::RoomScreen>();
        // A null room goes back to the caller, whose ASSERT_NE stops the test. Otherwise the
        // connection and the companion are both waited for, before a line is addressed to her.
        if (room) {
            EXPECT_TRUE(waitUntil([&] { return room->session().connState() == room::RoomConnState::connected; }));
            EXPECT_TRUE(waitUntil([&] { return room->session().isPeerInRoom(CompanionMember::kIdentity); }));
        }
        return room;
    }
    static void type(QPlainTextEdit* field, const QString& text)
    {
        // Puts the text in at the cursor in one step, without key events, and keeps what the field
        // already holds.
        field->setFocus();
        field->insertPlainText(text);
    }
};

TEST_F(RoomPrivateChatTest, FromHerNameMyLineGoesAndHerAnswerArrivesInTheOpenPanel)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("1001"), QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    r->show();
    auto* panel = qobject_cast<room::PrivateChatPanel*>(r->openPrivateChat(CompanionMember::kIdentity, CompanionMember::kName));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(router->topName(), QStringLiteral("/room/private"));
    EXPECT_EQ(panel->titleText(), CompanionMember::kName);
    type(panel->field(), QStringLiteral("مرحبا سارة"));
    QTest::keyClick(panel->field(), Qt::Key_Return);
    // Two rows are my line and her answer, so this wait covers the whole round trip.
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == 2; }));
    EXPECT_TRUE(panel->rows().last().startsWith(CompanionMember::kName + QStringLiteral(": ")));
    // Her line is a bubble in the room chat's looks.
    EXPECT_TRUE(panel->threadView()->looks() == r->chatList()->looks());
    ASSERT_TRUE(waitUntil([&] { return panel->threadView()->lines().size() == 2; }));
    EXPECT_TRUE(panel->threadView()->lines().last().startsWith(CompanionMember::kName + QStringLiteral(": ")));
    // Her panel is open: no badge and no sound.
    ASSERT_TRUE(waitUntil([&] { return r->session().unreadThreadCount() == 0; }));
    EXPECT_EQ(r->privateButton()->badge(), 0);
    EXPECT_EQ(r->session().soundEffects().played().count(cosmetics::AppSound::privateMsg), 0);

    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router->topName() == "/room/:roomId"; }));
    // The route alone does not show that the session has let go of the thread.
    EXPECT_FALSE(r->session().openThreadPeer().has_value());
}

TEST_F(RoomPrivateChatTest, HerAnswerWhileTheInboxIsClosedIsTheButtonsBadge)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("1001"), QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    r->show();
    // Sent through the session and not a panel, so no thread is open when her answer comes and it
    // counts as unread.
    EXPECT_TRUE(await(r->session().sendPrivateMessage(CompanionMember::kIdentity, QStringLiteral("هل أنت هنا؟"))));
    ASSERT_TRUE(waitUntil([&] { return r->privateButton()->badge() == 1; }));
    QTest::mouseClick(r->privateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router->topName() == "/room/private-inbox"; }));
    auto* inbox = qobject_cast<room::PrivateInboxPanel*>(router->topPage());
    ASSERT_NE(inbox, nullptr);
    // Two lines were exchanged but there is one tile, as both belong to the same peer. The assert
    // also guards first() and index 0 below.
    ASSERT_EQ(inbox->tiles().size(), 1);
    EXPECT_TRUE(inbox->tiles().first().startsWith(CompanionMember::kName + QStringLiteral(" | ")));
    EXPECT_TRUE(inbox->tileUnread(0));
    inbox->openThreadAt(0);
    ASSERT_TRUE(waitUntil([&] { return router->topName() == "/room/private"; }));
    // Opening the thread is enough to take the badge from 1 to 0.
    ASSERT_TRUE(waitUntil([&] { return r->privateButton()->badge() == 0; }));
}

TEST_F(RoomPrivateChatTest, InTheModeratorsRoomAGuestsPrivateLineStaysInTheField)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("1006"), QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    r->show();
    auto* panel = qobject_cast<room::PrivateChatPanel*>(r->openPrivateChat(CompanionMember::kIdentity, CompanionMember::kName));
    ASSERT_NE(panel, nullptr);
    type(panel->field(), QStringLiteral("مرحبا"));
    QTest::keyClick(panel->field(), Qt::Key_Return);
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(100));
    // The pause before this is a fixed one because an absence cannot be waited for. A line that
    // had gone out would have left the field and made a row.
    EXPECT_EQ(panel->field()->toPlainText(), QStringLiteral("مرحبا"));
    EXPECT_TRUE(panel->rows().isEmpty());
}

}  // namespace
}  // namespace kv::test
