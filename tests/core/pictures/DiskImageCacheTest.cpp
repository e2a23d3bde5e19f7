#include "support/StandInFixture.h"
#include "support/TestWait.h"
#include "core/pictures/DiskImage.h"
#include "core/pictures/DiskImageCache.h"
#include "TestImages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::core::DiskImage;
using kv::core::DiskImageCache;
using kv::standin::TestImages;
using namespace std::chrono_literals;

class DiskImageCacheTest : public kv::test::StandInFixture {
protected:
    // The name after the last slash is also the key by which the server counts requests and by
    // which TestImages::pictureFor() gives the expected bytes.
    QString url(const QString& name) { return baseUrl().toString() + QStringLiteral("/test-images/") + name; }
    QString cacheDir() const { return m_dir.filePath(QStringLiteral("cache")); }
    // Asks the cache itself for the file name, so planted and inspected files follow its naming
    // rule.
    QString fileOf(const QString& u) const { return cacheDir() + QLatin1Char('/') + DiskImageCache::fileNameFor(u); }
    DiskImageCache::Options options() const
    {
        DiskImageCache::Options o;
        o.folder = cacheDir();
        return o;
    }
    std::unique_ptr<DiskImageCache> cache(DiskImageCache::Options o) { return std::make_unique<DiskImageCache>(o); }
    std::unique_ptr<DiskImageCache> cache() { return cache(options()); }
    TestImages& images() { return standIn().testImages(); }

    // An invalid mtime, the default, leaves the file with the time of writing. The ASSERT macros
    // need a void function and leave only this helper, not the test that called it.
    static void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& mtime = {})
    {
        // The cache folder may not exist yet when a test plants a file in it.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Flushed first, or the buffered write at close would renew the time again.
        ASSERT_TRUE(f.flush());
        if (mtime.isValid()) {
            ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
        }
    }

    // Removed with the fixture, so each test starts with no cache folder.
    QTemporaryDir m_dir;
};

TEST_F(DiskImageCacheTest, ASecondGetIsServedFromDiskEvenAfterARestart)
{
    const QString u = url(QStringLiteral("avatar.png"));
    {
        // The inner scope destroys this cache and whatever it held in memory, so the second object
        // has only the file to read from.
        auto c = cache();
        const auto first = kv::test::await(c->get(u));
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(*first, TestImages::pictureFor(QStringLiteral("avatar.png")));
        EXPECT_EQ(kv::test::await(c->get(u)), first);
    }
    auto restarted = cache();
    EXPECT_EQ(kv::test::await(restarted->get(u)), TestImages::pictureFor(QStringLiteral("avatar.png")));
    // One request covers three gets on two cache objects.
    EXPECT_EQ(images().requests(QStringLiteral("avatar.png")), 1);
    EXPECT_TRUE(QFileInfo::exists(fileOf(u)));
    EXPECT_FALSE(QFileInfo::exists(fileOf(u) + QStringLiteral(".part")));
}

TEST_F(DiskImageCacheTest, ConcurrentGetsOfOneUrlMakeOneDownload)
{
    auto c = cache();
    const QString u = url(QStringLiteral("shared.png"));
    // Stalled before the first get, so that its download is still open when the second and third
    // ask for the same URL.
    images().setStalled(true);
    // Has to exist before the gets, or a request signal sent early would be missed.
    QSignalSpy asked(&images(), &TestImages::requested);
    auto a = c->get(u);
    auto b = c->get(u);
    auto d = c->get(u);
    ASSERT_TRUE(asked.wait(5000));
    images().setStalled(false);
    const auto ra = kv::test::await(std::move(a));
    const auto rb = kv::test::await(std::move(b));
    const auto rd = kv::test::await(std::move(d));
    ASSERT_TRUE(ra.has_value());
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(ra, rd);
    EXPECT_EQ(images().requests(QStringLiteral("shared.png")), 1);
    // A single file shows that the leftover count includes no ".part" file either.
    EXPECT_EQ(QDir(cacheDir()).entryList(QDir::Files).size(), 1);
}

