#include "support/ClosedPort.h"
#include "support/ApiFixture.h"
#include "support/TestWait.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "CannedAnswers.h"
#include "core/api/ApiClient.h"
#include "core/api/ApiError.h"
#include "core/net/JsonDecodeError.h"
#include "core/net/NetworkException.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthClient.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::ApiClient;
using kv::core::ApiError;
using kv::core::NetworkException;
using kv::standin::CannedAnswers;

using ApiClientTest = kv::test::ApiFixture;

TEST_F(ApiClientTest, WithoutSessionAnAuthorizedCallCarriesContentTypeOnly)
{
    canned().set("/canned/rooms", {200, R"({"rooms":[]})"});
    ApiClient& c = client();
    kv::test::await(c.strict({ApiClient::Verb::get, c.url({u"canned", u"rooms"}), true, {}, QStringLiteral("rooms")}));
    ASSERT_EQ(canned().received().size(), 1);
    EXPECT_EQ(last().header("Content-Type"), "application/json");
    EXPECT_FALSE(last().hasHeader("Authorization"));
    EXPECT_EQ(standIn().auth().refreshes(), 0);
}

TEST_F(ApiClientTest, UnauthorizedCallNeverGetsATokenEvenWithASession)
{
    signIn();
    canned().set("/canned/countries", {200, R"([])"});
    ApiClient& c = client();
    kv::test::await(c.strict({ApiClient::Verb::get, c.url({u"canned", u"countries"}), false, {}, QStringLiteral("countries")}));
    EXPECT_FALSE(last().hasHeader("Authorization"));
}

TEST_F(ApiClientTest, ValidSessionGoesWithItsTokenWithoutRefresh)
{
    signIn();
    const QString token = auth->currentSession()->accessToken;
    canned().set("/canned/me", {200, R"({})"});
    ApiClient& c = client();
    kv::test::await(c.strict({ApiClient::Verb::get, c.url({u"canned", u"me"}), true, {}, QStringLiteral("me")}));
    EXPECT_TRUE(last().header("Authorization") == "Bearer " + token.toUtf8());
    EXPECT_EQ(standIn().auth().refreshes(), 0);
}

TEST_F(ApiClientTest, SessionExpiringWithin30SecondsIsRefreshedBeforeTheRequest)
{
    standIn().auth().setTokenLifetime(20);
    signIn();
    const QString old = auth->currentSession()->accessToken;
    canned().set("/canned/me", {200, R"({})"});
    ApiClient& c = client();
    kv::test::await(c.strict({ApiClient::Verb::get, c.url({u"canned", u"me"}), true, {}, QStringLiteral("me")}));
    EXPECT_EQ(standIn().auth().refreshes(), 1);
    const QString fresh = auth->currentSession()->accessToken;
    EXPECT_TRUE(fresh != old);
    EXPECT_TRUE(last().header("Authorization") == "Bearer " + fresh.toUtf8());
}

TEST_F(ApiClientTest, RequestsThatFindTheSessionExpiredTogetherShareOneRefresh)
{
    standIn().auth().setTokenLifetime(20);
    signIn();
    const QString sessionId = auth->currentSession()->user.id;
    canned().set("/canned/a", {200, R"({})"});
    canned().set("/canned/b", {200, R"({})"});
    ApiClient& c = client();
    int done = 0;
    auto call = [&](const char16_t* path) -> QCoro::Task<> {
        ApiClient::Call one{ApiClient::Verb::get, c.url({u"canned", QStringView(path)}), true, {}, QString::fromLatin1("x")};
        co_await c.strict(std::move(one));
        ++done;
    };
    kv::core::spawn(call(u"a"));
    kv::core::spawn(call(u"b"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return done == 2; }));
    EXPECT_EQ(standIn().auth().refreshes(), 1);
    ASSERT_EQ(canned().received().size(), 2);
    const QByteArray first = canned().received()[0].header("Authorization");
    EXPECT_TRUE(first == "Bearer " + auth->currentSession()->accessToken.toUtf8());
    EXPECT_TRUE(first == canned().received()[1].header("Authorization"));
    // A second refresh with the spent token would have revoked the session.
    EXPECT_EQ(standIn().auth().activeSessions(), 1);
    EXPECT_TRUE(auth->currentSession().has_value());
    (void)sessionId;
}

