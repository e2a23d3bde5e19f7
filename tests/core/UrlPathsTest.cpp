#include "core/UrlPaths.h"

#include <gtest/gtest.h>

namespace {

using kv::core::withPath;

TEST(UrlPaths, OneSlashBetweenBaseAndPath)
{
    EXPECT_EQ(withPath(QUrl("http://127.0.0.1:8780"), "/crash").toString(), "http://127.0.0.1:8780/crash");
    EXPECT_EQ(withPath(QUrl("http://127.0.0.1:8780/"), "/crash").toString(), "http://127.0.0.1:8780/crash");
    EXPECT_EQ(withPath(QUrl("https://h/api"), "/x").toString(), "https://h/api/x");
}

}  // namespace
