/*
 * Tests the profile's data helpers without a server or a window: the membership line, tolerant
 * reading of server maps, the order of threaded comments and the encoding of picked pictures. Most
 * cases are rows of a table, where a struct holds the input and the expected result and one
 * parameterised test runs them. The picture table writes real files and decodes the result again,
 * so it judges the bytes and not just the label.
 */
#include "core/i18n/Translator.h"
#include "profile/DataUrlImage.h"
#include "profile/PostComment.h"
#include "profile/ProfilePost.h"
#include "profile/ProfileRecord.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kv::profile::DataUrlImage;
using kv::profile::PostComment;
using kv::profile::ProfileRecord;

const kv::core::Translator kEn(kv::core::AppLang::en);

// ---- the royal badge's days ----

struct Days {
    const char* name;
    // A QVariant, so that a row can also hold a number or nothing where a date text is expected.
    QVariant expiresAt;
    const char* shown;
};

void PrintTo(const Days& d, std::ostream* os) { *os << d.name; }

class MembershipLineTable : public ::testing::TestWithParam<Days> {};

// A fixed noon in UTC keeps the rows independent of clock and time zone; being the last day of a
// year, it makes the future dates cross into the next.
const QDateTime kNow = QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC);

TEST_P(MembershipLineTable, ShowsWholeDaysLeftOrExpired)
{
    EXPECT_EQ(ProfileRecord::membershipLine(GetParam().expiresAt, kNow, kEn), GetParam().shown);
}

