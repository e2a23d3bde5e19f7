/*
 * Tests chat pictures sent as byte streams over in-memory rooms, in both directions. On the way
 * in, a plain room member streams bytes with the chat message in the stream's attributes, and the
 * tests check what the session lets into its public list or a private thread. On the way out, the
 * session sends a picture and handlers on the members' rooms record the stream info. Flood limits
 * run on the fake clock, so a test advances it between pictures that should both be accepted.
 */
#include "room/session/SessionFixture.h"

#include "chat/ChatImageChecks.h"
#include "room/ChatImageTransfer.h"
#include "room/sfu/ByteStreamReader.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace kv::test {
namespace {

QByteArray jpeg(int w, int h, QColor colour = QColor(0x6A, 0x4C, 0xFF))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return out;
}

// Chat pictures between the session and members on in-memory rooms.
class ChatImagesTest : public SessionFixture {
protected:
    // The name is a false one, so a test can tell whether the room's name for the sender is used
    // instead.
    static QJsonObject header(const char* type, const QString& target = {})
    {
        QJsonObject h{{"type", type}, {"senderName", "whoever"}, {"text", ""}, {"ts", 1}};
        if (!target.isEmpty())
            h.insert("targetId", target);
        return h;
    }
    // w and h travel as text apart from the picture, so a test can claim a size that the bytes
    // don't have. The settle at the end lets the session handle the stream before the caller
    // checks, even when the picture is dropped.
    void stream(room::sfu::Room& from, const QJsonObject& msg, QByteArray bytes, const QString& w = "64",
                const QString& h = "48", QStringList to = {})
    {
        room::sfu::ByteStreamOptions o;
        o.topic = "chat_img";
        o.name = "chat.jpg";
        o.mimeType = "image/jpeg";
        o.attributes.insert("msg", QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
        o.attributes.insert("w", w);
        o.attributes.insert("h", h);
        o.destinationIdentities = std::move(to);
        await(from.localParticipant()->sendByteStream(std::move(bytes), std::move(o)));
        settle();
    }
    room::sfu::Room& royal(const QString& id, const QString& name, QJsonObject meta = {})
    {
        // Set here, so it wins over an isRoyal in meta. The wait below matters because the session
        // judges a sender by what it knows of the peer.
        meta.insert("isRoyal", true);
        auto& r = member(id, name, meta);
        EXPECT_TRUE(waitUntil([&] { return session->isPeerInRoom(id); }));
        return r;
    }
    QList<core::ChatMessage> picturesFrom(const QString& sender) const
    {
        QList<core::ChatMessage> out;
        for (const auto& m : session->publicMessages())
            if (m.senderId == sender && m.image)
                out.append(m);
        return out;
    }
};

TEST_F(ChatImagesTest, ARoyalMembersPictureArrivesWithItsSizeAndTheRoomsViewOfTheSender)
{
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    QJsonObject h = header("public");
    h.insert("senderIsSupport", true);  // claimed, not confirmed by the server
    h.insert("text", "ignored text");
    // The claimed height of 9000 is cut to 4096, while 64 passes as it is; the JPEG itself is 64
    // by 48, so the size comes from the attributes.
    stream(omar, h, jpeg(64, 48), "64", "9000");
    ASSERT_TRUE(waitUntil([&] { return picturesFrom("omar").size() == 1; }));
    const core::ChatMessage m = picturesFrom("omar").first();
    EXPECT_EQ(m.senderName, "Omar");
    EXPECT_TRUE(m.senderIsRoyal);
    EXPECT_FALSE(m.senderIsSupport);
    EXPECT_EQ(m.text, "");
    EXPECT_EQ(m.image->width(), 64);
    EXPECT_EQ(m.image->height(), 4096);
    EXPECT_FALSE(m.image->bytes().isEmpty());
}

TEST_F(ChatImagesTest, ANonRoyalStreamIsRejectedUnread)
{
    connectAs("me", "Mona");
    auto& guest = member("guest", "Guest", QJsonObject{{"isRoyal", false}});
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("guest"); }));
    QJsonObject h = header("public");
    // The flag in the message is the sender's own claim; the member's metadata says false, and
    // that decides.
    h.insert("senderIsRoyal", true);
    stream(guest, h, jpeg(8, 8));
    EXPECT_TRUE(picturesFrom("guest").isEmpty());
    // A refused stream leaves no acceptance time behind.
    EXPECT_FALSE(session->chatImages().lastAcceptedAt("guest").has_value());
}

