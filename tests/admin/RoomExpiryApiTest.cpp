// The room's expiry call on the stand-in: the seeded rooms, the rights it checks, and every
// failure as the empty answer.
#include "support/ApiFixture.h"
#include "support/TestWait.h"

#include "RoomAdmin.h"
#include "RoomExpiryEndpoint.h"
#include "admin/RoomExpiry.h"
#include "admin/RoomExpiryApi.h"
#include "admin/SelfPasswordApi.h"
#include "core/i18n/Translator.h"

#include "../room/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using kv::admin::RoomExpiry;
using kv::admin::RoomExpiryApi;
using kv::standin::RoomExpiryEndpoint;
using kv::test::await;

// Signs in and turns on the seeded dates, but leaves the user outside every room; a test that
// needs membership calls enter() first.
class RoomExpiryApiTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        // Needs signIn() before it, since the session is dereferenced without a check.
        me = auth->currentSession()->user.id;
        RoomExpiryEndpoint::of(standIn()).useSeed(true);
    }
    void enter(const QString& room)
    {
        kv::standin::RoomGrant g;
        g.member.identity = me;
        g.member.name = QStringLiteral("Me");
        g.member.room = room;
        kv::standin::RoomAdmin::of(standIn()).recordMember(room, g);
    }
    QString me;
};

// rowKinds and days run in parallel, one entry per expected card row; warnings is just the number
// of notice lines.
struct SeedCase {
    const char* room;
    QStringList rowKinds;
    QList<qint64> days;
    int warnings;
};
class SeededRooms : public RoomExpiryApiTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SeededRooms, GiveTheirDatesRelativeToTheStart)
{
    const SeedCase& c = GetParam();
    enter(QString::fromLatin1(c.room));
    // The API object is a temporary. await() returns the finished answer within the same
    // expression, so the object outlives the call.
    const QJsonObject answer = await(RoomExpiryApi(client()).roomExpiry(QString::fromLatin1(c.room)));
    // Read after the answer, so slightly less time is left than at seeding. The comparison uses
    // whole days, which hides that small drift.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList kinds;
    QList<qint64> days;
    for (const auto& r : RoomExpiry::cardRows(answer, now)) {
        kinds << r.key;
        days << r.days;
    }
    EXPECT_EQ(kinds, c.rowKinds);
    EXPECT_EQ(days, c.days);
    EXPECT_EQ(RoomExpiry::warningLines(answer, now, kv::core::Translator(kv::core::AppLang::en)).size(), c.warnings);
}

// Room 1001 has royal at 0 days, which still counts as a row and a warning. Room 1002 has a row at
// 6 days but no warning, because the notice starts at five.
INSTANTIATE_TEST_SUITE_P(Rooms, SeededRooms,
                         ::testing::Values(SeedCase{"1001", {"room", "royal"}, {5, 0}, 2},
                                           SeedCase{"1002", {"room"}, {6}, 0}, SeedCase{"1003", {}, {}, 0},
                                           SeedCase{"1005", {}, {}, 0}, SeedCase{"1006", {}, {}, 0},
                                           SeedCase{"1010", {}, {}, 0}),
                         [](const auto& info) { return std::string(info.param.room); });

TEST_F(RoomExpiryApiTest, ANonMemberAServerErrorAndNoTokenGiveTheEmptyAnswer)
{
    // Not in the room.
    EXPECT_TRUE(await(RoomExpiryApi(client()).roomExpiry("1001")).isEmpty());
    enter("1001");
    // The counterpart to the call before it: the same request now succeeds, so the earlier empty
    // answer came from the missing membership.
    EXPECT_FALSE(await(RoomExpiryApi(client()).roomExpiry("1001")).isEmpty());
    RoomExpiryEndpoint::of(standIn()).setFailStatus(500);
    EXPECT_TRUE(await(RoomExpiryApi(client()).roomExpiry("1001")).isEmpty());
    // Cleared so that the next empty answer cannot be blamed on the 500.
    RoomExpiryEndpoint::of(standIn()).setFailStatus(0);
    // An id that is no path segment never leaves the client.
    EXPECT_TRUE(await(RoomExpiryApi(client()).roomExpiry("..")).isEmpty());
    // A closed port: a network failure, still the empty answer.
    kv::core::ApiClient closed(auth.get(), nullptr, kv::core::ApiClient::Options{QUrl("http://127.0.0.1:1")});
    EXPECT_TRUE(await(RoomExpiryApi(closed).roomExpiry("1001")).isEmpty());
}

// Unlike the expiry call, which turns each of these failures into an empty object, the password
// call names its reason.
TEST_F(RoomExpiryApiTest, TheOwnPasswordOfANonMemberIsRefusedAndANetworkFailureIsNetwork)
{
    const QJsonObject outside = await(kv::admin::SelfPasswordApi(client()).changeSelfPassword("1001", "new pass 1", "x"));
    EXPECT_EQ(outside.value("ok"), QJsonValue(false));
    EXPECT_EQ(outside.value("reason"), "not_in_room");
    kv::core::ApiClient closed(auth.get(), nullptr, kv::core::ApiClient::Options{QUrl("http://127.0.0.1:1")});
    const QJsonObject down = await(kv::admin::SelfPasswordApi(closed).changeSelfPassword("1001", "new pass 1", "x"));
    // The whole object is compared, so an extra key would fail the test as well.
    EXPECT_EQ(down, (QJsonObject{{"ok", false}, {"reason", "network"}}));
}

}  // namespace

namespace {

// Built on the plain API fixture, as RoomExpiryApiTest would switch the seed on in its SetUp.
class UnseededExpiry : public kv::test::ApiFixture {};

// Unless asked for, an in-process stand-in has no dates: a room page under test shows no notice.
TEST_F(UnseededExpiry, TheSeededDatesAreOffUntilAskedFor)
{
    signIn();
    kv::standin::RoomGrant g;
    g.member.identity = auth->currentSession()->user.id;
    g.member.room = QStringLiteral("1001");
    kv::standin::RoomAdmin::of(standIn()).recordMember("1001", g);
    // The user is already a member here, so the empty answer can only come from the seed being
    // off.
    EXPECT_TRUE(await(RoomExpiryApi(client()).roomExpiry("1001")).isEmpty());
    RoomExpiryEndpoint::of(standIn()).useSeed(true);
    EXPECT_TRUE(RoomExpiry::usable(await(RoomExpiryApi(client()).roomExpiry("1001"))));
}

}  // namespace