// Days are cut, not rounded: 12 days and 1 hour gives 12, and 12 hours ahead gives 0 but is not
// yet expired. A difference of exactly zero is expired. Values that are no date give an empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Dates, MembershipLineTable,
    ::testing::Values(Days{"TwelveDaysAhead", "2027-01-12T13:00:00Z", "Expires in 12 days"},
                      Days{"TwelveHoursAhead", "2027-01-01T00:00:00Z", "Expires in 0 days"},
                      Days{"TwelveHoursAgo", "2026-12-31T00:00:00Z", "Your royal membership has expired"},
                      Days{"TwoDaysAgo", "2026-12-29T12:00:00Z", "Your royal membership has expired"},
                      Days{"RightNow", "2026-12-31T12:00:00Z", "Your royal membership has expired"},
                      Days{"WithMilliseconds", "2027-01-03T12:00:00.500Z", "Expires in 3 days"},
                      Days{"Unparsable", "next spring", ""}, Days{"NotText", QVariant(12), ""},
                      Days{"Missing", QVariant(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRecordTest, OddTypesReadAsTheirDefaults)
{
    // Wrong types are not converted: the text "12" counts as 0 likes and the text "true" as false.
    // A real number is cut, 3.9 to 3. A null entryEffect reads as on, unlike the other flag.
    ProfileRecord r{QVariantMap{{"name", 7},
                                {"stats", QVariantMap{{"posts", 3.9}, {"likes", "12"}}},
                                {"viewerCanComment", "true"},
                                {"entryEffect", QVariant()},
                                {"coverUrl", QVariant()}}};
    EXPECT_EQ(r.name(), "");
    EXPECT_EQ(r.posts(), 3);
    EXPECT_EQ(r.likes(), 0);
    EXPECT_EQ(r.visitors(), 0);
    EXPECT_FALSE(r.viewerCanComment());
    EXPECT_TRUE(r.entryEffect());
    EXPECT_EQ(r.coverUrl(), "");
    r.setBio("");
    // An empty bio is stored as null, not as an empty string.
    EXPECT_TRUE(r.map.value("bio").isNull());
}

// ---- the comment order ----

struct Order {
    const char* name;
    QList<QVariantMap> comments;
    QStringList shown;  // ids, ">" before a reply
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

class CommentOrderTable : public ::testing::TestWithParam<Order> {};

// Flattens the threads to ids and marks replies, so one string list checks order, nesting and
// omissions together.
TEST_P(CommentOrderTable, ListsTopLevelCommentsEachWithItsReplies)
{
    QStringList shown;
    for (const kv::profile::ShownComment& s : kv::profile::threadComments(PostComment::listOf(GetParam().comments)))
        shown.append((s.reply ? ">" : "") + s.comment.id);
    EXPECT_EQ(shown, GetParam().shown);
}

// Without a parent the field holds an invalid QVariant, which makes a top-level comment.
QVariantMap c(const char* id, QVariant parent = QVariant())
{
    return {{"id", id}, {"parent_id", parent}, {"text", "t"}};
}

// Replies keep their own order under a parent: r1 and r3 both follow 1, although r2 came between
// them. Numeric ids are compared as text, so parent 1 finds "1". A list as parent is dropped, not
// taken for top level.
INSTANTIATE_TEST_SUITE_P(
    Threads, CommentOrderTable,
    ::testing::Values(
        Order{"ServerOrder", {c("1"), c("2"), c("3")}, {"1", "2", "3"}},
        Order{"RepliesFollowTheirParent", {c("1"), c("2"), c("r1", "1"), c("r2", "2"), c("r3", "1")},
              {"1", ">r1", ">r3", "2", ">r2"}},
        Order{"AReplyBeforeItsParent", {c("r1", "1"), c("1")}, {"1", ">r1"}},
        Order{"AReplyToAReplyIsLeftOut", {c("1"), c("r1", "1"), c("rr", "r1")}, {"1", ">r1"}},
        Order{"AnOrphanIsLeftOut", {c("1"), c("o", "gone")}, {"1"}},
        Order{"NumericIds", {{{"id", 1}, {"parent_id", QVariant()}}, {{"id", 2}, {"parent_id", 1}}}, {"1", ">2"}},
        Order{"WithoutAnIdIsDropped", {{{"text", "x"}}, c("1")}, {"1"}},
        Order{"AnOddParentIsLeftOut", {c("1"), c("x", QVariantList{1})}, {"1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfilePostTest, ReadsLooseFields)
{
    const auto p = kv::profile::ProfilePost::fromMap(
        {{"id", "p"}, {"image_urls", QVariantList{"a", 3, QVariantMap{}}}, {"likes", 2.0}, {"liked_by", "me"}});
    ASSERT_TRUE(p.has_value());
    // The number becomes the text "3", while the map has no text form and is skipped.
    EXPECT_EQ(p->imageUrls, (QStringList{"a", "3"}));
    EXPECT_EQ(p->likes, 2);
    // A plain string is not a list of users, so it counts as nobody.
    EXPECT_TRUE(p->likedBy.isEmpty());
    EXPECT_FALSE(p->likedByUser(""));
}

// ---- picked pictures ----

struct Picked {
    const char* name;
    const char* file;
    const char* format;  // what the file holds; "" for text
    // Width of the generated picture; its height is fixed at 10.
    int width;
    const char* label;  // "" when nothing may be sent
    int sentWidth;
};

void PrintTo(const Picked& p, std::ostream* os) { *os << p.name; }

class DataUrlTable : public ::testing::TestWithParam<Picked> {};

TEST_P(DataUrlTable, EncodesAgainAndLabelsByWhatWasEncoded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam().file);
    QFile f(path);
    // This one name is left uncreated, so the file stays closed and both writing branches are
    // passed over.
    if (QString(GetParam().file) != "gone.png") {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    if (!f.isOpen()) {
    } else if (*GetParam().format) {
        QImage image(GetParam().width, 10, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        // PNG keeps such text entries, so the picked file carries a location that must not survive
        // the new encoding.
        image.setText("Location", "51.5,-0.1");
        ASSERT_TRUE(image.save(&b, GetParam().format));
        f.write(b.data());
    } else {
        f.write("just some words\n");
    }
    if (f.isOpen())
        f.close();
    const std::optional<QString> url = DataUrlImage::fromFile(path, 1600, 85);
    if (!*GetParam().label) {
        EXPECT_FALSE(url.has_value());
        return;
    }
    ASSERT_TRUE(url.has_value());
    const QString prefix = QStringLiteral("data:image/") + GetParam().label + ";base64,";
    ASSERT_TRUE(url->startsWith(prefix)) << url->left(40).toStdString();
    const QByteArray bytes = QByteArray::fromBase64(url->mid(prefix.size()).toLatin1());
    QBuffer b;
    b.setData(bytes);
    QImageReader reader(&b);
    // The reader detects the format from the bytes, which proves that the label matches what was
    // really encoded.
    EXPECT_EQ(reader.format(), QByteArray(GetParam().label));
    const QImage sent = reader.read();
    EXPECT_EQ(sent.width(), GetParam().sentWidth);
    EXPECT_TRUE(sent.text("Location").isEmpty());
}

// The output follows the file name, not the content: a PNG named .webp or .jpg is sent as JPEG,
// and a JPEG named .png as PNG. A width of 2000 is brought down to the limit of 1600, while 40
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Files, DataUrlTable,
    ::testing::Values(Picked{"UpperCasePng", "photo.PNG", "png", 40, "png", 40},
                      Picked{"LowerCasePng", "photo.png", "png", 40, "png", 40},
                      Picked{"WebpNameIsSentAsJpeg", "photo.webp", "png", 40, "jpeg", 40},
                      Picked{"JpegWithPngInside", "photo.jpg", "png", 40, "jpeg", 40},
                      Picked{"PngNameWithJpegInside", "photo.png", "jpeg", 40, "png", 40},
                      Picked{"WideIsScaled", "wide.jpeg", "jpeg", 2000, "jpeg", 1600},
                      Picked{"TextFileSendsNothing", "notes.png", "", 0, "", 0},
                      Picked{"MissingFileSendsNothing", "gone.png", "", 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