TEST_F(ChatImagesTest, ASecondPictureWithin1500MsIsAFlood)
{
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    stream(omar, header("public"), jpeg(8, 8));
    ASSERT_TRUE(waitUntil([&] { return picturesFrom("omar").size() == 1; }));
    scheduler.advance(1000ms);
    stream(omar, header("public"), jpeg(8, 8));
    EXPECT_EQ(picturesFrom("omar").size(), 1);
    // 1000 + 500 = 1500 ms since the accepted picture, which is enough. The one dropped at 1000 ms
    // did not restart the wait, or this one would come 500 ms after it and be dropped too.
    scheduler.advance(500ms);
    stream(omar, header("public"), jpeg(8, 8));
    ASSERT_TRUE(waitUntil([&] { return picturesFrom("omar").size() == 2; }));
}

TEST_F(ChatImagesTest, IgnoredSendersBadBytesAndOtherPeoplesPicturesAreDropped)
{
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    auto& sara = royal("sara", "Sara");
    session->setIgnored("sara", true);
    stream(sara, header("public"), jpeg(8, 8));
    stream(omar, header("private", "someone-else"), jpeg(8, 8));
    // Moves past the 1500 ms limit, so the flood rule can't be what drops the next picture: first
    // it is bytes that are no JPEG, later the type system.
    scheduler.advance(2000ms);
    stream(omar, header("public"), QByteArray("GIF89a-not-a-jpeg"));
    scheduler.advance(2000ms);
    stream(omar, header("system"), jpeg(8, 8));
    settle();
    EXPECT_TRUE(picturesFrom("sara").isEmpty());
    EXPECT_TRUE(picturesFrom("omar").isEmpty());
    EXPECT_TRUE(session->privateThreads().isEmpty());
}

TEST_F(ChatImagesTest, APrivatePictureFollowsThePrivateRules)
{
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    stream(omar, header("private", "me"), jpeg(8, 8));
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("omar").size() == 1; }));
    EXPECT_TRUE(session->privateThreadOf("omar").first().image);
    EXPECT_TRUE(session->hasUnreadThread("omar"));
}

TEST_F(ChatImagesTest, AForgedSupportFlagOnAPictureDoesNotPassMyNone)
{
    session->profile().myPrivatePolicy = "none";
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    QJsonObject h = header("private", "me");
    h.insert("senderIsSupport", true);
    stream(omar, h, jpeg(8, 8));
    EXPECT_TRUE(session->privateThreadOf("omar").isEmpty());
    // The server's word counts.
    auto& support = royal("sup", "Support", QJsonObject{{"role", "support"}});
    // The same header as Omar's; the difference is the support role in this member's metadata.
    stream(support, h, jpeg(8, 8));
    ASSERT_TRUE(waitUntil([&] { return session->privateThreadOf("sup").size() == 1; }));
}

TEST_F(ChatImagesTest, TheFortyFirstPictureExpiresTheFirst)
{
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    for (int i = 0; i < 41; ++i) {
        stream(omar, header("public"), jpeg(8, 8));
        // Exactly the flood limit, so each of the 41 pictures is accepted.
        scheduler.advance(1500ms);
    }
    ASSERT_TRUE(waitUntil([&] { return picturesFrom("omar").size() == 41; }));
    // The 41 messages all stay in the list; with 40 pictures kept, 41 - 40 = 1 is released, the
    // oldest. The second, at index 1, is still held.
    const auto pictures = picturesFrom("omar");
    EXPECT_TRUE(pictures.first().image->released());
    EXPECT_FALSE(pictures.at(1).image->released());
    EXPECT_FALSE(pictures.last().image->released());
}

