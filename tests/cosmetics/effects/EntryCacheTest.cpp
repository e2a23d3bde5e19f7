/*
 * Checks a disk cache of downloaded videos against a local server that counts requests. The
 * fixture gives a test its own temporary folder, a network manager and a 4096-byte clip, and the
 * test builds its cache over them. Results are then read from three sides: the returned path, the
 * files left in the folder and the request count. Fetches are asynchronous, so await() runs one to
 * its end before the next line looks at the outcome. The file-name cases need none of this and
 * compare plain strings.
 */
#include "cosmetics/effects/EntryCache.h"
#include "cosmetics/effects/EntryCacheFileName.h"

#include "EntryVideos.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::cosmetics {
namespace {

using test::await;

struct NameCase {
    const char* url;
    const char* name;
};

class EntryCacheFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(EntryCacheFileNameTest, IsTheSameEverywhere)
{
    // The expected names are literals, so a change in how names are derived fails here instead of
    // leaving stored files that can no longer be found. Two addresses hold non-ASCII text, hence
    // fromUtf8; in a QString the emoji takes two UTF-16 units and the Arabic letter one.
    EXPECT_EQ(entryCacheFileName(QString::fromUtf8(GetParam().url)), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Urls, EntryCacheFileNameTest,
                         ::testing::Values(NameCase{"a", "e_2p.mp4"}, NameCase{"", "e_0.mp4"},
                                           NameCase{"https://cdn.example.com/e/1.mp4", "e_fwmcnc.mp4"},
                                           NameCase{"https://x.test/ف.mp4", "e_vbxy18.mp4"},
                                           NameCase{"https://x.test/😀.mp4", "e_er7hum.mp4"}));

class EntryCacheTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because videos() reaches its object through standIn().
        StandInFixture::SetUp();
        videos().setClip(QStringLiteral("clip"), QByteArray(4096, 'c'));
    }
    standin::EntryVideos& videos() { return standIn().entryVideos(); }
    // The cache is built directly in the caller's variable, without a copy or move. It works on
    // the fixture's network manager and folder, which outlive a cache held in a test body.
    EntryCache cache(EntryCache::Limits limits = {}) { return EntryCache(m_network, m_dir.path(), limits); }
    [[nodiscard]] QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QNetworkAccessManager m_network;
    QTemporaryDir m_dir;
};

