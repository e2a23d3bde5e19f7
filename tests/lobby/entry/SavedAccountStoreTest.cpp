/*
 * Runs SavedAccountStore against a real preferences file and an in-memory protected store, with
 * one last test on the system keychain. The account list is kept as JSON text in preferences,
 * while passwords and codes go to protected storage under a key built from port and name. Tests
 * save and load through the store, then look past it at the raw list text or the protected entries
 * to see where each value landed. The fixture can rebuild the preferences and the store over the
 * same file while the protected store lives on, which stands for a restart. Further tests damage
 * the list, make secrets unreadable, overlap saves and let secret writes fail.
 */
#include "support/LogCapture.h"
#include "support/MemorySessionStorage.h"
#include "support/TestWait.h"

#include "core/settings/KeychainStore.h"
#include "core/settings/Preferences.h"
#include "core/settings/StorageError.h"
#include "lobby/entry/SavedAccountStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::lobby::SavedAccount;
using kv::lobby::SavedAccountStore;
using kv::test::await;

// Arguments run password, code, avatar, but SavedAccount is filled as password, avatar, code, so
// the last two swap places on the way. Keep both orders in mind when adding a parameter.
SavedAccount account(const char* name, int port, std::optional<QString> password = std::nullopt,
                     std::optional<QString> code = std::nullopt, std::optional<QString> avatar = std::nullopt)
{
    return SavedAccount{QString::fromUtf8(name), port, password, avatar, code};
}

// Turns a list into its "port::name" keys, such as "2::Nour", so one comparison covers the
// identity of the entries and their order.
QStringList keys(const QList<SavedAccount>& list)
{
    QStringList out;
    for (const auto& a : list)
        out << a.key();
    return out;
}

class SavedAccountStoreTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // A new store over the same files, as after a restart.
    void reopen()
    {
        // The store was built on a reference to the preferences object, so it goes before that
        // object is replaced. The protected store is left alone, and secrets saved earlier are
        // still there for the new store.
        store.reset();
        prefs = std::make_unique<kv::core::Preferences>(dir.filePath("prefs.ini"));
        store = std::make_unique<SavedAccountStore>(*prefs, secrets);
    }
    // Returns the bytes really on disk, not what Preferences holds in memory. It replaces both
    // prefs and store, so pointers or references taken from them earlier are dead after this call.
    QByteArray prefsFile()
    {
        prefs.reset();  // flushed and closed
        QFile f(dir.filePath("prefs.ini"));
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. A failed open is reported and the test goes on with empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        reopen();
        return bytes;
    }
    // Bypasses the store, so a test can plant text that the store itself would not write.
    void writeList(const QString& text) { prefs->setString(QString::fromLatin1(SavedAccountStore::kKey), text); }
    QString listText() { return prefs->string(QString::fromLatin1(SavedAccountStore::kKey)).value_or(QString()); }

    // Declared first and so destroyed last: the store and the preferences are gone before the
    // directory is deleted.
    QTemporaryDir dir;
    std::shared_ptr<kv::test::MemoryProtectedStore> secrets = std::make_shared<kv::test::MemoryProtectedStore>();
    std::unique_ptr<kv::core::Preferences> prefs;
    std::unique_ptr<SavedAccountStore> store;
};

TEST_F(SavedAccountStoreTest, OneEntryPerModeAndNameNewestFirst)
{
    await(store->add(account("Nour", 0)));
    // Same name but another port, so this is a second entry and not an update of the first.
    await(store->add(account("Nour", 2, "pw", "C1")));
    EXPECT_EQ(keys(await(store->load())), (QStringList{"2::Nour", "0::Nour"}));
    // Saving an existing key again replaces that entry and moves it to the front: 2, 0 becomes 0,
    // 2 and the size stays two.
    await(store->add(account("Nour", 0, std::nullopt, std::nullopt, "http://a/p.png")));
    const auto list = await(store->load());
    EXPECT_EQ(keys(list), (QStringList{"0::Nour", "2::Nour"}));
    EXPECT_EQ(list.front().avatar, QStringLiteral("http://a/p.png"));
    // Case and inner spaces count.
    await(store->add(account("nour", 0)));
    await(store->add(account("No ur", 0)));
    // The four are 0::Nour, 2::Nour, 0::nour and 0::No ur.
    EXPECT_EQ(await(store->load()).size(), 4);
}

