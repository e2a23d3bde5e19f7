#include "CompanionMember.h"
#include "SfuTokens.h"
#include "StandIn.h"
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "room/sfu/net/NetRoomFactory.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {
namespace {

using namespace std::chrono_literals;

// Public lines between real sessions, carried by the stand-in's signal server.
class StandInChatTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(standIn.listen(0)); }
    void TearDown() override
    {
        // The sessions go while the server still exists, and the rounds below then run the deletes
        // and events they leave behind.
        sessions.clear();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    room::RoomSessionController& join(const QString& identity, const QString& name)
    {
        room::RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        // The vector holds pointers, so references returned by earlier calls stay valid when it
        // grows.
        sessions.push_back(std::make_unique<room::RoomSessionController>(std::move(services)));
        auto& s = *sessions.back();
        s.setInFront(true);
        // The identity and name are fixed in the token, which is what ties a session's lines to
        // its sender.
        const QString token = standIn.sfuTokens().issue(standin::SfuGrant{identity, name, QStringLiteral("1001"), {}});
        await(s.connect(QStringLiteral("Room One"), token, standIn.sfuUrl().toString()));
        return s;
    }
    // An empty text matches any line of that sender, and the first match wins. The pointer leads
    // into the session's own list, so use it before that list changes.
    static const core::ChatMessage* lineOf(const room::RoomSessionController& s, const QString& senderId,
                                           const QString& text)
    {
        for (const auto& m : s.publicMessages())
            if (m.senderId == senderId && (text.isEmpty() || m.text == text))
                return &m;
        return nullptr;
    }

    standin::StandIn standIn;
    room::sfu::NetRoomFactory rooms;
    FakeScheduler scheduler;
    core::NativeHost host;
    core::PendingLeave pendingLeave;
    std::vector<std::unique_ptr<room::RoomSessionController>> sessions;
};

TEST_F(StandInChatTest, ALineOfOneMemberReachesAnotherStampedWithItsSender)
{
    auto& mona = join(QStringLiteral("u-mona"), QStringLiteral("Mona"));
    auto& omar = join(QStringLiteral("u-omar"), QStringLiteral("Omar"));
    // The Arabic text also checks that characters outside ASCII survive the way through the
    // server.
    EXPECT_TRUE(await(omar.sendRoomChat(QStringLiteral("مساء الخير"))));
    ASSERT_TRUE(waitUntil([&] { return lineOf(mona, QStringLiteral("u-omar"), QStringLiteral("مساء الخير")); }));
    // The wait above has found a line from this sender, so the result cannot be null here.
    EXPECT_EQ(lineOf(mona, QStringLiteral("u-omar"), {})->senderName, QStringLiteral("Omar"));
    // The sender sees its own line once, appended at sending.
    ASSERT_TRUE(lineOf(omar, QStringLiteral("u-omar"), QStringLiteral("مساء الخير")));
}

TEST_F(StandInChatTest, TheCompanionGreetsAnswersAMentionAndEchoesTheMusic)
{
    auto* sara = new standin::CompanionMember(standIn);
    bool saraIn = false;
    // Connected before start() so that the joined signal cannot be missed.
    QObject::connect(sara, &standin::CompanionMember::joined, [&] { saraIn = true; });
    sara->start();
    ASSERT_TRUE(waitUntil([&] { return saraIn; }));

    auto& mona = join(QStringLiteral("u-mona"), QStringLiteral("Mona"));
    QStringList reactions;
    mona.callbacks().onReaction = [&](QString name, QString emoji) { reactions << name + ":" + emoji; };
    // Mona has sent nothing yet, so a line from the companion at this point is its greeting.
    ASSERT_TRUE(waitUntil([&] { return lineOf(mona, standin::CompanionMember::kIdentity, {}); }));
    EXPECT_EQ(lineOf(mona, standin::CompanionMember::kIdentity, {})->mentionUid, QStringLiteral("u-mona"));

    // The mention is passed as an identity in the third argument; the name in the text is only
    // what readers see.
    EXPECT_TRUE(await(mona.sendRoomChat(QStringLiteral("@سارة كيفك"), std::nullopt, standin::CompanionMember::kIdentity)));
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& m : mona.publicMessages())
            if (m.senderId == standin::CompanionMember::kIdentity && m.replyToName)
                return true;
        return false;
    }));
    const core::ChatMessage& answer = mona.publicMessages().last();
    EXPECT_EQ(answer.senderName, standin::CompanionMember::kName);
    EXPECT_EQ(answer.replyToName, QStringLiteral("Mona"));
    // The answer quotes the question in full and mentions the one who asked, both by id and by
    // name in the text.
    EXPECT_EQ(answer.replyToText, QStringLiteral("@سارة كيفك"));
    EXPECT_EQ(answer.mentionUid, QStringLiteral("u-mona"));
    EXPECT_TRUE(answer.text.contains(QStringLiteral("@Mona")));

    await(mona.sendMusicReaction());
    // Mona's own reaction comes first and the companion's echo second, so the wait is for two
    // entries before their order is checked.
    ASSERT_TRUE(waitUntil([&] { return reactions.size() == 2; }));
    EXPECT_EQ(reactions.at(0), QStringLiteral("Mona:music"));
    EXPECT_EQ(reactions.at(1), standin::CompanionMember::kName + QStringLiteral(":music"));
}

}  // namespace
}  // namespace kv::test
