#include "lobby/entry/EntryFixture.h"

#include "CompanionMember.h"
#include "RoleColorsEndpoint.h"
#include "room/screen/RoomScreen.h"
#include "room/screen/StripButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using standin::CompanionMember;

// The room page's composer offscreen, as a guest of room 1001 with the companion in it.
class RoomComposerTest : public EntryFixture {
protected:
    // Comes in through the registered tab with name, password and room code. It returns once the
    // room route is on top, without waiting for the session to connect, so a caller that needs the
    // connection waits for it itself.
    room::RoomScreen* enterAsOrange()
    {
        router->go(QStringLiteral("/home"));
        auto* d = lobby::RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()),
                                               QStringLiteral("1001"), QStringLiteral("Room One"));
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(30));  // the saved list arrives
        QTest::mouseClick(d->portButton(lobby::RoomEntryDialog::registered), Qt::LeftButton);
        for (auto [field, text] : {std::pair{d->nameField(), "Orange Omar"}, std::pair{d->passwordField(), "orange pass"},
                                   std::pair{d->codeField(), "ORANGE7"}}) {
            field->setFocus();
            QTest::keyClicks(field, QString::fromLatin1(text));
        }
        QTest::mouseClick(d->enterButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return router->topName() == "/room/:roomId"; }));
        return topAs<room::RoomScreen>();
    }
    // My role changes on the server; the page reads the catalogue again for my colour.
    void changeMyRole(room::RoomScreen* r, const char* colorKey)
    {
        standin::RoleColorsEndpoint& colors = standin::RoleColorsEndpoint::of(standIn());
        // Taken before the role update, so the wait below sees the one fetch this update causes
        // and not those made on entry.
        const int before = colors.requests();
        r->session().applyModeration(QJsonObject{{"action", "role_update"},
                                                 {"targetUid", r->session().localIdentity().value_or(QString())},
                                                 {"role", "orange"},
                                                 {"colorKey", colorKey}});
        // The count only tells that the request reached the endpoint. The colour may rightly stay
        // as it was, so there is no change on the page to wait for, and a fixed pause follows
        // instead.
        EXPECT_TRUE(waitUntil([&] { return colors.requests() == before + 1; }));
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(100));  // its answer is read
    }
    room::RoomScreen* enterAsGuest(const QString& name)
    {
        auto* sara = new CompanionMember(standIn());
        bool in = false;
        QObject::connect(sara, &CompanionMember::joined, [&in] { in = true; });
        sara->start();
        // The companion has to be in the room before the dialog opens, so that she is there to
        // greet the guest who arrives.
        EXPECT_TRUE(waitUntil([&] { return in; }));
        router->go(QStringLiteral("/home"));
        auto* d = lobby::RoomEntryDialog::open(lobby::RoomEntryDeps::fromScope(*scope, router.get()),
                                               QStringLiteral("1001"), QStringLiteral("Room One"));
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(30));  // the saved list arrives
        d->nameField()->setFocus();
        QTest::keyClicks(d->nameField(), name);
        QTest::keyClick(d->nameField(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return router->topName() == "/room/:roomId"; }));
        auto* room = topAs<room::RoomScreen>();
        if (room) {
            // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which does
            // not compile in a function that returns a pointer. The caller tests the result for
            // null.
            EXPECT_TRUE(waitUntil([&] { return room->session().connState() == room::RoomConnState::connected; }));
        }
        return room;
    }
    // Gives the newest line of that sender, or null if there is none. The pointer leads into the
    // session's own list, so use it at once and copy the message if it must outlive further
    // traffic.
    static const core::ChatMessage* lastFrom(room::RoomScreen* r, const QString& senderId)
    {
        const auto& lines = r->session().publicMessages();
        for (auto it = lines.crbegin(); it != lines.crend(); ++it)
            if (it->senderId == senderId)
                return &*it;
        return nullptr;
    }
    static void type(room::RoomScreen* r, const QString& text)
    {
        // Arabic has no key codes for QTest: the text goes in at the cursor, as an input method puts it.
        r->composer()->setFocus();
        r->composer()->insertPlainText(text);
    }
    static void tapSend(room::RoomScreen* r)
    {
        QTest::mouseClick(r->sendButton(), Qt::LeftButton, {}, r->sendButton()->rect().center());
    }
};

