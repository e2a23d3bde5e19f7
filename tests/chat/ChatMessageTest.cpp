/*
 * Pins the JSON form of a chat message, its text limits and the lines the program writes on its
 * own behalf. A table feeds JSON to fromJson and compares the bytes of toJsonBytes, so field order
 * and left-out fields count as much as values. The other tests cut long texts and reply previews
 * without splitting an emoji, build system lines from names, and copy a message whose picture
 * stays shared with the copy.
 */
#include "core/records/ChatMessage.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using core::ChatMessage;

// Text that is not valid JSON gives an empty object here, so a typing slip in a table row behaves
// like the "{}" case instead of stopping the test.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

struct JsonCase {
    const char* name;
    const char* in;
    // The bytes written back; empty: the parse fails.
    const char* out;
};

class ChatMessageJson : public ::testing::TestWithParam<JsonCase> {};

// The input passes through a QJsonObject, which does not keep the order of its keys. The order in
// the expected bytes therefore comes from the writer alone; the "every field" row starts with ts
// and ends with type to show it.
TEST_P(ChatMessageJson, ReadsAndWritesInTheWireOrder)
{
    const auto m = ChatMessage::fromJson(object(GetParam().in));
    // The return matters: a failed parse leaves no message to write out below.
    if (QByteArray(GetParam().out).isEmpty()) {
        EXPECT_FALSE(m.has_value());
        return;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->toJsonBytes().toStdString(), GetParam().out);
}

// The fields type, senderId, senderName, text and ts are written even when the input lacks them,
// the rest only when set. An empty replyToName still counts as set. Numbers and booleans become
// text in text fields (42 gives "42"), but a flag needs a real true, not 1 or "true". The ts field
// is stricter: 1700000000123.9 loses its fraction, while text, an object or 1e300 fails the whole
// message.
INSTANTIATE_TEST_SUITE_P(
    Table, ChatMessageJson,
    ::testing::Values(
        JsonCase{"empty", "{}", R"({"type":"public","senderId":"","senderName":"","text":"","ts":0})"},
        JsonCase{"every field",
                 R"({"ts":5,"senderAvatar":"a","senderCardDesign":"c","senderFrame":"f","senderIsRoyal":true,
                    "mentionUid":"u","replyToText":"q","replyToName":"n","senderIsSupport":true,"senderIsMod":true,
                    "targetId":"t","senderColorKey":"k","textColor":"#FF0000","text":"x","senderName":"S",
                    "senderId":"i","type":"private"})",
                 R"({"type":"private","senderId":"i","senderName":"S","text":"x","textColor":"#FF0000",)"
                 R"("senderColorKey":"k","targetId":"t","senderIsMod":true,"senderIsSupport":true,"replyToName":"n",)"
                 R"("replyToText":"q","mentionUid":"u","senderIsRoyal":true,"senderFrame":"f",)"
                 R"("senderCardDesign":"c","senderAvatar":"a","ts":5})"},
        JsonCase{"empty reply name kept", R"({"replyToName":""})",
                 R"({"type":"public","senderId":"","senderName":"","text":"","replyToName":"","ts":0})"},
        JsonCase{"flags only on true", R"({"senderIsRoyal":"true","senderIsMod":1,"senderIsSupport":false})",
                 R"({"type":"public","senderId":"","senderName":"","text":"","ts":0})"},
        JsonCase{"number and word texts", R"({"targetId":42,"text":true,"senderName":1.5})",
                 R"({"type":"public","senderId":"","senderName":"1.5","text":"true","targetId":"42","ts":0})"},
        JsonCase{"null is absent", R"({"textColor":null,"ts":null})",
                 R"({"type":"public","senderId":"","senderName":"","text":"","ts":0})"},
        JsonCase{"fractional ts", R"({"ts":1700000000123.9})",
                 R"({"type":"public","senderId":"","senderName":"","text":"","ts":1700000000123})"},
        JsonCase{"ts as text fails", R"({"ts":"1700000000123"})", ""},
        JsonCase{"ts as object fails", R"({"ts":{}})", ""},
        JsonCase{"ts beyond 64 bits fails", R"({"ts":1e300})", ""}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores here, so "ts as text fails" becomes
        // "ts_as_text_fails". Names must still differ after this change.
        std::string n = info.param.name;
        // The cast in the loop is needed because std::isalnum is undefined for a negative char.
        for (char& c : n)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(ChatMessageTest, TruncateKeeps500UnitsAndWholeEmoji)
{
    const QString five(500, QLatin1Char('a'));
    EXPECT_EQ(core::truncateChatText(five), five);
    EXPECT_EQ(core::truncateChatText(five + QLatin1Char('b')), five);
    // The emoji takes two UTF-16 units, so this text has 501. A plain cut at 500 would keep half
    // of the pair; the expected result drops to 499 instead.
    const QString straddle = QString(499, QLatin1Char('a')) + QStringLiteral("😀");
    EXPECT_EQ(core::truncateChatText(straddle), QString(499, QLatin1Char('a')));
}

