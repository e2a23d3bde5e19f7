/*
 * Checks which server addresses the game socket accepts and how the token is added to them. A
 * table covers the addresses, and a separate test covers the encoding of the token.
 */
#include "games/GameSocketUrl.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using kv::games::gameSocketUrl;

struct UrlCase {
    const char* name;
    const char* wsUrl;
    const char* expected;  // "" when refused
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class GameSocketUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(GameSocketUrls, AcceptOnlyTlsOrLoopback)
{
    const auto url = gameSocketUrl(QString::fromLatin1(GetParam().wsUrl), QStringLiteral("tok"));
    const QString expected = QString::fromLatin1(GetParam().expected);
    // An empty expectation stands for a refusal, which the function reports by returning no URL.
    if (expected.isEmpty()) {
        EXPECT_FALSE(url);
        return;
    }
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(QUrl::FullyEncoded), expected);
}

// An accepted path gets a closing slash before the query, so /game becomes /game/, while a lone /
// is not doubled. Plain ws passes for loopback hosts but not for remote ones. Other schemes,
// relative or empty addresses, user info and an existing query are refused.
INSTANTIATE_TEST_SUITE_P(
    Urls, GameSocketUrls,
    ::testing::Values(UrlCase{"wss", "wss://games.example.com/game", "wss://games.example.com/game/?token=tok"},
                      UrlCase{"wssSlash", "wss://games.example.com/", "wss://games.example.com/?token=tok"},
                      UrlCase{"loopback", "ws://127.0.0.1:4000/game", "ws://127.0.0.1:4000/game/?token=tok"},
                      UrlCase{"localhost", "ws://localhost:4000/game", "ws://localhost:4000/game/?token=tok"},
                      UrlCase{"ipv6Loopback", "ws://[::1]:4000/game", "ws://[::1]:4000/game/?token=tok"},
                      UrlCase{"plainRemote", "ws://games.example.com/game", ""},
                      UrlCase{"http", "https://games.example.com/game", ""},
                      UrlCase{"relative", "/game", ""},
                      UrlCase{"empty", "", ""},
                      UrlCase{"userInfo", "wss://me:pw@games.example.com/game", ""},
                      UrlCase{"query", "wss://games.example.com/game?x=1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameSocketUrl, AnAwkwardTokenIsEncodedWhole)
{
    const QString token = QStringLiteral("a+b/c=d&e f.xyz");
    const auto url = gameSocketUrl(QStringLiteral("ws://127.0.0.1:1/game"), token);
    ASSERT_TRUE(url);
    // A bare & would end the value and a bare + is often read as a space, so both must be escaped;
    // the dot may stay.
    EXPECT_EQ(url->query(QUrl::FullyEncoded), QStringLiteral("token=a%2Bb%2Fc%3Dd%26e%20f.xyz"));
}

}  // namespace
