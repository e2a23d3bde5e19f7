// The signal frame parser: what it takes, what it refuses, and that no corruption of a
// good frame makes it crash or let through a value over its limits.
#include "room/QStringPrinter.h"
#include "room/sfu/net/SignalFrame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace kv::room::sfu;
using Type = SignalFrame::Type;

// The tests read these frames by position: 0 and 10 are joins, 4 and 5 are data with and without a
// sender, and 11 to 13 are the track notices. Append a new frame at the end, or every index after
// it shifts. Two raw literals with no comma between them join into one frame, as the first two
// lines do, so a dropped comma would merge two frames and move the rest.
const QList<QByteArray>& goodFrames()
{
    // Built once, on the first call, and handed out by reference, so the corruption tests can ask
    // for it freely without building the list again.
    static const QList<QByteArray> frames = {
        R"({"type":"join","room":"r1","participant":{"identity":"A","name":"أ","metadata":"{\"role\":\"guest\"}"},)"
        R"("participants":[{"identity":"B","name":"B","metadata":""},{"identity":"C"}]})",
        R"({"type":"participant_joined","participant":{"identity":"C","name":"C","metadata":"{}"}})",
        R"({"type":"participant_updated","participant":{"identity":"B","name":"B2","metadata":"{\"hidden\":true}"}})",
        R"({"type":"participant_left","identity":"C"})",
        R"({"type":"data","sender":"B","reliable":false,"payload":"aGVsbG8="})",
        R"({"type":"data","payload":"c2VydmVy"})",
        R"({"type":"stream_header","sender":"B","id":"s1","topic":"chat_img","name":"chat.jpg",)"
        R"("mimeType":"image/jpeg","attributes":{"w":"640","h":"480","msg":"{}"},"totalSize":300000})",
        R"({"type":"stream_chunk","sender":"B","id":"s1","data":"/9j/4AAQ"})",
        R"({"type":"stream_end","sender":"B","id":"s1","error":"too_large"})",
        R"({"type":"leave","reason":"participant_removed","message":"bye"})",
        R"({"type":"join","room":"r1","participant":{"identity":"A"},"media":{"url":"ws://127.0.0.1:8188",)"
        R"("room":4242,"pin":"p1n","feed":77},"participants":[{"identity":"B","tracks":[{"sid":"TR_M",)"
        R"("kind":"audio","source":"microphone","muted":true,"feed":78,"mid":"0"}]}]})",
        R"({"type":"track_published","identity":"B","track":{"sid":"TR_C","kind":"video","source":"camera",)"
        R"("feed":78,"mid":"1"}})",
        R"({"type":"track_muted","identity":"B","sid":"TR_M","muted":false})",
        R"({"type":"track_unpublished","identity":"B","sid":"TR_C"})",
    };
    return frames;
}

// Each ASSERT_TRUE guards the dereferences below it: parse returns an empty optional on refusal,
// and reading through that would be undefined. The EXPECT lines after it let the remaining fields
// be checked even when one differs.
TEST(SignalFrame, ReadsEveryKindOfServerFrame)
{
    const auto& f = goodFrames();
    auto join = SignalFrame::parse(f[0]);
    ASSERT_TRUE(join);
    EXPECT_EQ(join->type, Type::join);
    EXPECT_EQ(join->room, "r1");
    EXPECT_EQ(join->participant.identity, "A");
    EXPECT_EQ(join->participant.name, QString::fromUtf8("أ"));
    EXPECT_EQ(join->participant.metadata, R"({"role":"guest"})");
    ASSERT_EQ(join->participants.size(), 2);
    EXPECT_EQ(join->participants[1].identity, "C");
    // C came with an identity alone. A missing name or metadata is no reason to refuse the frame;
    // the metadata reads as empty text.
    EXPECT_EQ(join->participants[1].metadata, "");

    auto data = SignalFrame::parse(f[4]);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->type, Type::data);
    EXPECT_EQ(data->sender, std::optional<QString>("B"));
    EXPECT_FALSE(data->reliable);
    EXPECT_EQ(data->bytes, "hello");

    auto server = SignalFrame::parse(f[5]);
    ASSERT_TRUE(server);
    // Frame 5 has neither a sender nor a reliable flag. The missing sender stays an empty optional
    // instead of becoming empty text, and the missing flag reads as true, so unreliable delivery
    // has to be asked for, as frame 4 does.
    EXPECT_FALSE(server->sender.has_value());
    EXPECT_TRUE(server->reliable);

    auto header = SignalFrame::parse(f[6]);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->stream.topic, "chat_img");
    EXPECT_EQ(header->stream.totalSize, 300000);
    EXPECT_EQ(header->stream.attributes.value("w"), "640");

    auto end = SignalFrame::parse(f[8]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->error, "too_large");

    auto leave = SignalFrame::parse(f[9]);
    ASSERT_TRUE(leave);
    // The wire text participant_removed comes out as an enum value, while the free message beside
    // it is passed on as it was written.
    EXPECT_EQ(leave->reason, DisconnectReason::participantRemoved);
    EXPECT_EQ(leave->message, "bye");
}

