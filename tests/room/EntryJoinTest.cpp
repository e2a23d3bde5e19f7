/*
 * Follows one login from the request to the joined room: a guest session is ensured, the login
 * answer becomes a RoomJoinInfo, and its address and token connect a NetRoom. The test then
 * compares the name and metadata of the admitted participant with what the login asked for.
 */
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/net/NetRoom.h"
#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthService.h"
#include "core/records/RoomJoinInfo.h"
#include "core/backend/AuthClient.h"
#include "lobby/entry/EntryApi.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::ApiClient;
using kv::core::RoomJoinInfo;

// The join record of a room login carries what the signal server lets in: one token function.
class EntryJoinTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce,
            std::make_shared<kv::test::MemorySessionStorage>(), 5s});
        api = std::make_unique<ApiClient>(auth.get(), nullptr, ApiClient::Options{baseUrl()});
        kv::core::AuthService service(*auth);
        // Runs before any request, so the API client, which was given this auth client, has a
        // session to work with.
        kv::test::await(service.ensureGuestSession());
    }
    void TearDown() override
    {
        // The API client holds a plain pointer to auth, so it goes first.
        api.reset();
        auth.reset();
        StandInFixture::TearDown();
    }
    kv::lobby::EntryRequest request(const char* name, const char* password = "")
    {
        kv::lobby::EntryRequest r;
        r.roomId = QStringLiteral("1001");
        r.name = QString::fromUtf8(name);
        r.password = QString::fromUtf8(password);
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        return r;
    }

    std::unique_ptr<kv::core::backend::AuthClient> auth;
    std::unique_ptr<ApiClient> api;
};

TEST_F(EntryJoinTest, TheSignalServerAdmitsTheMemberTheLoginNamed)
{
    const auto r = request("Orange Omar", "orange pass");
    // The shared request carries no code, so the copy adds the one this login is made with.
    kv::lobby::EntryRequest orange = r;
    orange.code = QStringLiteral("ORANGE7");
    const QJsonObject answer = kv::test::await(kv::lobby::EntryApi(*api).orangeLogin(orange));
    const auto join = RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, answer, "Room", "Orange Omar", std::nullopt);
    // Stops the test before the optional address is dereferenced below.
    ASSERT_TRUE(join.canConnect());

    kv::room::sfu::NetRoom room;
    kv::test::await(room.connect(QUrl(*join.url()), join.token()));
    ASSERT_NE(room.localParticipant(), nullptr);
    EXPECT_EQ(room.localParticipant()->name(), "Orange Omar");
    // Metadata arrives as JSON text. Unreadable text would give an empty object, and the checks
    // below would then fail.
    const QJsonObject metadata = QJsonDocument::fromJson(room.localParticipant()->metadata().toUtf8()).object();
    EXPECT_EQ(metadata.value("role"), QJsonValue("orange"));
    EXPECT_EQ(metadata.value("colorKey"), QJsonValue("orange"));
    EXPECT_EQ(metadata.value("entryEffect"), QJsonValue(true));
    // Comparing with a QJsonValue tells false from absent: a missing key is undefined and fails
    // here, whereas toBool() would turn it into false.
    EXPECT_EQ(metadata.value("banned"), QJsonValue(false));
    // Awaited so that the connection is closed before the local room is destroyed.
    kv::test::await(room.disconnect());
}

}  // namespace