TEST_F(SavedAccountStoreTest, SecretsLiveInProtectedStorageOnlyAndComeBackAfterARestart)
{
    // Created before the saves so that the lines logged by saving, reopening and loading are all
    // captured.
    kv::test::LogCapture log;
    await(store->add(account("Omar", 2, "s3cret pass", "ORANGE7")));
    await(store->add(account("Mazen", 1, "mod pass")));
    const QByteArray file = prefsFile();
    // Shows that the list really reached the file; without it the checks for absent text would
    // also pass on an empty file.
    EXPECT_TRUE(file.contains("Omar"));
    EXPECT_FALSE(file.contains("s3cret"));
    EXPECT_FALSE(file.contains("ORANGE7"));
    EXPECT_FALSE(file.contains("mod pass"));
    // Not even the field name is written, so the list gives no hint that a password exists.
    EXPECT_FALSE(file.contains("password"));
    reopen();
    const auto list = await(store->load());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(1).password, QStringLiteral("s3cret pass"));
    EXPECT_EQ(list.at(1).code, QStringLiteral("ORANGE7"));
    EXPECT_EQ(list.at(0).password, QStringLiteral("mod pass"));
    EXPECT_FALSE(list.at(0).code.has_value());
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("s3cret") || line.contains("ORANGE7") || line.contains("mod pass"))
            << line.toStdString();
    }
}

TEST_F(SavedAccountStoreTest, OlderPlainEntriesMoveIntoProtectedStorageWhenLoaded)
{
    // The secrets sit in the list itself here. The second element has neither name nor secrets and
    // must still load as an account.
    writeList(R"([{"name":"Old","port":2.0,"password":"plain pw","code":"PLAIN1"},{"port":1}])");
    const auto list = await(store->load());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).port, 2);  // 2.0 reads as 2
    EXPECT_EQ(list.at(0).password, QStringLiteral("plain pw"));
    EXPECT_EQ(list.at(0).code, QStringLiteral("PLAIN1"));
    EXPECT_EQ(list.at(1).name, "");  // no name reads as empty
    // Loading alone rewrites the list without the secrets; no save is needed to trigger the move.
    EXPECT_FALSE(listText().contains("plain pw"));
    EXPECT_FALSE(listText().contains("PLAIN1"));
    EXPECT_TRUE(secrets->entries.value(SavedAccountStore::secretKey("2::Old")).contains("plain pw"));
    // The list no longer holds the password, so this second load can only get it from protected
    // storage.
    EXPECT_EQ(await(store->load()).at(0).password, QStringLiteral("plain pw"));
}

TEST_F(SavedAccountStoreTest, ClearingThePasswordDeletesItsProtectedEntry)
{
    await(store->add(account("Mazen", 1, "old pass")));
    ASSERT_TRUE(secrets->entries.contains(SavedAccountStore::secretKey("1::Mazen")));
    // Saving without a password means it is cleared, not that it is left as it was, so the old
    // protected entry has to go.
    await(store->add(account("Mazen", 1)));
    EXPECT_FALSE(secrets->entries.contains(SavedAccountStore::secretKey("1::Mazen")));
    EXPECT_FALSE(await(store->load()).front().password.has_value());
    await(store->add(account("Omar", 2, "p", "C")));
    await(store->remove("2::Omar"));
    EXPECT_FALSE(secrets->entries.contains(SavedAccountStore::secretKey("2::Omar")));
    EXPECT_EQ(keys(await(store->load())), QStringList{"1::Mazen"});
}

// One malformed list element as raw JSON text; the name becomes the test's suffix.
struct BadElement {
    const char* name;
    const char* element;
};

class BadElements : public SavedAccountStoreTest, public ::testing::WithParamInterface<BadElement> {};

TEST_P(BadElements, AreSkippedAndTheOthersSurviveTheNextSave)
{
    await(store->add(account("Keep1", 1, "k1")));
    await(store->add(account("Keep2", 0)));
    QString text = listText();
    // Position 1 is just behind the opening bracket, so the bad element becomes element 0 and the
    // two good ones follow it. The added comma is only valid because the list isn't empty.
    text.insert(1, QString::fromUtf8(GetParam().element) + ",");
    writeList(text);
    kv::test::LogCapture log;
    EXPECT_EQ(keys(await(store->load())), (QStringList{"0::Keep2", "1::Keep1"}));
    // The log names the element by its index in the stored array, which is 0 because of where it
    // was inserted.
    EXPECT_TRUE(log.lines().join("\n").contains("skipped saved element 0"));
    await(store->add(account("New", 0)));
    const auto list = await(store->load());
    EXPECT_EQ(keys(list), (QStringList{"0::New", "0::Keep2", "1::Keep1"}));
    // The secret of a surviving account must still be found after the list was rewritten around
    // the bad element.
    EXPECT_EQ(list.at(2).password, QStringLiteral("k1"));
}