struct Refused {
    const char* name;
    QByteArray frame;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused. It prints the case name alone, which keeps the frames of many thousand bytes out of the
// test output.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class SignalFrameRefuses : public ::testing::TestWithParam<Refused> {};

// The reason is compared word for word, so rewording a refusal in the parser means changing the
// table below as well.
TEST_P(SignalFrameRefuses, WithItsReason)
{
    QString why;
    EXPECT_FALSE(SignalFrame::parse(GetParam().frame, &why).has_value());
    EXPECT_EQ(why, QString::fromUtf8(GetParam().why));
}

// One byte over the packet limit, counted after decoding. The 65537 bytes become 87384 base64
// characters, which is still far under the 262144 bytes allowed for a frame, so it is the payload
// check that refuses it and not the frame check.
const QByteArray kPacketOverLimit = R"({"type":"data","payload":")" +
                                    QByteArray(limits::maxPacketBytes + 1, 'x').toBase64() + R"("})";

// Sizes sit right at the edge: 4194305 is one over the stream limit, and a fraction or a negative
// number gets the same reason as a size too large. A missing type is reported like one of the
// wrong kind. FrameOverLimit is all spaces, which is not JSON either, so its reason shows that the
// length is judged ahead of the JSON. The first field of a case becomes part of the test name, so
// it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SignalFrameRefuses,
    ::testing::Values(
        Refused{"NotJson", "hello", "not JSON: illegal value"}, Refused{"NotObject", "[1]", "not a JSON object"},
        Refused{"UnknownType", R"({"type":"tracks"})", "unknown frame type"},
        Refused{"NoType", R"({"payload":"QQ=="})", "\"type\" is not text"},
        // Only a missing sender means the server; an empty or odd one is no sender at all.
        Refused{"EmptySender", R"({"type":"data","sender":"","payload":"QQ=="})", "\"sender\" is not an identity"},
        Refused{"NumberSender", R"({"type":"data","sender":5,"payload":"QQ=="})", "\"sender\" is not text"},
        Refused{"SenderWithLineBreak", R"({"type":"data","sender":"A\nB","payload":"QQ=="})",
                "\"sender\" is not an identity"},
        Refused{"BadBase64", R"({"type":"data","payload":"@@@"})", "\"payload\" is not base64"},
        Refused{"PacketOverLimit", kPacketOverLimit, "\"payload\" is larger than 65536 bytes"},
        Refused{"StreamOverLimit", R"({"type":"stream_header","id":"s","topic":"t","totalSize":4194305})",
                "\"totalSize\" is not a size up to 4194304 bytes"},
        Refused{"FractionalSize", R"({"type":"stream_header","id":"s","topic":"t","totalSize":1.5})",
                "\"totalSize\" is not a size up to 4194304 bytes"},
        Refused{"NegativeSize", R"({"type":"stream_header","id":"s","topic":"t","totalSize":-1})",
                "\"totalSize\" is not a size up to 4194304 bytes"},
        Refused{"AttributeNotText", R"({"type":"stream_header","id":"s","topic":"t","totalSize":1,"attributes":{"w":1}})",
                "an attribute is not short text"},
        Refused{"ParticipantsNotList", R"({"type":"join","room":"r","participant":{"identity":"A"},"participants":{}})",
                "\"participants\" is not a list"},
        Refused{"ReliableNotBool", R"({"type":"data","reliable":"yes","payload":"QQ=="})",
                "\"reliable\" is not a boolean"},
        Refused{"FrameOverLimit", QByteArray(limits::maxFrameBytes + 1, ' '), "frame larger than 262144 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever came of a corrupted frame is either refused or a frame within the limits.
void expectSane(const QByteArray& input)
{
    QString why;
    const auto f = SignalFrame::parse(input, &why);
    if (!f) {
        // A refusal without a reason counts as a failure too, since callers would have nothing to
        // log.
        EXPECT_FALSE(why.isEmpty());
        return;
    }
    // These hold for a frame of any type, because a corruption may turn one type into another or
    // leave a field at its default.
    EXPECT_LE(f->bytes.size(), limits::maxPacketBytes);
    EXPECT_GE(f->stream.totalSize, 0);
    EXPECT_LE(f->stream.totalSize, limits::maxStreamBytes);
    // A sender that is present but empty must not get through: the absence of one is what marks
    // the server's own packets.
    if (f->sender) {
        EXPECT_FALSE(f->sender->isEmpty());
    }
    if (f->type == Type::participantLeft) {
        EXPECT_FALSE(f->identity.isEmpty());
    }
}

// For a frame of n bytes this makes 9n parses: eight single-bit flips for each byte, and each
// prefix from the empty one up to n - 1 bytes. Many flips still give a good frame: bit 2 turns the
// 3 of 300000 into a 7, and 700000 is a size within the limit. That is why the outcome goes to
// expectSane and is not simply expected to be a refusal.
TEST(SignalFrameCorruption, EveryBitFlippedAndEveryTruncationOfEveryGoodFrame)
{
    for (const QByteArray& good : goodFrames()) {
        // The starting frame has to parse, or the corruptions would only be exercising a frame
        // that was refused already.
        ASSERT_TRUE(SignalFrame::parse(good).has_value()) << good.toStdString();
        for (qsizetype i = 0; i < good.size(); ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                // The copy shares its data with the good frame until the write below detaches it,
                // so each flip starts from the untouched bytes.
                QByteArray flipped = good;
                flipped[i] = char(flipped[i] ^ (1 << bit));
                expectSane(flipped);
            }
            expectSane(good.left(i));
        }
    }
}

// Stacks one to four edits on a good frame, to reach damage that a single flip or cut cannot, such
// as repeated keys, deep nesting and overlong values. The choices are random, so the inputs differ
// from run to run.
TEST(SignalFrameCorruption, RandomSplicesAndRepeats)
{
    auto* rng = QRandomGenerator::global();
    const auto& frames = goodFrames();
    for (int round = 0; round < 20000; ++round) {
        QByteArray f = frames[rng->bounded(frames.size())];
        const int edits = 1 + rng->bounded(4);
        for (int e = 0; e < edits; ++e) {
            // bounded leaves out its upper end, so the + 1 lets an edit land just past the last
            // byte: an insert there appends, and a remove there does nothing.
            const int at = rng->bounded(int(f.size()) + 1);
            switch (rng->bounded(4)) {
            case 0:  // a slice of another frame
                // The slice starts within the first 20 bytes of a frame, where the type is
                // written, so it often plants a second type key or an opening brace in the middle
                // of the text.
                f.insert(at, frames[rng->bounded(frames.size())].mid(rng->bounded(20), rng->bounded(40)));
                break;
            case 1:
                f.remove(at, rng->bounded(10));
                break;
            case 2:
                // Takes in byte values JSON text may not hold as they are, such as zero and bytes
                // that are not valid UTF-8.
                f.insert(at, QByteArray(1, char(rng->bounded(256))));
                break;
            default:  // a long run, as a value that grew
                // The string has seven characters, so the index of 0 to 6 never picks its
                // terminator. Runs of brackets try the nesting depth and runs of 9 the size of
                // numbers. Four runs of at most 1999 bytes stay well below the frame limit, so the
                // input still gets past the length check.
                f.insert(at, QByteArray(rng->bounded(2000), "A\"9{[,:"[rng->bounded(7)]));
            }
        }
        expectSane(f);
    }
}

TEST(SignalFrame, ClientFramesCarryNoSenderOfTheirOwn)
{
    ByteStreamInfo info{"s1", "chat_img", "chat.jpg", "image/jpeg", {{"w", "1"}}, 3};
    for (const QByteArray& f : {SignalFrame::dataFrame("abc", false, {"B"}), SignalFrame::streamHeaderFrame(info, {}),
                                SignalFrame::streamChunkFrame("s1", "abc"), SignalFrame::streamEndFrame("s1"),
                                SignalFrame::leaveFrame()}) {
        const QJsonObject o = QJsonDocument::fromJson(f).object();
        // Text that is not JSON gives an empty object, which has no sender either. Without this
        // line a broken frame would pass the check that follows.
        EXPECT_FALSE(o.isEmpty());
        EXPECT_FALSE(o.contains("sender"));
    }
    const QJsonObject data = QJsonDocument::fromJson(SignalFrame::dataFrame("abc", false, {"B"})).object();
    EXPECT_EQ(data.value("payload").toString(), "YWJj");
    // The default of true is the opposite of what is expected, so a frame that left the field out
    // would fail here.
    EXPECT_EQ(data.value("reliable").toBool(true), false);
    EXPECT_EQ(data.value("destinations").toArray().first().toString(), "B");
}

}  // namespace

