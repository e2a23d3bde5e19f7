/*
 * Joins a base URL, a fixed path and an arbitrary id, and checks that the id stays one path
 * segment and that the join has one slash.
 */
#include "core/net/UrlPaths.h"

#include <gtest/gtest.h>

namespace {

using kv::core::pathSegment;
using kv::core::withPath;

TEST(UrlPaths, SegmentsCannotChangeTheEndpoint)
{
    const QUrl base(QStringLiteral("https://api.kavelund.app/v1/"));
    for (const char* id : {"x/../../admin", "a?b=c", "a#frag", "..", "%2F", "غرفة 1"}) {
        const QUrl url = withPath(base, QStringLiteral("/legal/") + pathSegment(QString::fromUtf8(id)));
        EXPECT_EQ(url.host(), "api.kavelund.app") << id;
        EXPECT_TRUE(url.path(QUrl::FullyEncoded).startsWith("/v1/legal/")) << id;
        // The three slashes are those of "/v1/legal/"; a slash inside the id must not add a
        // fourth, nor ".." take one away.
        EXPECT_EQ(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 3) << id << " " << url.toString().toStdString();
        EXPECT_FALSE(url.hasQuery()) << id;
        EXPECT_FALSE(url.hasFragment()) << id;
        // Section 3 is everything after the third slash, so "/v1/legal/x/../../admin" gives back
        // "x/../../admin".
        EXPECT_EQ(url.path(QUrl::FullyDecoded).section(QLatin1Char('/'), 3), QString::fromUtf8(id)) << id;
    }
}

TEST(UrlPaths, OneSlashBetweenBaseAndPath)
{
    EXPECT_EQ(withPath(QUrl("http://127.0.0.1:8780"), "/crash").toString(), "http://127.0.0.1:8780/crash");
    EXPECT_EQ(withPath(QUrl("http://127.0.0.1:8780/"), "/crash").toString(), "http://127.0.0.1:8780/crash");
    EXPECT_EQ(withPath(QUrl("https://h/api"), "/x").toString(), "https://h/api/x");
}

}  // namespace
