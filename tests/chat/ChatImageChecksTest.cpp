#include "chat/ChatImageChecks.h"
#include "chat/ChatImagePicker.h"
#include "chat/CompressChatImage.h"
#include "chat/ReceivedImageCache.h"
#include "support/TestWait.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using chat::ChatImagePickError;
using chat::ChatImageVerdict;

QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0x6A, 0x4C, 0xFF));
    g.setColorAt(1, QColor(0xFF, 0xC8, 0x40));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    for (int x = 0; x < w; x += 37)
        p.drawLine(x, 0, w - x, h);
    return image;
}

QByteArray encode(const QImage& image, const char* format, int quality = 90)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return out;
}

quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A few dozen bytes of PNG whose header says it is width by height pixels.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr("IHDR");
    char dims[8];
    qToBigEndian(width, dims);
    qToBigEndian(height, dims + 4);
    ihdr.append(dims, 8);
    ihdr.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
    char length[4];
    qToBigEndian(quint32(13), length);
    png.append(length, 4).append(ihdr);
    char crc[4];
    qToBigEndian(crc32Of(ihdr), crc);
    png.append(crc, 4);
    // A reader stops at the first data chunk, so one is there; its content is never reached.
    const QByteArray idat = QByteArray("IDAT\x78\x9c", 6);
    qToBigEndian(quint32(2), length);
    png.append(length, 4).append(idat);
    qToBigEndian(crc32Of(idat), crc);
    png.append(crc, 4);
    png.append(QByteArray("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12));
    return png;
}

// A JPEG whose EXIF says: turn me 90 degrees clockwise to show me.
QByteArray jpegTurnedByExif(const QImage& stored)
{
    const QByteArray plain = encode(stored, "jpeg");
    QByteArray tiff("II*\x00\x08\x00\x00\x00", 8);
    tiff.append("\x01\x00", 2);                                       // one entry
    tiff.append("\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00", 12);  // Orientation = 6
    tiff.append("\x00\x00\x00\x00", 4);                              // no next directory
    QByteArray app1 = QByteArray("Exif\x00\x00", 6) + tiff;
    char length[2];
    qToBigEndian(quint16(app1.size() + 2), length);
    QByteArray segment = QByteArray("\xFF\xE1", 2) + QByteArray(length, 2) + app1;
    return plain.left(2) + segment + plain.mid(2);
}

// ---- the header verdicts, in their order ----

struct HeaderRow {
    const char* name;
    bool hasHeader;
    const char* type;
    const char* sender;
    bool royal;
    qint64 size;
    bool ignored;
    const char* targetId;
    std::optional<qint64> lastAcceptedAgo;
    ChatImageVerdict verdict;
};

class ChatImageHeaderTest : public ::testing::TestWithParam<HeaderRow> {};

TEST_P(ChatImageHeaderTest, TheFirstFailingCheckNamesTheVerdict)
{
    const HeaderRow& r = GetParam();
    chat::ChatImageHeaderFacts f;
    if (r.hasHeader) {
        QJsonObject h{{"type", r.type}};
        if (*r.targetId)
            h.insert("targetId", r.targetId);
        f.header = h;
    }
    f.sender = QString::fromLatin1(r.sender);
    f.senderIsRoyal = r.royal;
    f.declaredSize = r.size;
    f.senderIgnored = r.ignored;
    f.myIdentity = QStringLiteral("me");
    f.nowMs = 10'000;
    if (r.lastAcceptedAgo)
        f.lastAcceptedMs = f.nowMs - *r.lastAcceptedAgo;
    EXPECT_EQ(chat::checkChatImageHeader(f), r.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChatImageHeaderTest,
    ::testing::Values(
        HeaderRow{"noHeader", false, "", "a", true, 10, false, "", {}, ChatImageVerdict::badHeader},
        HeaderRow{"noSender", true, "public", "", true, 10, false, "", {}, ChatImageVerdict::badHeader},
        HeaderRow{"otherType", true, "system", "a", true, 10, false, "", {}, ChatImageVerdict::badHeader},
        HeaderRow{"notRoyalBeforeTooLarge", true, "public", "a", false, 700'000, true, "", 10,
                  ChatImageVerdict::notRoyal},
        HeaderRow{"tooLargeBeforeIgnored", true, "private", "a", true, 600'001, true, "x", 10,
                  ChatImageVerdict::tooLarge},
        HeaderRow{"emptyIsTooLarge", true, "public", "a", true, 0, false, "", {}, ChatImageVerdict::tooLarge},
        HeaderRow{"ignoredBeforeNotForMe", true, "private", "a", true, 100, true, "x", 10, ChatImageVerdict::ignored},
        HeaderRow{"notForMeBeforeFlood", true, "private", "a", true, 100, false, "x", 10, ChatImageVerdict::notForMe},
        HeaderRow{"privateWithoutTarget", true, "private", "a", true, 100, false, "", {}, ChatImageVerdict::notForMe},
        HeaderRow{"floodWithin1500", true, "private", "a", true, 100, false, "me", 1'499, ChatImageVerdict::flood},
        HeaderRow{"acceptAt1500", true, "private", "a", true, 100, false, "me", 1'500, ChatImageVerdict::accept},
        HeaderRow{"acceptPublic600000", true, "public", "a", true, 600'000, false, "", {}, ChatImageVerdict::accept}),
    [](const ::testing::TestParamInfo<HeaderRow>& info) { return std::string(info.param.name); });

TEST(ChatImageHeader, TheMsgAttributeMustBeAJsonObject)
{
    EXPECT_FALSE(chat::chatImageHeaderOf("").has_value());
    EXPECT_FALSE(chat::chatImageHeaderOf("{bad").has_value());
    EXPECT_FALSE(chat::chatImageHeaderOf("[1]").has_value());
    ASSERT_TRUE(chat::chatImageHeaderOf(R"({"type":"public"})").has_value());
}

TEST(ChatImageHeader, NumbersInTheHeaderReadAsTextWhateverTheirSize)
{
    // A number past every integer type is only a bad header, never undefined behaviour.
    chat::ChatImageHeaderFacts f;
    f.sender = QStringLiteral("a");
    f.senderIsRoyal = true;
    f.declaredSize = 100;
    f.myIdentity = QStringLiteral("5");
    for (const double type : {1e76, -1e300, 1.5, 7.0}) {
        f.header = QJsonObject{{"type", type}};
        EXPECT_EQ(chat::checkChatImageHeader(f), ChatImageVerdict::badHeader);
    }
    f.header = QJsonObject{{"type", "private"}, {"targetId", 5.0}};
    EXPECT_EQ(chat::checkChatImageHeader(f), ChatImageVerdict::accept);
    f.header = QJsonObject{{"type", "private"}, {"targetId", 5e30}};
    EXPECT_EQ(chat::checkChatImageHeader(f), ChatImageVerdict::notForMe);
}

// ---- the bytes ----

struct BytesRow {
    const char* name;
    QByteArray bytes;
    bool magic;
    ChatImageVerdict verdict;
};

class ChatImageBytesTest : public ::testing::TestWithParam<BytesRow> {};

TEST_P(ChatImageBytesTest, KindAndSizeDecide)
{
    const BytesRow& r = GetParam();
    EXPECT_EQ(chat::isSupportedImageMagic(r.bytes), r.magic);
    EXPECT_EQ(chat::checkChatImageBytes(r.bytes), r.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChatImageBytesTest,
    ::testing::Values(
        BytesRow{"empty", QByteArray(), false, ChatImageVerdict::tooLarge},
        BytesRow{"overLimit", QByteArray(600'001, '\xFF'), false, ChatImageVerdict::tooLarge},
        BytesRow{"gif", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00\x00", 14), false, ChatImageVerdict::badFormat},
        BytesRow{"elevenByteJpeg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), false,
                 ChatImageVerdict::badFormat},
        BytesRow{"twelveByteJpegThatSaysNothing", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12), true,
                 ChatImageVerdict::badFormat},
        BytesRow{"riffWithoutWebp", QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16), false,
                 ChatImageVerdict::badFormat},
        BytesRow{"pngDeclaring20000", pngDeclaring(20000, 20000), true, ChatImageVerdict::tooLarge},
        BytesRow{"pngDeclaring4097Wide", pngDeclaring(4097, 10), true, ChatImageVerdict::tooLarge},
        BytesRow{"realJpeg", encode(gradient(64, 48), "jpeg"), true, ChatImageVerdict::accept},
        BytesRow{"realPng", encode(gradient(64, 48), "png"), true, ChatImageVerdict::accept}),
    [](const ::testing::TestParamInfo<BytesRow>& info) { return std::string(info.param.name); });

TEST(ChatImageBytes, AWebpPictureIsTakenWhenTheCodecIsThere)
{
    if (!QImageWriter::supportedImageFormats().contains("webp"))
        GTEST_SKIP() << "no WebP codec (qt6-image-formats-plugins)";
    const QByteArray webp = encode(gradient(64, 48), "webp");
    EXPECT_TRUE(webp.startsWith("RIFF"));
    EXPECT_EQ(webp.mid(8, 4), "WEBP");
    EXPECT_EQ(chat::checkChatImageBytes(webp), ChatImageVerdict::accept);
}

struct DimensionRow {
    const char* name;
    std::optional<QString> text;
    int pixels;
};

class ClampImageDimensionTest : public ::testing::TestWithParam<DimensionRow> {};

TEST_P(ClampImageDimensionTest, IsWithinOneTo4096)
{
    EXPECT_EQ(chat::clampImageDimension(GetParam().text), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClampImageDimensionTest,
                         ::testing::Values(DimensionRow{"zero", QStringLiteral("0"), 1},
                                           DimensionRow{"letters", QStringLiteral("abc"), 1},
                                           DimensionRow{"over", QStringLiteral("9000"), 4096},
                                           DimensionRow{"missing", std::nullopt, 1},
                                           DimensionRow{"negative", QStringLiteral("-5"), 1},
                                           DimensionRow{"plain", QStringLiteral("683"), 683},
                                           DimensionRow{"hugeDigits", QStringLiteral("99999999999999999999"), 4096},
                                           DimensionRow{"trailingText", QStringLiteral("12px"), 1}),
                         [](const ::testing::TestParamInfo<DimensionRow>& info) { return std::string(info.param.name); });

// ---- compression ----

struct CompressionRow {
    const char* name;
    int width;
    int height;
    int wantWidth;
    int wantHeight;
};

class CompressChatImageTest : public ::testing::TestWithParam<CompressionRow> {};

TEST_P(CompressChatImageTest, TheLongerSideIsAtMost1024AndNeverEnlarged)
{
    const CompressionRow& r = GetParam();
    const auto result = chat::compressChatImage(encode(gradient(r.width, r.height), "png"));
    ASSERT_TRUE(std::holds_alternative<chat::CompressedChatImage>(result));
    const auto& out = std::get<chat::CompressedChatImage>(result);
    EXPECT_EQ(out.width, r.wantWidth);
    EXPECT_EQ(out.height, r.wantHeight);
    EXPECT_LE(out.bytes.size(), chat::kMaxChatImageBytes);
    EXPECT_TRUE(out.bytes.startsWith("\xFF\xD8\xFF"));
    const QImage back = QImage::fromData(out.bytes);
    EXPECT_EQ(back.size(), QSize(r.wantWidth, r.wantHeight));
}

INSTANTIATE_TEST_SUITE_P(Rows, CompressChatImageTest,
                         ::testing::Values(CompressionRow{"wide3000x2000", 3000, 2000, 1024, 682},
                                           CompressionRow{"small800x600", 800, 600, 800, 600},
                                           CompressionRow{"tall1000x3000", 1000, 3000, 341, 1024}),
                         [](const ::testing::TestParamInfo<CompressionRow>& info) { return std::string(info.param.name); });

TEST(CompressChatImage, TheExifOrientationIsApplied)
{
    const QByteArray turned = jpegTurnedByExif(gradient(40, 20));
    const auto result = chat::compressChatImage(turned);
    ASSERT_TRUE(std::holds_alternative<chat::CompressedChatImage>(result));
    const auto& out = std::get<chat::CompressedChatImage>(result);
    EXPECT_EQ(QSize(out.width, out.height), QSize(20, 40));
}

TEST(CompressChatImage, APictureDeclaringHugeSidesIsRefusedWithoutDecoding)
{
    const auto result = chat::compressChatImage(pngDeclaring(20000, 20000));
    ASSERT_TRUE(std::holds_alternative<ChatImagePickError>(result));
    EXPECT_EQ(std::get<ChatImagePickError>(result), ChatImagePickError::tooLarge);
}

TEST(CompressChatImage, BytesThatAreNoPictureAreUnreadable)
{
    const auto result = chat::compressChatImage(QByteArray("hello, this is text"));
    ASSERT_TRUE(std::holds_alternative<ChatImagePickError>(result));
    EXPECT_EQ(std::get<ChatImagePickError>(result), ChatImagePickError::unreadable);
}

TEST(PickChatImage, APickedFileIsFittedAndCompressedInTheWorker)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.png");
    ASSERT_TRUE(gradient(2048, 1024).save(path));
    auto chooser = [path](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return path; };
    const auto picked = await(chat::pickChatImage(nullptr, chooser));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(QSize(picked->width, picked->height), QSize(1024, 512));
}

TEST(PickChatImage, NoChoiceIsNoPictureAndAnUnreadableFileThrows)
{
    auto none = [](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    EXPECT_FALSE(await(chat::pickChatImage(nullptr, none)).has_value());
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    auto text = [path](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return path; };
    try {
        (void)await(chat::pickChatImage(nullptr, text));
        ADD_FAILURE() << "no exception";
    } catch (const chat::ChatImagePickException& e) {
        EXPECT_EQ(e.error(), ChatImagePickError::unreadable);
    }
}

// ---- the cache ----

TEST(ReceivedImageCache, TheFortyFirstReleasesTheFirstAndClearReleasesAll)
{
    chat::ReceivedImageCache cache;
    std::vector<std::shared_ptr<core::ReceivedChatImage>> images;
    for (int i = 0; i < 41; ++i) {
        images.push_back(std::make_shared<core::ReceivedChatImage>(QByteArray("bytes"), 1, 1));
        cache.add(images.back());
    }
    EXPECT_EQ(cache.size(), 40u);
    EXPECT_TRUE(images.front()->released());
    EXPECT_TRUE(images.front()->bytes().isEmpty());
    EXPECT_FALSE(images.at(1)->released());
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    for (const auto& image : images)
        EXPECT_TRUE(image->released());
}

}  // namespace
}  // namespace kv::test
