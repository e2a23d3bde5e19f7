#include "CompanionMember.h"
#include "SfuTokens.h"
#include "StandIn.h"
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/ChatImageTransfer.h"
#include "room/RoomSessionController.h"
#include "room/sfu/net/NetRoomFactory.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {
namespace {

using standin::CompanionMember;

// Private lines and pictures between real sessions and the companion, through the stand-in.
class StandInPrivateChatTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(standIn.listen(0)); }
    // Sessions go first, while the server, room factory and scheduler they were built on still
    // exist. processEvents() does not deliver DeferredDelete events by itself, so these are sent
    // explicitly, and several rounds are run because destroying one object can post events for
    // another.
    void TearDown() override
    {
        sessions.clear();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The returned reference stays valid when later joins grow the vector, because growth moves
    // the owning pointers and not the controllers.
    room::RoomSessionController& join(const QString& identity, const QString& name, bool royal = false)
    {
        room::RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        sessions.push_back(std::make_unique<room::RoomSessionController>(std::move(services)));
        auto& s = *sessions.back();
        s.setInFront(true);
        // Royal status is set in two places, the session's own profile here and the token metadata
        // below. For other members the metadata stays an empty object instead of carrying false.
        s.profile().myIsRoyal = royal;
        QJsonObject meta;
        if (royal)
            meta.insert(QStringLiteral("isRoyal"), true);
        const QString token =
            standIn.sfuTokens().issue(standin::SfuGrant{identity, name, QStringLiteral("1001"), meta});
        await(s.connect(QStringLiteral("Room One"), token, standIn.sfuUrl().toString()));
        return s;
    }
    CompanionMember& companion()
    {
        auto* sara = new CompanionMember(standIn);
        bool in = false;
        // Connected before start() so that a join reported during start() is not missed.
        QObject::connect(sara, &CompanionMember::joined, [&in] { in = true; });
        sara->start();
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void. A
        // timeout here is recorded but does not end the test.
        EXPECT_TRUE(waitUntil([&] { return in; }));
        return *sara;
    }
    static chat::CompressedChatImage picture()
    {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(QColor(0x6A, 0x4C, 0xFF));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(image);
        // The stated size has to match the QImage above; the receiver's width and height are
        // checked against the same numbers.
        return {bytes, 120, 80};
    }

    standin::StandIn standIn;
    room::sfu::NetRoomFactory rooms;
    FakeScheduler scheduler;
    core::NativeHost host;
    core::PendingLeave pendingLeave;
    std::vector<std::unique_ptr<room::RoomSessionController>> sessions;
};

TEST_F(StandInPrivateChatTest, APictureFromOneMemberReachesAnotherAsAByteStream)
{
    auto& rana = join(QStringLiteral("u-rana"), QStringLiteral("Rana"), true);
    auto& omar = join(QStringLiteral("u-omar"), QStringLiteral("Omar"));
    // join() waits only for the new session's own connect, so rana's view of the room can lag
    // behind it.
    ASSERT_TRUE(waitUntil([&] { return rana.isPeerInRoom(QStringLiteral("u-omar")); }));
    const chat::CompressedChatImage sent = picture();
    ASSERT_TRUE(await(rana.sendPublicImage(sent)));
    ASSERT_TRUE(waitUntil([&] { return !omar.publicMessages().isEmpty() && omar.publicMessages().last().image; }));
    const core::ChatMessage& got = omar.publicMessages().last();
    EXPECT_EQ(got.senderId, QStringLiteral("u-rana"));
    EXPECT_EQ(got.senderName, QStringLiteral("Rana"));
    EXPECT_TRUE(got.senderIsRoyal);
    // Equal bytes mean the JPEG was carried as it is; decoding and encoding it again would
    // normally change them.
    EXPECT_EQ(got.image->bytes(), sent.bytes);
    EXPECT_EQ(QSize(got.image->width(), got.image->height()), QSize(120, 80));

    // A private one reaches its peer only.
    auto& mona = join(QStringLiteral("u-mona"), QStringLiteral("Mona"));
    // mona has to be present before the send, or her empty thread list below would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return rana.isPeerInRoom(QStringLiteral("u-mona")); }));
    // The receiver takes one picture per sender per 1.5 s.
    scheduler.advance(std::chrono::milliseconds(1500));
    ASSERT_TRUE(await(rana.sendPrivateImage(QStringLiteral("u-omar"), sent)));
    ASSERT_TRUE(waitUntil([&] { return omar.privateThreadOf(QStringLiteral("u-rana")).size() == 1; }));
    EXPECT_TRUE(omar.privateThreadOf(QStringLiteral("u-rana")).first().image);
    EXPECT_TRUE(mona.privateThreads().isEmpty());
}

TEST_F(StandInPrivateChatTest, TheCompanionAnswersPrivatelySendsAPictureAndTakesOne)
{
    CompanionMember& sara = companion();
    auto& mona = join(QStringLiteral("u-mona"), QStringLiteral("Mona"), true);
    auto& omar = join(QStringLiteral("u-omar"), QStringLiteral("Omar"));
    const QString saraId = CompanionMember::kIdentity;
    ASSERT_TRUE(waitUntil([&] { return mona.isPeerInRoom(saraId); }));
    EXPECT_TRUE(mona.isRoyal(saraId));

    ASSERT_TRUE(await(mona.sendPrivateMessage(saraId, QStringLiteral("مرحبا"))));
    // Two entries: mona's own line, then the companion's answer.
    ASSERT_TRUE(waitUntil([&] { return mona.privateThreadOf(saraId).size() == 2; }));
    EXPECT_EQ(mona.privateThreadOf(saraId).last().senderId, saraId);
    EXPECT_EQ(mona.privateThreadOf(saraId).last().senderName, CompanionMember::kName);
    EXPECT_EQ(mona.unreadThreadCount(), 1);
    EXPECT_EQ(mona.privatePeerName(saraId), CompanionMember::kName);

    scheduler.advance(std::chrono::milliseconds(600));
    ASSERT_TRUE(await(mona.sendPrivateMessage(saraId, QStringLiteral("أرسلي صورة"))));
    // Waits for a last entry that has an image and not for a thread size, so text lines that
    // arrive before the picture do not matter.
    ASSERT_TRUE(waitUntil([&] {
        const auto thread = mona.privateThreadOf(saraId);
        return !thread.isEmpty() && thread.last().image;
    }));
    EXPECT_EQ(mona.privateThreadOf(saraId).last().image->bytes(), CompanionMember::seededPicture());

    ASSERT_TRUE(await(mona.sendPrivateImage(saraId, picture())));
    // The receiver's own counter confirms the arrival; the awaited send speaks only for the
    // sender.
    ASSERT_TRUE(waitUntil([&] { return sara.picturesReceived() == 1; }));
    // Nobody else saw any of it.
    EXPECT_TRUE(omar.privateThreads().isEmpty());
}

}  // namespace
}  // namespace kv::test
