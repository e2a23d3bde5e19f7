/*
 * Checks, one table row per rule, that a route pattern is matched against the still-encoded path
 * and that arguments are decoded only after the split.
 */
#include "EncodedRoutes.h"

#include <gtest/gtest.h>

#include <optional>

namespace kv::test {

namespace {
struct MatchCase {
    const char* name;
    const char* pattern;
    const char* encodedPath;
    // An empty list means a match without arguments; nullopt means no match.
    std::optional<QStringList> args;
};

class EncodedRouteMatch : public ::testing::TestWithParam<MatchCase> {};
}  // namespace

TEST_P(EncodedRouteMatch, MatchesSegmentBySegmentAndDecodesAfter)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(standin::EncodedRoutes::match(QString::fromLatin1(c.pattern), QString::fromLatin1(c.encodedPath)),
              c.args);
}

// "/rooms/a%2Fb/orange/login" splits into four segments and only then becomes "a/b", while a raw
// slash makes five and fails. A rest argument stays encoded because it can span several segments:
// decoding "x%2F.." would add a separator that the request did not have.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodedRouteMatch,
    ::testing::Values(
        MatchCase{"Literal", "/health", "/health", QStringList{}},
        MatchCase{"EncodedSlashStaysInItsSegment", "/rooms/<arg>/orange/login", "/rooms/a%2Fb/orange/login",
                  QStringList{"a/b"}},
        MatchCase{"RawSlashIsTwoSegments", "/rooms/<arg>/orange/login", "/rooms/a/b/orange/login", std::nullopt},
        MatchCase{"EncodedSlashIsNoSeparator", "/royal/login", "/royal%2Flogin", std::nullopt},
        MatchCase{"EmptyArg", "/rooms/<arg>/orange/login", "/rooms//orange/login", std::nullopt},
        MatchCase{"TrailingSlash", "/health", "/health/", std::nullopt},
        MatchCase{"EncodedLiteral", "/avatars", "/%61vatars", QStringList{}},
        MatchCase{"RestKeepsTheEncoding", "/canned/<rest>", "/canned/rooms/x%2F../blocks",
                  QStringList{"rooms/x%2F../blocks"}},
        MatchCase{"RestNeedsItsPrefix", "/canned/<rest>", "/canned", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace kv::test
