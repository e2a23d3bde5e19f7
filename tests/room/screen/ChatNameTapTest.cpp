/*
 * Checks that a click on a sender's name in the room's chat opens the sheet for that member. A
 * guest enters the room, a line carrying a member's identity is appended to the session, and the
 * test waits for the chat model to hold it before clicking. Finding the row, scrolling and
 * clicking must come in that order.
 */
#include "room/screen/RoomGuestFixture.h"

#include "CompanionMember.h"
#include "chat/ChatBubble.h"
#include "chat/ChatRowView.h"
#include "chat/PublicChatModel.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/RoomScreen.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using standin::CompanionMember;

class ChatNameTapTest : public RoomGuestFixture {};

TEST_F(ChatNameTapTest, TappingTheNameOfAMemberInTheRoomOpensHerSheet)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    room::RoomChatList* list = r->chatList();
    int row = -1;
    // Someone in the room: the page's own line for her, as a peer's line would come.
    core::ChatMessage m;
    m.senderId = CompanionMember::kIdentity;
    m.senderName = CompanionMember::kName;
    m.text = QStringLiteral("أهلاً");
    m.ts = 1'700'000'000'000;
    r->session().appendPublicLine(m);
    ASSERT_TRUE(waitUntil([&] {
        const chat::PublicChatModel& model = list->chatModel();
        // Searched from the newest line back; row keeps its first match over repeated polls.
        for (int i = model.rowCount() - 1; i >= 0 && row < 0; --i)
            if (model.at(i).senderId == CompanionMember::kIdentity)
                row = i;
        return row >= 0;
    }));
    chat::ChatRowView* view = list->view();
    view->jumpToEnd();
    QApplication::processEvents();
    const auto* b = dynamic_cast<const chat::ChatBubble*>(view->row(row));
    ASSERT_NE(b, nullptr);
    // nameRect is relative to the bubble, so the row's corner is added to get a viewport point.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->rowRect(row).topLeft() + b->nameRect().center().toPoint());
    ASSERT_TRUE(waitUntil([&] {
        QWidget* sheet = r->window()->findChild<QWidget*>(QStringLiteral("userActionSheet"));
        return sheet && sheet->isVisible();
    }));
}

}  // namespace
}  // namespace kv::test
