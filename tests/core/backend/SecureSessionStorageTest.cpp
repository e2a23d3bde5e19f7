/*
 * Checks that a session text survives the trip through the system keychain, and that a failing
 * store is never noticed by the caller. The first test works on a real keychain entry under a
 * random service name, the second on a store that fails on purpose.
 */
#include "support/MemorySessionStorage.h"
#include "support/TestWait.h"

#include "core/settings/KeychainStore.h"
#include "core/backend/SecureSessionStorage.h"
#include "core/settings/StorageError.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

using kv::core::KeychainStore;
using kv::core::SecureSessionStorage;

// The real Secret Service of the private D-Bus session that scripts/test starts; a service
// name of its own per test, so nothing touches the app's real entry.
class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session: run through scripts/test";
        service = QStringLiteral("kavelund-client-test-") + QUuid::createUuid().toString(QUuid::Id128);
        store = std::make_shared<KeychainStore>(service);
    }
    void TearDown() override
    {
        // Runs even after a skip in SetUp(), when store is still null. After a failed test it
        // clears the entry that was left behind.
        if (store)
            kv::test::await(store->remove(QString::fromLatin1(SecureSessionStorage::kKey)));
    }

    QString service;
    std::shared_ptr<KeychainStore> store;
};

TEST_F(KeychainTest, SessionTextRoundTripsUnderItsKey)
{
    SecureSessionStorage storage(store);
    EXPECT_FALSE(kv::test::await(storage.hasSession()));
    // The Arabic name shows that text beyond ASCII comes back unchanged.
    const QString text = QStringLiteral(R"({"access_token":"a.b.c","refresh_token":"r","name":"غرفة"})");
    kv::test::await(storage.writeSession(text));
    EXPECT_TRUE(kv::test::await(storage.hasSession()));
    EXPECT_EQ(kv::test::await(storage.readSession()), text);
    // It is the entry "supabase.session" of the store.
    EXPECT_EQ(kv::test::await(store->read(QStringLiteral("supabase.session"))), text);
    kv::test::await(storage.removeSession());
    EXPECT_FALSE(kv::test::await(storage.readSession()).has_value());
    kv::test::await(storage.removeSession());  // removing nothing is fine
}

// An error turns into "no session" when reading and into nothing when writing or removing.
TEST(SecureSessionStorageFailures, NeverSurface)
{
    auto failing = std::make_shared<kv::test::FailingProtectedStore>();
    SecureSessionStorage storage(failing);
    EXPECT_FALSE(kv::test::await(storage.hasSession()));
    EXPECT_FALSE(kv::test::await(storage.readSession()).has_value());
    EXPECT_NO_THROW(kv::test::await(storage.writeSession(QStringLiteral("{\"refresh_token\":\"secret\"}"))));
    EXPECT_NO_THROW(kv::test::await(storage.removeSession()));
    // One call for each of the four operations: an earlier failure must not keep later ones from
    // reaching the store.
    EXPECT_EQ(failing->calls, 4);
}

}  // namespace