TEST_F(RoomComposerTest, AReplyAndAMentionGoWithTheLineAndARefusedLineStaysTyped)
{
    room::RoomScreen* r = enterAsGuest(QStringLiteral("Layla"));
    ASSERT_NE(r, nullptr);
    r->show();
    // The server-side identity, not the typed name: senderId and mentionUid are compared with it.
    const QString me = r->session().localIdentity().value_or(QString());
    ASSERT_FALSE(me.isEmpty());
    // She greets me by my identity.
    ASSERT_TRUE(waitUntil([&] { return lastFrom(r, CompanionMember::kIdentity) != nullptr; }));
    // A copy, because the list grows with the lines sent below while the greeting is still needed
    // as reply target and for comparison.
    const core::ChatMessage greeting = *lastFrom(r, CompanionMember::kIdentity);
    EXPECT_EQ(greeting.mentionUid, me);

    // A reply quotes her line; the composer empties and the reply target goes.
    r->setReplyTarget(greeting);
    type(r, QStringLiteral("شكراً"));
    tapSend(r);
    ASSERT_TRUE(waitUntil([&] { return lastFrom(r, me) != nullptr; }));
    EXPECT_EQ(lastFrom(r, me)->text, QStringLiteral("شكراً"));
    EXPECT_EQ(lastFrom(r, me)->replyToName, CompanionMember::kName);
    EXPECT_EQ(lastFrom(r, me)->replyToText, core::replyPreviewText(greeting));
    EXPECT_TRUE(r->composer()->toPlainText().isEmpty());
    EXPECT_FALSE(r->replyTarget());

    // Sent again at once, the line is refused by the throttle: text, reply and mention stay.
    r->setReplyTarget(greeting);
    // Puts "@سارة " into the composer. The text typed next lands at the cursor behind it, which
    // gives the "@سارة كيفك" checked below.
    r->mentionMember(CompanionMember::kIdentity, CompanionMember::kName);
    type(r, QStringLiteral("كيفك"));
    // Counted right before the tap and compared right after it, with no event loop run in between,
    // so a line from the companion cannot blur the result.
    const int lines = int(r->session().publicMessages().size());
    tapSend(r);
    EXPECT_EQ(int(r->session().publicMessages().size()), lines);
    EXPECT_EQ(r->composer()->toPlainText(), QStringLiteral("@سارة كيفك"));
    ASSERT_TRUE(r->replyTarget());
    EXPECT_EQ(r->replyTarget()->text, greeting.text);
    EXPECT_EQ(r->mentionTargetUid(), CompanionMember::kIdentity);
    // Later it goes, with the mention: she answers me by name.
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(600));
    // The 600 ms pause has let the throttle run out. Nothing is typed again: the tap sends what
    // the refusal left in the composer.
    tapSend(r);
    // My first line is already in the list, so a check for null would pass at once; the text tells
    // the two apart.
    ASSERT_TRUE(waitUntil([&] {
        const core::ChatMessage* m = lastFrom(r, me);
        return m && m->text == QStringLiteral("@سارة كيفك");
    }));
    EXPECT_EQ(lastFrom(r, me)->mentionUid, CompanionMember::kIdentity);
    EXPECT_TRUE(r->composer()->toPlainText().isEmpty());
    EXPECT_FALSE(r->mentionTargetUid());
    // Her greeting is in the list already, so the wait looks for the line that replies to Layla.
    ASSERT_TRUE(waitUntil([&] {
        const core::ChatMessage* m = lastFrom(r, CompanionMember::kIdentity);
        return m && m->replyToName == QStringLiteral("Layla");
    }));
    EXPECT_EQ(lastFrom(r, CompanionMember::kIdentity)->mentionUid, me);
}

TEST_F(RoomComposerTest, MyRoleColourFollowsMyRoleAndStaysWhenNoRowOrNoAnswer)
{
    room::RoomScreen* r = enterAsOrange();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(waitUntil([&] { return r->myRoleColorHex() == QStringLiteral("#F57C00"); }));
    // enterAsOrange does not wait for the connection, and the role updates below are applied to a
    // connected session.
    ASSERT_TRUE(waitUntil([&] { return r->session().connState() == room::RoomConnState::connected; }));
    // The role sent stays "orange" and only colorKey changes, so the new colour can come only from
    // the key.
    changeMyRole(r, "master");
    EXPECT_EQ(r->myRoleColorHex(), QStringLiteral("#6A1B9A"));
    // A key the catalogue has no row for: the colour I had stays.
    changeMyRole(r, "no_such_key");
    EXPECT_EQ(r->myRoleColorHex(), QStringLiteral("#6A1B9A"));
    // A failed fetch keeps it too.
    standin::RoleColorsEndpoint::of(standIn()).setFailStatus(500);
    changeMyRole(r, "admin");
    EXPECT_EQ(r->myRoleColorHex(), QStringLiteral("#6A1B9A"));
}

}  // namespace
}  // namespace kv::test