struct RefusedCase {
    // Becomes the last part of the test's name, where GoogleTest does not take spaces or
    // punctuation such as dashes; hence "no_host".
    const char* name;
    const char* url;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedUrl : public DiskImageCacheTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedUrl, YieldsNothingWithoutAnyRequest)
{
    auto c = cache();
    EXPECT_FALSE(kv::test::await(c->get(QString::fromUtf8(GetParam().url))).has_value());
    // Counts requests for all names, since these URLs have no picture name to look up.
    EXPECT_EQ(images().totalRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedUrl,
                         ::testing::Values(RefusedCase{"empty", ""}, RefusedCase{"file", "file:///etc/passwd"},
                                           RefusedCase{"qrc", "qrc:/images/logo.png"},
                                           RefusedCase{"data", "data:image/png;base64,iVBORw0KGgo="},
                                           RefusedCase{"ftp", "ftp://127.0.0.1/a.png"},
                                           RefusedCase{"no_host", "http:///a.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissCase {
    const char* name;
    const char* picture;
};
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class NoPicture : public DiskImageCacheTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(NoPicture, YieldsNothingWritesNothingAndIsTriedAgain)
{
    DiskImageCache::Options o = options();
    // Lowered to 65,536 bytes so that big.png goes over it; the other rows yield nothing for
    // reasons of their own.
    o.maxPictureBytes = 64 * 1024;
    auto c = cache(o);
    const QString name = QString::fromUtf8(GetParam().picture);
    EXPECT_FALSE(kv::test::await(c->get(url(name))).has_value());
    EXPECT_FALSE(kv::test::await(c->get(url(name))).has_value());
    // A miss is not remembered: two gets make two requests, so a picture that appears on the
    // server later can still be shown.
    EXPECT_EQ(images().requests(name), 2);
    EXPECT_TRUE(QDir(cacheDir()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, NoPicture,
                         ::testing::Values(MissCase{"not_found", "missing.png"}, MissCase{"empty_body", "empty.png"},
                                           MissCase{"not_a_picture", "garbage.png"},
                                           MissCase{"over_the_size_cap", "big.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskImageCacheTest, AnEmptyFileIsDownloadedAgainAndReplaced)
{
    auto c = cache();
    const QString u = url(QStringLiteral("flag.png"));
    // Sits under the picture's final name, so a cache that looked only at whether the file exists
    // would return zero bytes.
    writeFile(fileOf(u), QByteArray());
    EXPECT_EQ(kv::test::await(c->get(u)), TestImages::pictureFor(QStringLiteral("flag.png")));
    EXPECT_EQ(images().requests(QStringLiteral("flag.png")), 1);
    EXPECT_EQ(QFileInfo(fileOf(u)).size(), TestImages::pictureFor(QStringLiteral("flag.png")).size());
}

TEST_F(DiskImageCacheTest, InterruptedWritesLeaveNoBrokenFile)
{
    auto c = cache();
    // A leftover from a write cut short is never taken for the picture.
    const QString u = url(QStringLiteral("room.png"));
    // Holds just the first six bytes of a PNG, under the name the cache uses while it writes. The
    // download has to get past this leftover and end with only the complete file.
    writeFile(fileOf(u) + QStringLiteral(".part"), QByteArray("\x89PNG\r\n", 6));
    EXPECT_EQ(kv::test::await(c->get(u)), TestImages::pictureFor(QStringLiteral("room.png")));
    EXPECT_EQ(QFileInfo(fileOf(u)).size(), TestImages::pictureFor(QStringLiteral("room.png")).size());
    EXPECT_FALSE(QFileInfo::exists(fileOf(u) + QStringLiteral(".part")));

    // A write that cannot complete (the target is a folder) leaves neither file nor part.
    const QString blocked = url(QStringLiteral("blocked.png"));
    ASSERT_TRUE(QDir().mkpath(fileOf(blocked)));
    // Failing to store the picture does not fail the get: the downloaded bytes are still returned.
    EXPECT_TRUE(kv::test::await(c->get(blocked)).has_value());
    EXPECT_TRUE(QFileInfo(fileOf(blocked)).isDir());
    EXPECT_FALSE(QFileInfo::exists(fileOf(blocked) + QStringLiteral(".part")));
}

TEST_F(DiskImageCacheTest, ADownloadOverTheLimitYieldsNothingAndStoresNothing)
{
    DiskImageCache::Options o = options();
    // The server stays stalled for the whole wait, so nothing but this limit can end the get.
    o.downloadLimit = 300ms;
    auto c = cache(o);
    images().setStalled(true);
    EXPECT_FALSE(kv::test::await(c->get(url(QStringLiteral("slow.png")))).has_value());
    images().setStalled(false);
    EXPECT_TRUE(QDir(cacheDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(DiskImageCacheTest, ACacheGoneDuringADownloadYieldsNothing)
{
    auto c = cache();
    images().setStalled(true);
    QSignalSpy asked(&images(), &TestImages::requested);
    auto pending = c->get(url(QStringLiteral("late.png")));
    ASSERT_TRUE(asked.wait(5000));
    // The cache is destroyed while its request is open at the server. The pending task outlives it
    // and must still end, with no value, instead of hanging or using the destroyed object.
    c.reset();
    images().setStalled(false);
    EXPECT_FALSE(kv::test::await(std::move(pending), 5s).has_value());
}

TEST_F(DiskImageCacheTest, WithoutAUsableFolderPicturesStillComeEveryTime)
{
    // A plain file stands where the parent folder should be, so creating "blocker/cache" must fail
    // whatever rights the user has.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    writeFile(blocker, "x");
    DiskImageCache::Options o;
    o.folder = blocker + QStringLiteral("/cache");
    auto c = cache(o);
    const QString u = url(QStringLiteral("pass.png"));
    EXPECT_TRUE(kv::test::await(c->get(u)).has_value());
    EXPECT_TRUE(kv::test::await(c->get(u)).has_value());
    // With no folder nothing is kept between gets, so both go to the server, and folder() reports
    // the lack by having no value.
    EXPECT_EQ(images().requests(QStringLiteral("pass.png")), 2);
    EXPECT_FALSE(c->folder().has_value());
}

TEST_F(DiskImageCacheTest, TrimRemovesTheLeastRecentlyShownFirst)
{
    DiskImageCache::Options o = options();
    // Five files of 3,000 bytes make 15,000, which is above 12,000. Removing b leaves 12,000 and
    // removing c leaves 9,000, which meets the target, so a, d and e stay.
    o.trimAbove = 12'000;
    o.trimTo = 9'000;
    auto c = cache(o);
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray filler(3'000, 'x');
    // Oldest first: a, b, c, d, e; "a" is then read, which makes it the newest.
    const QString aUrl = url(QStringLiteral("a.png"));
    // Padded with zero bytes to the fillers' 3,000 so that the sums come out even. The padding
    // follows the picture data, so the file still starts as a valid picture.
    writeFile(fileOf(aUrl), TestImages::pictureFor(QStringLiteral("a.png")).leftJustified(3'000, '\0'),
              now.addSecs(-5 * 3600));
    const QStringList others{"b", "c", "d", "e"};
    // With i from 0 to 3 this dates b four hours back, c three, d two and e one, all newer than a
    // at five.
    for (int i = 0; i < others.size(); ++i)
        writeFile(cacheDir() + QLatin1Char('/') + others[i], filler, now.addSecs(-(4 - i) * 3600));
    // Reading a from disk renews its time. Without that it would be the oldest and the first to
    // go.
    ASSERT_TRUE(kv::test::await(c->get(aUrl)).has_value());
    // Shows that a came from the planted file; a download would have written a new one and made it
    // newest for another reason.
    EXPECT_EQ(images().totalRequests(), 0);

    c->prune();
    const QStringList left = QDir(cacheDir()).entryList(QDir::Files);
    EXPECT_EQ(left.size(), 3);
    EXPECT_TRUE(left.contains(DiskImageCache::fileNameFor(aUrl)));
    EXPECT_FALSE(left.contains("b"));
    EXPECT_FALSE(left.contains("c"));
}

TEST_F(DiskImageCacheTest, TheTrimRunsAfterEveryTwentyFifthWrite)
{
    DiskImageCache::Options o = options();
    // The planted file of 120,000 bytes is over this limit from the start, so its removal marks
    // the moment the trim runs, not the moment the limit is passed.
    o.trimAbove = 100'000;
    o.trimTo = 90'000;
    auto c = cache(o);
    const QString old = cacheDir() + QStringLiteral("/old");
    writeFile(old, QByteArray(120'000, 'x'), QDateTime::currentDateTime().addDays(-1));
    for (int i = 1; i <= 25; ++i) {
        // A new name each time makes every get a download and so a write; a repeated name would be
        // served from disk.
        ASSERT_TRUE(kv::test::await(c->get(url(QStringLiteral("n%1.png").arg(i)))).has_value());
        // The old file must still be there after writes 1 to 24 and be gone after write 25.
        EXPECT_EQ(QFileInfo::exists(old), i < 25) << "after write " << i;
    }
}

TEST_F(DiskImageCacheTest, DefaultFolderIsTheUsersOwnCacheFolder)
{
    const QString folder = DiskImageCache::defaultFolder();
    EXPECT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/kavelund_img_cache")));
    EXPECT_FALSE(folder.startsWith(QDir::tempPath() + QLatin1Char('/')));
    // This part works on the real default folder, not on m_dir. Clearing it first means that the
    // permissions checked below are those the cache gives to a folder it creates, and it is
    // cleared again afterwards.
    QDir(folder).removeRecursively();
    DiskImageCache c;
    ASSERT_EQ(c.folder(), QFileInfo(folder).absoluteFilePath());
    const auto perms = QFileInfo(folder).permissions();
    EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup));
    QDir(folder).removeRecursively();

    // An existing folder that others may write to is narrowed to its owner.
    const QString open = cacheDir();
    // The folder is made before the cache, with write access for others, so the constructor finds
    // it instead of creating it.
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));
    auto c2 = cache();
    ASSERT_TRUE(c2->folder().has_value());
    EXPECT_FALSE(QFileInfo(open).permissions() & QFileDevice::WriteOther);
}

TEST(DiskImageFileName, IsADigestOfTheUtf8Text)
{
    // Under a one-byte-per-character rule these two would share a file ("Ł" is U+0141).
    EXPECT_NE(DiskImageCache::fileNameFor(QStringLiteral("https://h/A")),
              DiskImageCache::fileNameFor(QString::fromUtf8("https://h/\xC5\x81")));
    // md5("https://h/a.png")
    EXPECT_EQ(DiskImageCache::fileNameFor(QStringLiteral("https://h/a.png")),
              QStringLiteral("737903e3d857d42197bdd0e64d966728"));
    // An MD5 digest is 16 bytes, written as 32 hex digits, so the name has the same length for a
    // one-letter text as for a long URL.
    EXPECT_EQ(DiskImageCache::fileNameFor(QStringLiteral("x")).size(), 32);
}

TEST_F(DiskImageCacheTest, ACachedFileThatDoesNotDecodeIsDroppedAndFetchedAgain)
{
    auto c = cache();
    const QString u = url(QStringLiteral("story.png"));
    // The file has content, unlike the empty one tested earlier, but image() cannot decode it. One
    // request and the new file size show that it was replaced.
    writeFile(fileOf(u), QByteArray("definitely not a picture"));
    const auto picture = kv::test::await(c->image(u));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size(), QSize(32, 32));
    EXPECT_EQ(images().requests(QStringLiteral("story.png")), 1);
    EXPECT_EQ(QFileInfo(fileOf(u)).size(), TestImages::pictureFor(QStringLiteral("story.png")).size());
}

TEST_F(DiskImageCacheTest, MemoryHitsNeedNeitherDiskNorNetwork)
{
    auto c = cache();
    const DiskImage key{url(QStringLiteral("album.png"))};
    const QImage first = kv::test::await(key.load(*c));
    ASSERT_FALSE(first.isNull());
    // With the file gone, the second load can come only from memory or from a new download, and
    // the request count of 1 rules out the download.
    ASSERT_TRUE(QFile::remove(fileOf(key.url)));
    EXPECT_EQ(kv::test::await(key.load(*c)), first);
    // Answers directly, without a task to await, which lets a view show a picture it already has
    // at once.
    EXPECT_EQ(c->cachedImage(key.url), first);
    EXPECT_EQ(images().requests(QStringLiteral("album.png")), 1);
}

TEST_F(DiskImageCacheTest, AFailedLoadNamesTheUrlAndTheNextShowingLoadsAgain)
{
    auto c = cache();
    const DiskImage key{url(QStringLiteral("missing.png"))};
    // load() reports a failure by throwing, where get() gives an empty result.
    try {
        (void)kv::test::await(key.load(*c));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("تعذّر تحميل الصورة: ") + key.url);
    }
    EXPECT_ANY_THROW((void)kv::test::await(key.load(*c)));
    // The failure is not kept in memory, so the second load asks the server again.
    EXPECT_EQ(images().requests(QStringLiteral("missing.png")), 2);
}

TEST(DiskImageKey, EqualByUrlAndWritesItsTextForm)
{
    const DiskImage a{QStringLiteral("https://h/a.png")};
    // Scale takes no part in equality: 2.0 here equals the default, which the text form below
    // shows as 1.0.
    EXPECT_EQ(a, (DiskImage{QStringLiteral("https://h/a.png"), 2.0}));
    EXPECT_FALSE(a == DiskImage{QStringLiteral("https://h/b.png")});
    EXPECT_EQ(a.toString(), QStringLiteral("DiskImage(\"https://h/a.png\", scale: 1.0)"));
}

}  // namespace