TEST(ChatMessageTest, ReplyPreviewAndItsCut)
{
    ChatMessage picture;
    // With no text the preview is the camera sign. Once a text is set it wins over the picture,
    // and a message with neither gives an empty string.
    picture.image = std::make_shared<core::ReceivedChatImage>(QByteArray("x"), 1, 1);
    EXPECT_EQ(core::replyPreviewText(picture), QStringLiteral("📷"));
    picture.text = QStringLiteral("look");
    EXPECT_EQ(core::replyPreviewText(picture), QStringLiteral("look"));
    EXPECT_EQ(core::replyPreviewText(ChatMessage{}), QString());
    // The ellipsis comes on top of the limit: 200 units become 80 plus one. A text of exactly 80
    // is not cut and gets no ellipsis.
    EXPECT_EQ(core::cutReplyPreview(QString(200, QLatin1Char('z'))), QString(80, QLatin1Char('z')) + QChar(0x2026));
    EXPECT_EQ(core::cutReplyPreview(QString(80, QLatin1Char('z'))), QString(80, QLatin1Char('z')));
    // An emoji across the 80th unit is left out whole.
    const QString straddle = QString(79, QLatin1Char('z')) + QStringLiteral("😀😀");
    EXPECT_EQ(core::cutReplyPreview(straddle), QString(79, QLatin1Char('z')) + QChar(0x2026));
}

TEST(ChatMessageTest, SystemLineBuilders)
{
    // A system line carries its kind in senderName and the names in text, joined by U+241F. The
    // separator stays even when the second name is empty, so "Ali" alone still ends with it.
    const auto take = ChatMessage::micLine(QStringLiteral("mic_take"), QStringLiteral("Ali"), QString(), 7);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->type, "system");
    EXPECT_EQ(take->senderName, "mic_take");
    EXPECT_EQ(take->text, QStringLiteral("Ali") + QChar(0x241F));
    EXPECT_EQ(take->ts, 7);
    // A missing name can mean no line at all: mic_give without its first name, or a kick without
    // its second, returns an empty optional.
    EXPECT_FALSE(ChatMessage::micLine(QStringLiteral("mic_give"), QString(), QStringLiteral("B"), 7));
    EXPECT_FALSE(ChatMessage::removalLine(QStringLiteral("kick"), QStringLiteral("A"), QString(), 7));
    EXPECT_EQ(ChatMessage::removalLine(QStringLiteral("ban"), QStringLiteral("A"), QStringLiteral("B"), 7)->text,
              QStringLiteral("A") + QChar(0x241F) + QStringLiteral("B"));
    EXPECT_EQ(ChatMessage::systemLine(QStringLiteral("join"), QStringLiteral("Sara"), 1).toJsonBytes(),
              QByteArray(R"({"type":"system","senderId":"","senderName":"join","text":"Sara","ts":1})"));
}

TEST(ChatMessageTest, CopyWithSharesThePictureAndReplacesTheSender)
{
    ChatMessage m;
    m.senderId = QStringLiteral("forged");
    m.text = QStringLiteral("hi");
    // The test keeps its own pointer to the picture so that it can release it after the copy is
    // made.
    auto picture = std::make_shared<core::ReceivedChatImage>(QByteArray("x"), 2, 3);
    const ChatMessage c = m.copyWith(picture, QStringLiteral("real"), true);
    EXPECT_EQ(c.senderId, "real");
    EXPECT_TRUE(c.senderIsRoyal);
    EXPECT_EQ(c.text, "hi");
    // Released through the original pointer, yet seen through the copy: both hold the same picture
    // object, and its bytes are gone for both.
    picture->release();
    EXPECT_TRUE(c.image->released());
    EXPECT_TRUE(c.image->bytes().isEmpty());
    EXPECT_EQ(m.copyWith(nullptr).image, nullptr);
}

}  // namespace
}  // namespace kv::test