TEST_F(ApiClientTest, FailedRefreshSendsTheRequestWithTheOldToken)
{
    standIn().auth().setTokenLifetime(20);
    signIn();
    const QString old = auth->currentSession()->accessToken;
    standIn().auth().setRejectRefresh(true);
    canned().set("/canned/me", {403, R"({"reason":"expired"})"});
    ApiClient& c = client();
    const QString text = thrown(c.serverReason({ApiClient::Verb::get, c.url({u"canned", u"me"}), true, {}, QStringLiteral("me")}));
    EXPECT_EQ(text, QStringLiteral("Exception: expired"));
    EXPECT_TRUE(last().header("Authorization") == "Bearer " + old.toUtf8());
}

struct RuleCase {
    const char* name;
    const char* rule;  // strict, reason, reasonBody
    int status;
    const char* body;
    const char* contentType;
    const char* tag;
    const char* expected;
};

class ApiErrorRules : public ApiClientTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ApiErrorRules, GiveTheExactText)
{
    const RuleCase& p = GetParam();
    canned().set("/canned/call", {p.status, p.body, p.contentType});
    ApiClient& c = client();
    ApiClient::Call call{ApiClient::Verb::post, c.url({u"canned", u"call"}), true, QByteArray("{}"), QString::fromUtf8(p.tag)};
    const QString rule = QString::fromLatin1(p.rule);
    QString text;
    if (rule == QLatin1String("strict"))
        text = thrown(c.strict(call));
    else if (rule == QLatin1String("reason"))
        text = thrown(c.serverReason(call));
    else if (rule == QLatin1String("login"))
        text = thrown(c.login(call));
    else
        text = thrown(c.reasonAndBody(call));
    EXPECT_EQ(text, QString::fromUtf8(p.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ApiErrorRules,
    ::testing::Values(
        RuleCase{"StrictStatus", "strict", 404, "<html>not found</html>", "text/html", "countries",
                 "Exception: countries: 404"},
        RuleCase{"ReasonCode", "reason", 403, R"({"reason":"banned","error":"x"})", "application/json", "background",
                 "Exception: banned"},
        RuleCase{"ErrorField", "reason", 400, R"({"error":"bad_input"})", "application/json", "background",
                 "Exception: bad_input"},
        RuleCase{"ReasonFallbackHasNoColon", "reason", 500, "{}", "application/json", "background",
                 "Exception: background 500"},
        RuleCase{"LoginBodyNotJson", "reasonBody", 403, "denied", "text/plain", "livekitToken",
                 "Exception: livekitToken: 403 reason= denied"},
        RuleCase{"LoginBodyWithReason", "reasonBody", 403, R"({"reason":"code_required"})", "application/json",
                 "livekitToken", R"(Exception: livekitToken: 403 reason=code_required {"reason":"code_required"})"},
        RuleCase{"RoomLoginReason", "login", 401, R"({"reason":"wrong_password"})", "application/json", "orange login",
                 "Exception: wrong_password"},
        RuleCase{"RoomLoginProxyPageGivesTagAndStatus", "login", 502, "<html><h1>502 Bad Gateway</h1></html>",
                 "text/html", "orange login", "Exception: orange login 502"},
        RuleCase{"RoomLoginNoReason", "login", 404, "{}", "application/json", "login", "Exception: login 404"},
        RuleCase{"RoomLoginSuccessNotJson", "login", 200, "<html></html>", "text/html", "login",
                 "JsonDecodeError: illegal value at offset 1"},
        RuleCase{"LoginArabicBodyWithoutCharset", "reasonBody", 409, "{\"reason\":\"taken\",\"m\":\"الاسم\"}",
                 "text/plain", "rejoinRoom", "Exception: rejoinRoom: 409 reason=taken {\"reason\":\"taken\",\"m\":\"الاسم\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, ServerReasonWithBodyThatIsNotJsonFailsWithTheDecodingError)
{
    canned().set("/canned/call", {500, "Internal Server Error", "text/plain"});
    ApiClient& c = client();
    const QString text = thrown(c.serverReason({ApiClient::Verb::get, c.url({u"canned", u"call"}), true, {}, QStringLiteral("x")}));
    EXPECT_TRUE(text.startsWith(QStringLiteral("JsonDecodeError: "))) << text.toStdString();
}

TEST_F(ApiClientTest, JsonWithoutCharsetIsReadAsUtf8WhateverTheContentType)
{
    canned().set("/canned/name", {200, "{\"name\":\"غرفة الأصدقاء\"}", "text/plain"});
    ApiClient& c = client();
    const QJsonValue v = kv::test::await(c.strict({ApiClient::Verb::get, c.url({u"canned", u"name"}), false, {}, QStringLiteral("name")}));
    EXPECT_EQ(v.toObject().value("name").toString(), QStringLiteral("غرفة الأصدقاء"));
}

struct SegmentCase {
    const char* name;
    const char16_t* id;
    const char* target;
};

class PathSegments : public ApiClientTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(PathSegments, ReachOnlyTheEndpointTheyBelongTo)
{
    const SegmentCase& p = GetParam();
    canned().set(p.target, {200, R"({"ok":true})"});
    ApiClient& c = client();
    const QJsonValue v = kv::test::await(
        c.strict({ApiClient::Verb::get, c.url({u"canned", u"rooms", QStringView(p.id), u"blocks"}), true, {}, QStringLiteral("blocks")}));
    EXPECT_TRUE(v.toObject().value("ok").toBool());
    ASSERT_EQ(canned().received().size(), 1);
    EXPECT_EQ(last().target, QByteArray(p.target));
}

INSTANTIATE_TEST_SUITE_P(
    Ids, PathSegments,
    ::testing::Values(SegmentCase{"Traversal", u"x/../..", "/canned/rooms/x%2F..%2F../blocks"},
                      SegmentCase{"Query", u"a?admin=1", "/canned/rooms/a%3Fadmin%3D1/blocks"},
                      SegmentCase{"Fragment", u"a#b", "/canned/rooms/a%23b/blocks"},
                      SegmentCase{"Arabic", u"غرفة", "/canned/rooms/%D8%BA%D8%B1%D9%81%D8%A9/blocks"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, SegmentsThatWouldMoveThePathAreRefused)
{
    ApiClient& c = client();
    for (const char16_t* id : {u"", u".", u".."})
        EXPECT_THROW((void)c.url({u"rooms", QStringView(id), u"blocks"}), std::invalid_argument);
    EXPECT_NO_THROW((void)c.url({u"rooms", u"...", u"blocks"}));
}

TEST_F(ApiClientTest, QueryIsBuiltEncoded)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("q"), QStringLiteral("a&b=c #"));
    canned().set("/canned/search", {200, R"({"rooms":[]})"});
    ApiClient& c = client();
    (void)kv::test::await(c.strict({ApiClient::Verb::get, c.url({u"canned", u"search"}, q), false, {}, QStringLiteral("search")}));
    EXPECT_EQ(last().target, QByteArray("/canned/search?q=a%26b%3Dc%20%23"));
}

TEST_F(ApiClientTest, RedirectIsNotFollowed)
{
    CannedAnswers::Answer moved{302, "", "text/plain"};
    moved.headers = {{"Location", baseUrl().toString().toUtf8() + "/canned/elsewhere"}};
    canned().set("/canned/moved", moved);
    canned().set("/canned/elsewhere", {200, R"({})"});
    signIn();
    ApiClient& c = client();
    const QString text = thrown(c.strict({ApiClient::Verb::get, c.url({u"canned", u"moved"}), true, {}, QStringLiteral("moved")}));
    EXPECT_EQ(text, QStringLiteral("Exception: moved: 302"));
    EXPECT_EQ(canned().received().size(), 1);
}

TEST_F(ApiClientTest, BodyKeepsItsKeyOrderAndIsUtf8Json)
{
    canned().set("/canned/post", {200, R"({})"});
    ApiClient& c = client();
    nlohmann::ordered_json body;
    body["zeta"] = 1;
    body["alpha"] = QStringLiteral("مرحبا").toStdString();
    (void)kv::test::await(c.strict({ApiClient::Verb::post, c.url({u"canned", u"post"}), true, ApiClient::jsonBody(body), QStringLiteral("post")}));
    EXPECT_EQ(last().verb, "POST");
    EXPECT_EQ(last().body, QByteArray("{\"zeta\":1,\"alpha\":\"مرحبا\"}"));
    EXPECT_EQ(last().header("Content-Type"), "application/json");
}

TEST_F(ApiClientTest, DeleteMayCarryABody)
{
    canned().set("/canned/item", {200, R"({})"});
    ApiClient& c = client();
    (void)kv::test::await(c.strict({ApiClient::Verb::del, c.url({u"canned", u"item"}), true, QByteArray(R"({"id":1})"), QStringLiteral("item")}));
    EXPECT_EQ(last().verb, "DELETE");
    EXPECT_EQ(last().body, QByteArray(R"({"id":1})"));
}

TEST_F(ApiClientTest, NeverFailsAndYesNoTurnNetworkFailuresIntoTheirValues)
{
    api = std::make_unique<ApiClient>(auth.get(), nullptr, ApiClient::Options{kv::test::closedPortUrl(), 20s});
    const QJsonObject o = kv::test::await(api->neverFails({ApiClient::Verb::get, api->url({u"x"}), true, {}, QStringLiteral("x")}));
    EXPECT_EQ(o, (QJsonObject{{"ok", false}, {"reason", "network"}}));
    EXPECT_FALSE(kv::test::await(api->yesNo({ApiClient::Verb::get, api->url({u"x"}), true, {}, QStringLiteral("x")})));
}

TEST_F(ApiClientTest, OrDefaultGivesNoneForAnyStatusButSuccess)
{
    canned().set("/canned/list", {503, "not json at all", "text/plain"});
    ApiClient& c = client();
    EXPECT_FALSE(kv::test::await(c.orDefault({ApiClient::Verb::get, c.url({u"canned", u"list"}), true, {}, QStringLiteral("l")})).has_value());
}

TEST(ApiDecodeList, NullOrMissingKeyGivesEmptyAndNonObjectsFail)
{
    EXPECT_TRUE(ApiClient::decodeList(QByteArray(R"({"rooms":null})"), QStringLiteral("rooms")).isEmpty());
    EXPECT_TRUE(ApiClient::decodeList(QByteArray("{}"), QStringLiteral("rooms")).isEmpty());
    const auto two = ApiClient::decodeList(QByteArray(R"({"rooms":[{"id":"b"},{"id":"a"}]})"), QStringLiteral("rooms"));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].value("id").toString(), QStringLiteral("b"));
    EXPECT_THROW(ApiClient::decodeList(QByteArray(R"({"rooms":[{"id":1},2]})"), QStringLiteral("rooms")),
                 kv::core::JsonDecodeError);
    EXPECT_THROW(ApiClient::decodeList(QByteArray("[1]"), QStringLiteral("rooms")), kv::core::JsonDecodeError);
    EXPECT_THROW(ApiClient::decodeList(QByteArray("{"), QStringLiteral("rooms")), kv::core::JsonDecodeError);
}

// The transport on its own: the limit, the callbacks and the exception text.
class TransportTest : public ApiClientTest {
protected:
    kv::core::ReportingHttpClient& transport(std::chrono::milliseconds limit)
    {
        m_transport = std::make_unique<kv::core::ReportingHttpClient>(
            auth.get(), kv::core::ReportingHttpClient::Callbacks{[this] { ++successes; }, [this] { ++failures; }}, limit);
        return *m_transport;
    }
    void TearDown() override
    {
        m_transport.reset();
        ApiClientTest::TearDown();
    }
    QString sendAndCatch(kv::core::ReportingHttpClient& t, const QUrl& url)
    {
        try {
            (void)kv::test::await(t.get(url, {{"Content-Type", "application/json"}}));
        } catch (const NetworkException& e) {
            return e.text();
        }
        return {};
    }
    int successes = 0;
    int failures = 0;
    std::unique_ptr<kv::core::ReportingHttpClient> m_transport;
};

TEST_F(TransportTest, SilentHostFailsAtTheLimitAsATimeout)
{
    standIn().setSilent(true);
    auto& t = transport(300ms);
    const QString text = sendAndCatch(t, QUrl(baseUrl().toString() + "/canned/slow"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("NetworkException: TimeoutException"))) << text.toStdString();
    EXPECT_TRUE(kv::core::isNetworkError(text));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

TEST_F(TransportTest, BodyThatStallsMidwayIsGivenUpOnToo)
{
    CannedAnswers::Answer a{200, QByteArray(R"({"rooms":[)") + QByteArray(4000, ' ') + "]}"};
    a.stallAfter = 100;
    canned().set("/canned/stall", a);
    auto& t = transport(300ms);
    const QString text = sendAndCatch(t, QUrl(baseUrl().toString() + "/canned/stall"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("NetworkException: TimeoutException"))) << text.toStdString();
    EXPECT_EQ(failures, 1);
}

TEST_F(TransportTest, RefusedConnectionIsASocketFailure)
{
    auto& t = transport(20s);
    const QString text = sendAndCatch(t, QUrl(kv::test::closedPortUrl().toString() + "/x"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("NetworkException: SocketException: "))) << text.toStdString();
    EXPECT_TRUE(kv::core::isNetworkError(text));
    EXPECT_EQ(failures, 1);
}

TEST_F(TransportTest, EveryAnswerCountsAsSuccessWhateverItsStatus)
{
    canned().set("/canned/err", {500, "{}"});
    auto& t = transport(20s);
    const auto answer = kv::test::await(t.get(QUrl(baseUrl().toString() + "/canned/err"), {}));
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(TransportTest, ClosingFailsWaitingRequestsWithoutReportingThem)
{
    standIn().setSilent(true);
    auto& t = transport(20s);
    QString text;
    bool finished = false;
    const QUrl slow(baseUrl().toString() + "/canned/slow");
    auto waiting = [&]() -> QCoro::Task<> {
        try {
            (void)co_await t.get(slow, {});
        } catch (const NetworkException& e) {
            text = e.text();
        }
        finished = true;
    };
    kv::core::spawn(waiting());
    ASSERT_TRUE(kv::test::waitUntil([&] { return !canned().received().isEmpty(); }));
    t.close();
    ASSERT_TRUE(kv::test::waitUntil([&] { return finished; }));
    EXPECT_TRUE(text.startsWith(QStringLiteral("NetworkException: ClientException"))) << text.toStdString();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(successes, 0);
    const QString after = sendAndCatch(t, QUrl(baseUrl().toString() + "/canned/other"));
    EXPECT_TRUE(after.startsWith(QStringLiteral("NetworkException: ClientException"))) << after.toStdString();
}

TEST(ApiErrorText, IsExceptionAndTheMessage)
{
    EXPECT_STREQ(ApiError(QStringLiteral("countries: 404")).what(), "Exception: countries: 404");
    const NetworkException n({kv::core::NetworkFailure::Kind::socket, QStringLiteral("Connection refused")});
    EXPECT_EQ(n.text(), QStringLiteral("NetworkException: SocketException: Connection refused"));
}

}  // namespace