TEST_F(ChatImagesTest, MyPicturesGoToEveryoneOrOnePeerAsStreams)
{
    session->profile().myIsRoyal = true;
    connectAs("me", "Mona", QJsonObject{{"isRoyal", true}});
    auto& omar = member("omar", "Omar");
    auto& sara = member("sara", "Sara");
    ASSERT_TRUE(waitUntil([&] { return session->isPeerInRoom("omar") && session->isPeerInRoom("sara"); }));
    QList<std::pair<QString, room::sfu::ByteStreamInfo>> got;
    for (auto* r : {&omar, &sara}) {
        const QString who = r->localParticipant()->identity();
        r->registerByteStreamHandler("chat_img", [&got, who](std::shared_ptr<room::sfu::ByteStreamReader> reader, QString) {
            got.append({who, reader->info()});
        });
    }
    const chat::CompressedChatImage picture{jpeg(32, 16), 32, 16};
    ASSERT_TRUE(await(session->sendPublicImage(picture)));
    ASSERT_TRUE(waitUntil([&] { return got.size() == 2; }));
    // Either member may come first; the checks hold for both, as both are sent the same picture.
    EXPECT_EQ(got.first().second.topic, "chat_img");
    EXPECT_EQ(got.first().second.name, "chat.jpg");
    EXPECT_EQ(got.first().second.mimeType, "image/jpeg");
    EXPECT_EQ(got.first().second.attributes.value("w"), "32");
    EXPECT_EQ(got.first().second.attributes.value("h"), "16");
    const QJsonObject msg = QJsonDocument::fromJson(got.first().second.attributes.value("msg").toUtf8()).object();
    EXPECT_EQ(msg.value("type"), "public");
    EXPECT_EQ(msg.value("senderId"), "me");
    ASSERT_FALSE(session->publicMessages().isEmpty());
    EXPECT_TRUE(session->publicMessages().last().image);

    got.clear();
    // The clock has not been advanced since the public picture, so this send passes because the
    // two have separate limits.
    ASSERT_TRUE(await(session->sendPrivateImage("omar", picture)));
    ASSERT_TRUE(waitUntil([&] { return got.size() == 1; }));
    // Gives a stray copy to Sara time to arrive before the count is checked again.
    settle();
    EXPECT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().first, "omar");
    ASSERT_EQ(session->privateThreadOf("omar").size(), 1);
    EXPECT_TRUE(session->privateThreadOf("omar").first().image);
    EXPECT_FALSE(session->hasUnreadThread("omar"));
    // Each key has its own 500 ms: a second private picture to the same peer waits.
    EXPECT_FALSE(await(session->sendPrivateImage("omar", picture)));
}

TEST_F(ChatImagesTest, ANonRoyalOrBlockedMemberSendsNoPicture)
{
    connectAs("me", "Mona");
    const chat::CompressedChatImage picture{jpeg(8, 8), 8, 8};
    EXPECT_FALSE(await(session->sendPublicImage(picture)));
    // Royal now, so the next refusal must come from the chat block.
    session->profile().myIsRoyal = true;
    session->applyModeration(QJsonObject{{"action", "block"}, {"targetUid", "me"}, {"feature", "chat"}, {"byName", "Mod"}});
    EXPECT_FALSE(await(session->sendPublicImage(picture)));
    // The list may hold other messages, so an empty list or a last message without a picture will
    // do.
    EXPECT_TRUE(session->publicMessages().isEmpty() || !session->publicMessages().last().image);
}

TEST_F(ChatImagesTest, ASecondHandlerOnTheRoomIsLoggedAndLeavingReleasesThePictures)
{
    connectAs("me", "Mona");
    auto& omar = royal("omar", "Omar");
    ASSERT_TRUE(session->chatImages().attached());
    // The room refuses a second handler; the session's stays.
    EXPECT_ANY_THROW(session->room()->registerByteStreamHandler("chat_img", {}));
    // Shows that the refused registration left the session's own handler working.
    stream(omar, header("public"), jpeg(8, 8));
    ASSERT_TRUE(waitUntil([&] { return picturesFrom("omar").size() == 1; }));
    // Taken before leaving, so that the same picture can be asked afterwards whether it was
    // released.
    const auto image = picturesFrom("omar").first().image;
    await(session->leave());
    EXPECT_FALSE(session->chatImages().attached());
    EXPECT_TRUE(image->released());
    EXPECT_EQ(session->chatImages().cache().size(), 0u);
}

}  // namespace
}  // namespace kv::test
