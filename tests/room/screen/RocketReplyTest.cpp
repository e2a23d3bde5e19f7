#include "room/screen/RocketReply.h"

#include <QJsonDocument>

#include <climits>

#include <gtest/gtest.h>

using kv::room::RocketReply;

namespace {
struct FireCase {
    const char* reply;
    bool ok;
    const char* key;
    int minutes;
};
class RocketReplyFireTable : public ::testing::TestWithParam<FireCase> {};
}  // namespace

TEST_P(RocketReplyFireTable, ReplyGivesTheMessage)
{
    const FireCase c = GetParam();
    const auto f = RocketReply::readFire(QJsonDocument::fromJson(c.reply).object());
    EXPECT_EQ(f.ok, c.ok);
    EXPECT_EQ(f.messageKey, QString::fromLatin1(c.key));
    EXPECT_EQ(f.minutes, c.minutes);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RocketReplyFireTable,
    ::testing::Values(FireCase{R"({"ok":false,"reason":"cooldown","cooldownMs":61000})", false, "rocket_cooldown", 2},
                      FireCase{R"({"ok":false,"reason":"cooldown"})", false, "rocket_cooldown", 0},
                      FireCase{R"({"ok":false,"reason":"cooldown","cooldownMs":1e300})", false, "rocket_cooldown",
                               int(std::ceil(double(INT_MAX) / 60000))},
                      FireCase{R"({"ok":false,"reason":"no_rockets"})", false, "rocket_none", 0},
                      FireCase{R"({"ok":false,"reason":"royal_expired"})", false, "rocket_royal_expired", 0},
                      FireCase{R"({"ok":false,"reason":"odd"})", false, "rocket_failed", 0},
                      FireCase{R"({"ok":"true"})", false, "rocket_failed", 0},
                      FireCase{R"({})", false, "rocket_failed", 0}, FireCase{R"({"ok":true,"rockets":2})", true, "", 0}));

TEST(RocketReplyTest, RocketsOfAFireAreClamped)
{
    EXPECT_EQ(RocketReply::readFire(QJsonDocument::fromJson(R"({"ok":true,"rockets":2})").object()).rockets, 2);
    EXPECT_EQ(RocketReply::readFire(QJsonDocument::fromJson(R"({"ok":true,"rockets":1e300})").object()).rockets,
              INT_MAX);
    EXPECT_EQ(RocketReply::readFire(QJsonDocument::fromJson(R"({"ok":true,"rockets":-4})").object()).rockets, 0);
    EXPECT_FALSE(RocketReply::readFire(QJsonDocument::fromJson(R"({"ok":true,"rockets":"2"})").object()).rockets);
}

TEST(RocketReplyTest, StatusWithoutRocketsIsZeroAndReadsTheBoost)
{
    EXPECT_EQ(RocketReply::readStatus({}).rockets, 0);
    EXPECT_FALSE(RocketReply::readStatus({}).boostUntilMs);
    const auto s = RocketReply::readStatus(
        QJsonDocument::fromJson(R"({"rockets":1e99,"boostUntil":"2030-01-01T00:00:00.000Z"})").object());
    EXPECT_EQ(s.rockets, INT_MAX);
    ASSERT_TRUE(s.boostUntilMs);
    EXPECT_EQ(*s.boostUntilMs, 1893456000000);
}
