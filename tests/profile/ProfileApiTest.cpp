#include "support/ApiFixture.h"

#include "ProfileContent.h"
#include "ProfileEndpoints.h"
#include "StandIn.h"
#include "profile/ProfileApi.h"
#include "profile/stories/StoryApi.h"

#include <QJsonDocument>

#include <functional>

namespace {

using kv::profile::ProfileApi;
using kv::profile::StoryApi;
using kv::standin::ProfileEndpoints;
using kv::test::await;

class ProfileApiTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        // There is a session to read only after signIn(), which in turn needs the base fixture set
        // up. The profile below goes in under the same id, and its name, "Me", is what the visit
        // test later expects to find.
        uid = auth->currentSession()->user.id;
        profiles().setProfile(uid, {{"name", "Me"}});
    }
    ProfileEndpoints& profiles() { return ProfileEndpoints::of(standIn()); }
    kv::standin::ProfileTraffic& traffic() { return profiles().traffic(); }

    QString uid;
};

// ---- what goes out ----

using Run = std::function<QCoro::Task<>(kv::core::ApiClient&)>;

// One row of the request table. The body is compared as exact text, so key order counts: "text"
// stands before "images" because that is the order in which it is sent.
struct Sent {
    const char* name;
    Run run;
    const char* verb;
    const char* path;
    const char* body;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const Sent& s, std::ostream* os) { *os << s.name; }

// Awaits a call for its side effect alone. Both the result and any exception are swallowed,
// because ids such as "u1" need not exist and the request table judges what was sent, not what was
// answered. Taking the task by value keeps it alive inside this coroutine until it finishes.
template <class T>
QCoro::Task<> dropped(QCoro::Task<T> task)
{
    try {
        (void)co_await std::move(task);
    } catch (...) {
    }
}

class ProfileRequestTable : public ProfileApiTest, public ::testing::WithParamInterface<Sent> {};

TEST_P(ProfileRequestTable, SendsTheVerbPathAndBody)
{
    // Drops whatever set-up has sent, so the count below covers this row's call alone. That count
    // is asserted, not just expected, because first() on an empty list would be undefined.
    traffic().clearRequests();
    await(GetParam().run(client()));
    ASSERT_EQ(traffic().requests().size(), 1);
    const kv::standin::ProfileRequest& r = traffic().requests().first();
    EXPECT_EQ(r.verb, GetParam().verb);
    EXPECT_EQ(r.path, GetParam().path);
    EXPECT_EQ(QString::fromUtf8(r.body), GetParam().body);
}

// The call is made first and awaited after (GCC 12 and braced temporaries inside co_await).
#define KV_CALL(...)                                                                                       \
    [](kv::core::ApiClient& api) -> QCoro::Task<> {                                                        \
        auto task = __VA_ARGS__;                                                                           \
        co_await dropped(std::move(task));                                                                 \
    }