struct AnswerCase {
    const char* name;
    bool stored;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class EntryCacheAnswerTest : public EntryCacheTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(EntryCacheAnswerTest, StoresOnlyAWholeAnswerOfAtLeast1024Bytes)
{
    EntryCache c = cache();
    const QString url = videos().url(QString::fromUtf8(GetParam().name)).toString();
    const auto file = await(c.fetch(url));
    EXPECT_EQ(file.has_value(), GetParam().stored);
    // Counting files as well as the result catches a partial download left behind by a refused
    // answer.
    EXPECT_EQ(files().size(), GetParam().stored ? 1 : 0) << files().join(u',').toStdString();
    EXPECT_EQ(c.pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, EntryCacheAnswerTest,
                         ::testing::Values(AnswerCase{"status204", false}, AnswerCase{"status304", false},
                                           AnswerCase{"status500", false}, AnswerCase{"bytes1023", false},
                                           AnswerCase{"bytes1024", true}, AnswerCase{"clip", true},
                                           AnswerCase{"missing", false}));

// Storing and reusing have different limits. 1024 bytes are enough to be stored, but cachedFile()
// does not accept a file of that size, so the second fetch asks the server again and the count is
// 2. The 4096-byte clip is reused: two fetches, one request.
TEST_F(EntryCacheTest, AFileOfExactly1024BytesIsFetchedAgain)
{
    EntryCache c = cache();
    const QString url = videos().url(QStringLiteral("bytes1024")).toString();
    ASSERT_TRUE(await(c.fetch(url)));
    EXPECT_FALSE(c.cachedFile(url));
    ASSERT_TRUE(await(c.fetch(url)));
    EXPECT_EQ(videos().requests(QStringLiteral("bytes1024")), 2);
    const QString clip = videos().url(QStringLiteral("clip")).toString();
    ASSERT_TRUE(await(c.fetch(clip)));
    EXPECT_EQ(c.cachedFile(clip), await(c.fetch(clip)));
    EXPECT_EQ(videos().requests(QStringLiteral("clip")), 1);
}

TEST_F(EntryCacheTest, RefusedAddressesSendNothing)
{
    EntryCache c = cache();
    const QString clipPath = videos().url(QStringLiteral("clip")).path();
    // The address with a user name points at the server's own port and clip path, so a request
    // sent in spite of the refusal would show in the count below.
    for (const QString& url :
         {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1") + clipPath,
          QStringLiteral("http://video.example.invalid/e.mp4"), QStringLiteral("data:video/mp4;base64,AAAA"),
          QStringLiteral("http://user:pw@127.0.0.1:%1").arg(standIn().port()) + clipPath, QStringLiteral("not a url")})
        EXPECT_FALSE(await(c.fetch(url))) << url.toStdString();
    EXPECT_EQ(videos().requests(QStringLiteral("clip")), 0);
    EXPECT_TRUE(files().isEmpty());
    // One accepted address, so that a cache refusing everything would not pass.
    EXPECT_TRUE(EntryCache::allowedUrl(QStringLiteral("https://cdn.example.com/e/1.mp4")));
}

TEST_F(EntryCacheTest, TwoFetchesAtOnceShareOneDownload)
{
    EntryCache c = cache();
    const QString url = videos().url(QStringLiteral("clip")).toString();
    std::optional<QString> first;
    std::optional<QString> second;
    int done = 0;
    // The lambda and the variables it refers to stay in scope until both tasks are done, because
    // the suspended coroutines still use them. A QCoro task starts running when it is called, so
    // the second fetch begins while the first is still waiting for its answer.
    auto one = [&](std::optional<QString>& out) -> QCoro::Task<> {
        out = co_await c.fetch(url);
        ++done;
    };
    auto a = one(first);
    auto b = one(second);
    ASSERT_TRUE(test::waitUntil([&] { return done == 2; }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(videos().requests(QStringLiteral("clip")), 1);
    EXPECT_EQ(c.pendingCount(), 0);
}

TEST_F(EntryCacheTest, OverTheCapKeepsNothing)
{
    // The cap is 65536 bytes and the huge video has 71680, so it is 6144 bytes too long.
    EntryCache c = cache({.maxBytes = 64 * 1024});
    videos().setHugeSize(70 * 1024);
    EXPECT_FALSE(await(c.fetch(videos().url(QStringLiteral("huge")).toString())));
    EXPECT_FALSE(await(c.fetch(videos().endlessUrl().toString())));
    // One request shows that the endless address was really asked, not refused beforehand, and
    // that giving up does not lead to another try.
    EXPECT_EQ(videos().requests(QStringLiteral("endless")), 1);
    EXPECT_TRUE(files().isEmpty()) << files().join(u',').toStdString();
}

TEST_F(EntryCacheTest, AStalledAnswerEndsAtTheTimeLimit)
{
    EntryCache c = cache({.timeLimit = std::chrono::milliseconds(300)});
    EXPECT_FALSE(await(c.fetch(videos().stallUrl().toString())));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(EntryCacheTest, PruneKeepsTheNewest20)
{
    EntryCache c = cache();
    // Starting a day back keeps the 25 times, one minute apart, in the past.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 25; ++i) {
        QFile f(m_dir.filePath(QStringLiteral("e_%1.mp4").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2000, 'x'));
        // Data still in the buffer would be written when the file closes and would set the
        // modification time to now, so it is flushed before the time is set.
        f.flush();
        f.setFileTime(base.addSecs(i * 60), QFileDevice::FileModificationTime);
    }
    QFile part(m_dir.filePath(QStringLiteral("e_old.mp4.part")));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.close();
    c.prune();
    const QStringList left = files();
    // 25 videos less the 5 oldest leaves 20, and the partial file makes 21: it is neither removed
    // nor counted among the 20.
    EXPECT_EQ(left.size(), 21);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(left.contains(QStringLiteral("e_%1.mp4").arg(i)));
    EXPECT_TRUE(left.contains(QStringLiteral("e_24.mp4")));
    EXPECT_TRUE(left.contains(QStringLiteral("e_old.mp4.part")));
}

}  // namespace
}  // namespace kv::cosmetics