TEST(SignalFrame, ReadsTheMediaServerAndTheTracksWithTheirFeeds)
{
    const auto& f = goodFrames();
    auto join = SignalFrame::parse(f[10]);
    ASSERT_TRUE(join);
    ASSERT_TRUE(join->media.has_value());
    EXPECT_EQ(join->media->url, "ws://127.0.0.1:8188");
    EXPECT_EQ(join->media->room, 4242);
    EXPECT_EQ(join->media->pin, "p1n");
    EXPECT_EQ(join->media->feed, 77);
    ASSERT_EQ(join->participants.size(), 1);
    ASSERT_EQ(join->participants[0].tracks.size(), 1);
    const TrackInfo mic = join->participants[0].tracks[0];
    EXPECT_EQ(mic.sid, "TR_M");
    EXPECT_EQ(mic.kind, TrackKind::audio);
    EXPECT_EQ(mic.source, TrackSource::microphone);
    EXPECT_TRUE(mic.muted);
    EXPECT_EQ(mic.feed, 78);
    EXPECT_EQ(mic.mid, "0");
    // A join without media is still a good frame; the optional tells the two apart.
    EXPECT_FALSE(SignalFrame::parse(f[0])->media.has_value());

    auto published = SignalFrame::parse(f[11]);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->type, Type::trackPublished);
    EXPECT_EQ(published->identity, "B");
    EXPECT_EQ(published->track.kind, TrackKind::video);
    EXPECT_EQ(published->track.source, TrackSource::camera);
    // Frame 11 says nothing about muting, and a track is taken as not muted unless told otherwise.
    EXPECT_FALSE(published->track.muted);
    auto muted = SignalFrame::parse(f[12]);
    ASSERT_TRUE(muted);
    EXPECT_EQ(muted->type, Type::trackMuted);
    // On the wire the sid and the flag stand at the top of the frame, yet they are read into the
    // same track field that a published track fills. The type covers both directions: here
    // trackMuted carries false, which reports an unmute.
    EXPECT_EQ(muted->track.sid, "TR_M");
    EXPECT_FALSE(muted->track.muted);
    auto gone = SignalFrame::parse(f[13]);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->type, Type::trackUnpublished);
    EXPECT_EQ(gone->track.sid, "TR_C");
}