// Rows pair ordinary calls with their edge cases. A visitor name is trimmed and then encoded: " a
// b " becomes a%20b, while two blanks leave the query out altogether. A slash inside an id becomes
// %2F, so "../me" stays a single path segment. Optional fields that are not given are left out of
// the body, but an empty picture list is still sent as []. The ProfileApi or StoryApi in a row is
// a temporary that is gone before its task is awaited, so a request method must not use its own
// object after it has suspended.
INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ProfileRequestTable,
    ::testing::Values(
        Sent{"ProfileBlankVisitor", KV_CALL(ProfileApi(api).getProfile("u1", QStringLiteral("  "))), "GET",
             "/profiles/u1", ""},
        Sent{"ProfileVisitorWithSpace", KV_CALL(ProfileApi(api).getProfile("u1", QStringLiteral(" a b "))), "GET",
             "/profiles/u1?visitorName=a%20b", ""},
        Sent{"ProfileOfAPathId", KV_CALL(ProfileApi(api).getProfile("../me", std::nullopt)), "GET",
             "/profiles/..%2Fme", ""},
        Sent{"BioOnly", KV_CALL(ProfileApi(api).updateProfile(std::nullopt, std::nullopt, QStringLiteral("hi"))),
             "PATCH", "/profiles/me", R"({"bio":"hi"})"},
        Sent{"AvatarAndCover",
             KV_CALL(ProfileApi(api).updateProfile(QStringLiteral("data:a"), QStringLiteral("data:c"), std::nullopt)),
             "PATCH", "/profiles/me", R"({"avatar":"data:a","cover":"data:c"})"},
        Sent{"Posts", KV_CALL(ProfileApi(api).getUserPosts("u1")), "GET", "/profiles/u1/posts", ""},
        Sent{"NewPost", KV_CALL(ProfileApi(api).createPost({QStringLiteral("data:x")}, QStringLiteral("t"))), "POST",
             "/profiles/me/posts", R"({"text":"t","images":["data:x"]})"},
        Sent{"NewPostWithoutPicture", KV_CALL(ProfileApi(api).createPost({}, QStringLiteral("t"))), "POST",
             "/profiles/me/posts", R"({"text":"t","images":[]})"},
        Sent{"DeletePostOfAPathId", KV_CALL(ProfileApi(api).deletePost("5/../../album/7")), "DELETE",
             "/posts/5%2F..%2F..%2Falbum%2F7", ""},
        Sent{"Like", KV_CALL(ProfileApi(api).likePost("p1")), "POST", "/posts/p1/like", ""},
        Sent{"Comments", KV_CALL(ProfileApi(api).getComments("p1")), "GET", "/posts/p1/comments", ""},
        Sent{"CommentWithoutParent", KV_CALL(ProfileApi(api).addComment("p1", QStringLiteral("hi"))), "POST",
             "/posts/p1/comments", R"({"text":"hi"})"},
        Sent{"Reply", KV_CALL(ProfileApi(api).addComment("p1", QStringLiteral("hi"), QStringLiteral("c1"))), "POST",
             "/posts/p1/comments", R"({"text":"hi","parentId":"c1"})"},
        Sent{"DeleteComment", KV_CALL(ProfileApi(api).deleteComment("c1")), "DELETE", "/comments/c1", ""},
        Sent{"Album", KV_CALL(ProfileApi(api).getAlbum("u1")), "GET", "/profiles/u1/album", ""},
        Sent{"AddToAlbum", KV_CALL(ProfileApi(api).addAlbumImage(QStringLiteral("data:x"))), "POST",
             "/profiles/me/album", R"({"image":"data:x"})"},
        Sent{"DeleteAlbumPictureOfAPathId", KV_CALL(ProfileApi(api).deleteAlbumImage("../")), "DELETE",
             "/album/..%2F", ""},
        Sent{"Visitors", KV_CALL(ProfileApi(api).getMyVisitors()), "GET", "/profiles/me/visitors", ""},
        Sent{"ActiveStories", KV_CALL(ProfileApi(api).getActiveStories("u1")), "GET", "/stories/u1/active", ""},
        Sent{"StoriesBlankViewer", KV_CALL(StoryApi(api).getStories("u1", QStringLiteral("  "))), "GET",
             "/stories/u1", ""},
        Sent{"StoriesViewerWithSpace", KV_CALL(StoryApi(api).getStories("u1", QStringLiteral("a b"))), "GET",
             "/stories/u1?viewerName=a%20b", ""},
        Sent{"NewStory", KV_CALL(StoryApi(api).createStory(QStringLiteral("data:x"), QStringLiteral("t"))), "POST",
             "/stories", R"({"media":"data:x","text":"t"})"},
        Sent{"NewTextStory", KV_CALL(StoryApi(api).createStory(std::nullopt, QStringLiteral("t"))), "POST", "/stories",
             R"({"text":"t"})"},
        Sent{"DeleteStory", KV_CALL(StoryApi(api).deleteStory("s1")), "DELETE", "/stories/s1", ""},
        Sent{"StoryViewers", KV_CALL(StoryApi(api).getStoryViewers("s/1")), "GET", "/stories/s%2F1/viewers", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Encoding cannot protect these ids: dots are not escaped, so "/posts/.." would still resolve to a
// different path, and an empty id would leave the segment blank. They therefore have to throw
// before a request exists. Compare "../" in the table above, which holds a slash and goes out as
// "..%2F".
TEST_F(ProfileApiTest, DotSegmentIdsAreRefusedBeforeAnythingIsSent)
{
    traffic().clearRequests();
    EXPECT_FALSE(thrown(ProfileApi(client()).deletePost("..")).isEmpty());
    EXPECT_FALSE(thrown(ProfileApi(client()).deleteAlbumImage(".")).isEmpty());
    EXPECT_FALSE(thrown(StoryApi(client()).deleteStory("")).isEmpty());
    EXPECT_TRUE(traffic().requests().isEmpty());
}

TEST_F(ProfileApiTest, APostIdWithSlashesDeletesNoAlbumPicture)
{
    const QString picture = profiles().content().addPicture(uid, "http://127.0.0.1/x.png");
    // With raw slashes, /posts/5/../../album/ID would resolve to /album/ID and delete the user's
    // own picture. Encoded, the whole text is one unknown post id, hence "not_found" and a picture
    // count that is still 1.
    const QJsonObject answer = await(ProfileApi(client()).deletePost("5/../../album/" + picture));
    EXPECT_FALSE(ProfileApi::succeeded(answer));
    EXPECT_EQ(answer.value("reason").toString(), "not_found");
    EXPECT_EQ(profiles().content().pictures().size(), 1);
}

// ---- what comes back ----

struct Reading {
    const char* operation;
    // Gives true when the call came back with nothing: an empty list, an optional without a value,
    // or plain false for the active-stories question.
    std::function<QCoro::Task<bool>(kv::core::ApiClient&)> isEmpty;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.operation; }

class FailedReadingTable : public ProfileApiTest, public ::testing::WithParamInterface<std::tuple<Reading, int>> {};

// Serves the readings whose result has isEmpty(). The profile and active-stories rows return an
// optional and a bool, so they spell out their own lambda.
#define KV_EMPTY(...)                                                                                      \
    [](kv::core::ApiClient& api) -> QCoro::Task<bool> {                                                    \
        auto task = __VA_ARGS__;                                                                           \
        co_return (co_await std::move(task)).isEmpty();                                                    \
    }

TEST_P(FailedReadingTable, GivesAnEmptyResult)
{
    const auto& [reading, status] = GetParam();
    // One body carries content for all the readings at once. A reading that ignored the status
    // would find its key here and come back non-empty, so an empty result can only be due to the
    // status.
    traffic().setRawAnswer(reading.operation, status, R"({"posts":[{"id":"1"}],"comments":[{"id":"1"}],"album":[{"id":"1","url":"u"}],"visitors":[{}],"stories":[{"id":"1"}],"viewers":[{}],"profile":{"name":"x"},"active":true})");
    EXPECT_TRUE(await(reading.isEmpty(client())));
}

// Eight readings times three statuses make 24 tests. 201 is among them because these readings
// accept 200 alone, not the whole success range.
INSTANTIATE_TEST_SUITE_P(
    NonSuccessStatuses, FailedReadingTable,
    ::testing::Combine(
        ::testing::Values(
            Reading{"getProfile",
                    [](kv::core::ApiClient& api) -> QCoro::Task<bool> {
                        co_return !(co_await ProfileApi(api).getProfile("u1")).has_value();
                    }},
            Reading{"getUserPosts", KV_EMPTY(ProfileApi(api).getUserPosts("u1"))},
            Reading{"getComments", KV_EMPTY(ProfileApi(api).getComments("p1"))},
            Reading{"getAlbum", KV_EMPTY(ProfileApi(api).getAlbum("u1"))},
            Reading{"getMyVisitors", KV_EMPTY(ProfileApi(api).getMyVisitors())},
            Reading{"getStories", KV_EMPTY(StoryApi(api).getStories("u1", std::nullopt))},
            Reading{"getStoryViewers", KV_EMPTY(StoryApi(api).getStoryViewers("s1"))},
            Reading{"getActiveStories",
                    [](kv::core::ApiClient& api) -> QCoro::Task<bool> {
                        co_return !(co_await ProfileApi(api).getActiveStories("u1"));
                    }}),
        ::testing::Values(201, 404, 500)),
    [](const auto& info) {
        // The status has to be part of the name, as in getAlbum_404, because test names within a
        // suite must be unique and each operation occurs three times.
        return std::string(std::get<0>(info.param).operation) + "_" + std::to_string(std::get<1>(info.param));
    });

struct Active {
    const char* name;
    int status;
    const char* body;
    bool active;
};

void PrintTo(const Active& a, std::ostream* os) { *os << a.name; }

class ActiveStoriesTable : public ProfileApiTest, public ::testing::WithParamInterface<Active> {};

// The answer must be status 200 with the JSON value true. Text such as "yes", the number 1 and an
// absent key are not converted; they all read as false, as does a true that arrives with status
// 500.
TEST_P(ActiveStoriesTable, IsTrueOnlyForAnExactTrue)
{
    traffic().setRawAnswer("getActiveStories", GetParam().status, GetParam().body);
    EXPECT_EQ(await(ProfileApi(client()).getActiveStories("u1")), GetParam().active);
}

INSTANTIATE_TEST_SUITE_P(Answers, ActiveStoriesTable,
                         ::testing::Values(Active{"True", 200, R"({"active":true})", true},
                                           Active{"ServerError", 500, R"({"active":true})", false},
                                           Active{"TextYes", 200, R"({"active":"yes"})", false},
                                           Active{"One", 200, R"({"active":1})", false},
                                           Active{"Missing", 200, R"({})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Publish {
    const char* name;
    int status;
    const char* body;
    // Expected result as compact JSON. QJsonObject writes its keys in sorted order, so they must
    // be listed alphabetically here ("id", "ok", "reason"), whatever order the body used.
    const char* answer;
};

void PrintTo(const Publish& p, std::ostream* os) { *os << p.name; }

class PublishAnswerTable : public ProfileApiTest, public ::testing::WithParamInterface<Publish> {};

TEST_P(PublishAnswerTable, GivesTheRuleOfItsStatus)
{
    traffic().setRawAnswer("createStory", GetParam().status, GetParam().body);
    const QJsonObject answer = await(StoryApi(client()).createStory(std::nullopt, "t"));
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)), GetParam().answer);
}

// The status is weighed before the body: 413 and 502 yield their own reason even though the body
// says ok. Otherwise an object passes through unchanged, refusals included, as the 409 row shows.
// A body that is not an object becomes "bad_response" under 200 and "http_" plus the status under
// 404.
INSTANTIATE_TEST_SUITE_P(
    Statuses, PublishAnswerTable,
    ::testing::Values(Publish{"TooLarge", 413, R"({"ok":true})", R"({"ok":false,"reason":"too_large"})"},
                      Publish{"BadGateway", 502, R"({"ok":true})", R"({"ok":false,"reason":"server_error"})"},
                      Publish{"Ok", 200, R"({"id":"s9","ok":true})", R"({"id":"s9","ok":true})"},
                      Publish{"OkNotAnObject", 200, R"([1])", R"({"ok":false,"reason":"bad_response"})"},
                      Publish{"NotFoundNotAnObject", 404, R"("gone")", R"({"ok":false,"reason":"http_404"})"},
                      Publish{"RefusedObject", 409, R"({"ok":false,"reason":"story_exists"})",
                              R"({"ok":false,"reason":"story_exists"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileApiTest, ABodyOverTwoMebibytesIsTooLarge)
{
    // The filler alone is 3 * 1024 * 1024 = 3145728 characters, well above the 2097152 bytes of
    // two mebibytes, so the exact size of the prefix and the JSON around it does not matter.
    const QString media = "data:image/png;base64," + QString(3 * 1024 * 1024, QLatin1Char('A'));
    const QJsonObject answer = await(StoryApi(client()).createStory(media, "t"));
    EXPECT_EQ(answer.value("reason").toString(), "too_large");
}

TEST_F(ProfileApiTest, ChangingCallsReadAnAnswerThatIsNotJsonAsAnError)
{
    traffic().setNotJson("likePost", true);
    EXPECT_FALSE(thrown(ProfileApi(client()).likePost("p1")).isEmpty());
    // A reading throws here as well. That differs from the non-success statuses in
    // FailedReadingTable, which quietly give an empty result.
    traffic().setNotJson("getUserPosts", true);
    EXPECT_FALSE(thrown(ProfileApi(client()).getUserPosts("u1")).isEmpty());
}

TEST_F(ProfileApiTest, HeldRequestsWaitAndAreAnsweredWhenReleased)
{
    traffic().setHeld(true);
    auto task = ProfileApi(client()).getUserPosts(uid);
    ASSERT_TRUE(kv::test::waitUntil([&] { return traffic().held() == 1; }));
    traffic().setHeld(false);
    EXPECT_TRUE(await(std::move(task)).isEmpty());
    EXPECT_EQ(traffic().requests().last().path, "/profiles/" + uid + "/posts");
}

TEST_F(ProfileApiTest, RefusalsComeBackWithTheirReason)
{
    const QJsonObject answer = await(ProfileApi(client()).deletePost("nope"));
    EXPECT_FALSE(ProfileApi::succeeded(answer));
    EXPECT_EQ(ProfileApi::reasonOf(answer), "not_found");
    // Without a "reason" the text under "error" is used. A reason that is not a string, such as 3,
    // gives an empty text instead of a converted number.
    EXPECT_EQ(ProfileApi::reasonOf(QJsonObject{{"error", "boom"}}), "boom");
    EXPECT_EQ(ProfileApi::reasonOf(QJsonObject{{"reason", 3}}), "");
}

// ---- the stand-in's rules ----

TEST_F(ProfileApiTest, AVisitAndAStoryViewAreTheBearersWhateverNameIsSent)
{
    const QString owner = ProfileEndpoints::kNoBio;
    const QString story = profiles().content().addStory(owner, {}, {}, "hello");
    // The call passes another name on purpose. The checks below expect the visit under the
    // signed-in user's id and the stored name "Me", and the story view under that same id, so the
    // name in the query decides neither.
    ASSERT_TRUE(await(ProfileApi(client()).getProfile(owner, QStringLiteral("Somebody Else"))).has_value());
    (void)await(StoryApi(client()).getStories(owner, QStringLiteral("Somebody Else")));
    const auto visits = profiles().content().visits();
    ASSERT_FALSE(visits.isEmpty());
    EXPECT_EQ(visits.first().visitor, uid);
    EXPECT_EQ(visits.first().name, "Me");
    for (const auto& s : profiles().content().stories()) {
        if (s.id == story) {
            EXPECT_EQ(s.viewers, QStringList{uid});
        }
    }
}

TEST_F(ProfileApiTest, OthersMayNotDeleteOrSeeViewers)
{
    const QString post = profiles().content().addPost(ProfileEndpoints::kNoBio, "x", {});
    const QString story = profiles().content().addStory(ProfileEndpoints::kNoBio, {}, {}, "x");
    // The post and the story exist but belong to someone else, so the refusal is "not_allowed",
    // distinct from the "not_found" that an unknown id such as "nope" receives.
    EXPECT_EQ(ProfileApi::reasonOf(await(ProfileApi(client()).deletePost(post))), "not_allowed");
    EXPECT_EQ(ProfileApi::reasonOf(await(StoryApi(client()).deleteStory(story))), "not_allowed");
    EXPECT_TRUE(await(StoryApi(client()).getStoryViewers(story)).isEmpty());
}

TEST_F(ProfileApiTest, TheSameStoryTwiceExists)
{
    // The first call must succeed, otherwise the second refusal could not be put down to the
    // repeat. Both send the same text and no media.
    const QJsonObject first = await(StoryApi(client()).createStory(std::nullopt, "same"));
    EXPECT_TRUE(ProfileApi::succeeded(first));
    const QJsonObject second = await(StoryApi(client()).createStory(std::nullopt, "same"));
    EXPECT_EQ(ProfileApi::reasonOf(second), "story_exists");
}

TEST_F(ProfileApiTest, ACommentOnAClosedProfileIsRefused)
{
    const QString post = profiles().content().addPost(ProfileEndpoints::kNoComments, "x", {});
    EXPECT_EQ(ProfileApi::reasonOf(await(ProfileApi(client()).addComment(post, "hi"))), "not_allowed");
    const auto profile = await(ProfileApi(client()).getProfile(ProfileEndpoints::kNoComments));
    ASSERT_TRUE(profile.has_value());
    // Compared as a QVariant rather than through toBool(), under which an absent key would read as
    // false too.
    EXPECT_EQ(profile->value("viewerCanComment"), QVariant(false));
}

}  // namespace

namespace {

// Covers what entering a room does to the profile record of the user who enters. Each test first
// arranges the record, then enters and inspects the profile that is read back.
class StandInProfileSeeds : public ProfileApiTest {
protected:
    // Posts the entry request, then fetches the profile stored under uid. If there is none, the
    // map is empty, and the caller's check of the name fails instead of an empty optional being
    // dereferenced.
    QVariantMap enter(const QString& name, bool royal)
    {
        kv::core::ApiClient& api = client();
        QByteArray body = kv::core::ApiClient::jsonBody({{"roomId", "1001"},
                                                         {"name", name.toStdString()},
                                                         {"royal", royal},
                                                         {"deviceId", "d1"},
                                                         {"fingerprint", nlohmann::ordered_json::object()}});
        kv::core::ApiClient::Call call{kv::core::ApiClient::Verb::post, api.url({u"livekit", u"token"}), true,
                                       std::move(body), "token"};
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and so compile
        // only in functions returning void.
        EXPECT_EQ(await(api.send(std::move(call))).status, 200);
        return await(ProfileApi(api).getProfile(uid)).value_or(QVariantMap());
    }
};

TEST_F(StandInProfileSeeds, AnExistingRecordIsKeptAtEntry)
{
    // Entry seeds a profile only where none exists: the name offered below, "Guest Gus", must not
    // replace this one.
    profiles().setProfile(uid, {{"name", "Kept"}});
    EXPECT_EQ(enter("Guest Gus", false).value("name").toString(), "Kept");
}

TEST_F(StandInProfileSeeds, AMemberGetsAProfileWithTheNameItEntered)
{
    // The fixture's set-up has already stored a profile for this id, and entry would keep it, so
    // it has to be removed before seeding can be seen.
    profiles().forget(uid);
    const QVariantMap p = enter("Guest Gus", false);
    EXPECT_EQ(p.value("name").toString(), "Guest Gus");
    EXPECT_FALSE(p.contains("coverUrl"));
    EXPECT_EQ(p.value("viewerCanComment"), QVariant(true));
}

TEST_F(StandInProfileSeeds, TheSeededRoyalAccountBringsItsProfile)
{
    profiles().forget(uid);
    const QVariantMap p = enter("Royal Rana", true);
    EXPECT_EQ(p.value("name").toString(), "Royal Rana");
    EXPECT_TRUE(p.value("coverUrl").toString().contains("/test-images/"));
    // The counts describe the seeded content as a whole: 3 posts in the nested stats map, 12 album
    // pictures and at least one active story, all under the id that entered. An absent stats map
    // would convert to 0 and fail the check without a crash.
    EXPECT_EQ(p.value("stats").toMap().value("posts").toInt(), 3);
    EXPECT_EQ(await(ProfileApi(client()).getAlbum(uid)).size(), 12);
    EXPECT_TRUE(await(ProfileApi(client()).getActiveStories(uid)));
}

}  // namespace