INSTANTIATE_TEST_SUITE_P(Elements, BadElements,
                         ::testing::Values(BadElement{"NotAnObject", R"("text")"},
                                           BadElement{"PortText", R"({"name":"x","port":"2"})"},
                                           BadElement{"PasswordNumber", R"({"name":"x","port":1,"password":5})"},
                                           BadElement{"AvatarObject", R"({"name":"x","port":0,"avatar":{}})"},
                                           BadElement{"CodeList", R"({"name":"x","port":2,"code":["A"]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedAccountStoreTest, AnUnreadableSecretKeepsTheAccountAndItsEntry)
{
    await(store->add(account("Omar", 2, "orange pass", "ORANGE7")));
    await(store->add(account("Layla", 0)));
    // The entry stays in place and only reading it fails, which differs from an account that has
    // no secret.
    secrets->unreadable.insert(SavedAccountStore::secretKey("2::Omar"));
    const auto list = await(store->load());
    ASSERT_EQ(keys(list), (QStringList{"0::Layla", "2::Omar"}));
    EXPECT_FALSE(list.at(1).password.has_value());
    // Saving another account neither drops Omar nor overwrites his secrets.
    await(store->add(account("Sara", 0)));
    // Readable again, so the next load shows whether the save in between left the entry untouched.
    secrets->unreadable.clear();
    const auto later = await(store->load());
    EXPECT_EQ(keys(later), (QStringList{"0::Sara", "0::Layla", "2::Omar"}));
    EXPECT_EQ(later.at(2).password, QStringLiteral("orange pass"));
    EXPECT_EQ(later.at(2).code, QStringLiteral("ORANGE7"));
}

TEST_F(SavedAccountStoreTest, AnUnreadableListIsKeptAsideBeforeItIsReplaced)
{
    writeList(QStringLiteral("{not json"));
    EXPECT_TRUE(await(store->load()).isEmpty());
    EXPECT_EQ(listText(), "{not json");  // loading alone writes nothing
    await(store->add(account("Layla", 0)));
    EXPECT_EQ(keys(await(store->load())), QStringList{"0::Layla"});
    // The damaged text is moved to its own key by the first save, so replacing the list loses
    // nothing.
    EXPECT_EQ(prefs->string(QString::fromLatin1(SavedAccountStore::kUnreadableKey)), QStringLiteral("{not json"));
}

TEST_F(SavedAccountStoreTest, OverlappingSavesAndDeletesRunOneAfterAnother)
{
    // Slows the protected store so that the four operations below are all pending together.
    // Without the delay each might finish before the next begins.
    secrets->delay = 5ms;
    await(store->add(account("A", 1, "a")));
    auto t1 = store->add(account("B", 1, "b"));
    auto t2 = store->add(account("C", 2, "c", "CC"));
    auto t3 = store->remove("1::A");
    auto t4 = store->add(account("D", 0));
    await(std::move(t1));
    await(std::move(t2));
    await(std::move(t3));
    const auto last = await(std::move(t4));
    // Run in call order the list goes A, then BA, CBA, CB and DCB. An operation that worked from
    // an outdated list would drop an entry or bring A back.
    EXPECT_EQ(keys(last), (QStringList{"0::D", "2::C", "1::B"}));
    EXPECT_EQ(keys(await(store->load())), keys(last));
    EXPECT_FALSE(secrets->entries.contains(SavedAccountStore::secretKey("1::A")));
}

TEST_F(SavedAccountStoreTest, AFailedSecretWriteFailsTheSaveAndKeepsTheList)
{
    await(store->add(account("Layla", 0)));
    const QString before = listText();
    secrets->failWrites = true;
    EXPECT_THROW(await(store->add(account("Omar", 2, "p", "C"))), kv::core::StorageError);
    // The list must not name an account whose secrets were never stored, so a failed secret write
    // leaves its text exactly as it was.
    EXPECT_EQ(listText(), before);
}

// The real Secret Service of the private D-Bus session that scripts/test starts.
TEST(SavedAccountsInTheKeychain, PasswordRoundTripsAndLeavesWithTheAccount)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session: run through scripts/test";
    QTemporaryDir dir;
    kv::core::Preferences prefs(dir.filePath("p.ini"));
    // A random suffix gives each run its own service name, so runs don't see each other's entries.
    auto keychain = std::make_shared<kv::core::KeychainStore>(QStringLiteral("kavelund-client-test-") +
                                                              QUuid::createUuid().toString(QUuid::Id128));
    SavedAccountStore store(prefs, keychain);
    // The first write is the probe for a usable keychain. Only a StorageError here skips the test;
    // later failures count as failures.
    try {
        await(store.add(account("Omar", 2, "keychain pass", "ORANGE7")));
    } catch (const kv::core::StorageError& e) {
        GTEST_SKIP() << "keychain unavailable: " << e.what();
    }
    EXPECT_FALSE(prefs.string(QString::fromLatin1(SavedAccountStore::kKey))->contains("keychain pass"));
    // A second store over the same preferences and keychain has to read the password back instead
    // of remembering it.
    SavedAccountStore again(prefs, keychain);
    EXPECT_EQ(await(again.load()).front().password, QStringLiteral("keychain pass"));
    await(again.remove("2::Omar"));
    EXPECT_FALSE(await(keychain->read(SavedAccountStore::secretKey("2::Omar"))).has_value());
}

}  // namespace