struct BadMedia {
    const char* name;
    const char* frame;
};

void PrintTo(const BadMedia& c, std::ostream* os) { *os << c.name; }

class SignalFrameRefusesMedia : public ::testing::TestWithParam<BadMedia> {};

// Only the presence of a reason is checked, not its wording. What matters is that one bad track or
// media field refuses the whole frame and does not yield a frame with a part missing.
TEST_P(SignalFrameRefusesMedia, AsAWholeFrame)
{
    QString why;
    EXPECT_FALSE(SignalFrame::parse(GetParam().frame, &why));
    EXPECT_FALSE(why.isEmpty());
}

// Each case spoils one thing in a frame that is otherwise complete. A feed must be a whole number
// above zero, written as a number; 1e300 is whole, but it is far past the range where a double can
// tell neighbouring integers apart. Media may be left out of a join, but once it is there it has
// to be a complete object.
INSTANTIATE_TEST_SUITE_P(
    Frames, SignalFrameRefusesMedia,
    ::testing::Values(
        BadMedia{"feed_not_a_number", R"({"type":"track_published","identity":"B","track":{"sid":"T","kind":"audio","source":"microphone","feed":"78","mid":"0"}})"},
        BadMedia{"feed_zero", R"({"type":"track_published","identity":"B","track":{"sid":"T","kind":"audio","source":"microphone","feed":0,"mid":"0"}})"},
        BadMedia{"feed_fraction", R"({"type":"track_published","identity":"B","track":{"sid":"T","kind":"audio","source":"microphone","feed":1.5,"mid":"0"}})"},
        BadMedia{"feed_past_exact", R"({"type":"track_published","identity":"B","track":{"sid":"T","kind":"audio","source":"microphone","feed":1e300,"mid":"0"}})"},
        BadMedia{"kind_unknown", R"({"type":"track_published","identity":"B","track":{"sid":"T","kind":"data","source":"microphone","feed":7,"mid":"0"}})"},
        BadMedia{"no_mid", R"({"type":"track_published","identity":"B","track":{"sid":"T","kind":"audio","source":"microphone","feed":7}})"},
        BadMedia{"muted_not_a_flag", R"({"type":"track_muted","identity":"B","sid":"T","muted":"yes"})"},
        BadMedia{"media_without_pin", R"({"type":"join","room":"r","participant":{"identity":"A"},"participants":[],"media":{"url":"ws://h","room":1,"feed":2}})"},
        BadMedia{"media_not_an_object", R"({"type":"join","room":"r","participant":{"identity":"A"},"participants":[],"media":"ws://h"})"}),
    [](const auto& info) { return std::string(info.param.name); });
