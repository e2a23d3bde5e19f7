/*
 * Checks that app settings survive loading and saving through a real INI file, and that
 * AppSettingsNotifier announces changes in the right order. SettingsStore reads and writes by way
 * of Preferences, and the notifier holds the current record and saves it through the store. The
 * tests also open the same file with a plain QSettings, either to plant odd values before a load
 * or to see what a save left behind. Signal spies record the order of the written keys and the
 * number of notifications.
 */
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/StorageError.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kv::core;

class SettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("prefs.ini")); }
    // Writes raw values the way another version (or a hand edit) could have left them.
    void seed(const QList<std::pair<QString, QVariant>>& values)
    {
        // QSettings flushes pending values in its destructor, so the file is complete once seed
        // returns. Call seed before opening the Preferences that should see the values.
        QSettings s(path(), QSettings::IniFormat);
        for (const auto& [k, v] : values)
            s.setValue(k, v);
    }
    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, EmptyStoreLoadsTheDefaults)
{
    Preferences prefs(path());
    EXPECT_EQ(SettingsStore(prefs).load(), AppSettings::defaults());
    const AppSettings& d = AppSettings::defaults();
    EXPECT_FALSE(d.fontColor.has_value());
    EXPECT_EQ(d.lang, AppLang::ar);
    EXPECT_TRUE(d.darkMode);
    EXPECT_FALSE(d.disableMusic);
}

// One stored value and the rule it must load by. Only this key is planted; the rest of the file
// stays empty.
struct OddValue {
    const char* key;
    QVariant stored;
    // Gets the whole loaded record and returns true when the rule holds. A bare false says little,
    // so the test prints "what" beside it.
    std::function<bool(const AppSettings&)> expect;
    const char* what;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a row. Without it the
// struct would appear as raw bytes, and rows that share a key could not be told apart.
void PrintTo(const OddValue& v, std::ostream* os) { *os << v.key << " = " << v.what; }

// Takes the temporary file from the fixture and GetParam from WithParamInterface. TestWithParam
// would not fit here, since it brings in a second ::testing::Test base.
class SettingsOddValues : public SettingsStoreTest, public ::testing::WithParamInterface<OddValue> {};

TEST_P(SettingsOddValues, LoadsTheRuleValue)
{
    seed({{QString::fromLatin1(GetParam().key), GetParam().stored}});
    Preferences prefs(path());
    EXPECT_TRUE(GetParam().expect(SettingsStore(prefs).load())) << GetParam().what;
}

// Words are matched exactly, so "Moderators" loads as everyone and "EN" as ar. A value that does
// not fit gives the field's default: "maybe" leaves darkMode true and "yes" leaves disableMusic
// false. "nan" needs a check of its own, because Qt's text-to-double conversion accepts it as a
// number. The font colour is the exception: its text is kept without validation.
INSTANTIATE_TEST_SUITE_P(
    Odd, SettingsOddValues,
    ::testing::Values(
        OddValue{"set.privatePolicy", QStringLiteral("Moderators"),
                 [](auto& s) { return s.privatePolicy == PrivatePolicy::everyone; }, "case differs"},
        OddValue{"set.privatePolicy", QStringLiteral("all"),
                 [](auto& s) { return s.privatePolicy == PrivatePolicy::everyone; }, "unknown text"},
        OddValue{"set.privatePolicy", QStringLiteral("none"),
                 [](auto& s) { return s.privatePolicy == PrivatePolicy::none; }, "none"},
        OddValue{"set.privatePolicy", QStringLiteral("moderators"),
                 [](auto& s) { return s.privatePolicy == PrivatePolicy::moderators; }, "moderators"},
        OddValue{"set.lang", QStringLiteral("EN"), [](auto& s) { return s.lang == AppLang::ar; }, "EN"},
        OddValue{"set.lang", QStringLiteral("de"), [](auto& s) { return s.lang == AppLang::ar; }, "de"},
        OddValue{"set.lang", QStringLiteral("zh"), [](auto& s) { return s.lang == AppLang::zh; }, "zh"},
        OddValue{"set.lang", QStringLiteral("fr"), [](auto& s) { return s.lang == AppLang::fr; }, "fr"},
        OddValue{"set.fontScale", QStringLiteral("huge"), [](auto& s) { return s.fontScale == 1.0; }, "not a number"},
        OddValue{"set.fontScale", QStringLiteral("1.25"), [](auto& s) { return s.fontScale == 1.25; }, "1.25"},
        OddValue{"set.fontScale", QStringLiteral("nan"), [](auto& s) { return s.fontScale == 1.0; }, "nan"},
        OddValue{"set.darkMode", QStringLiteral("maybe"), [](auto& s) { return s.darkMode; }, "not a boolean"},
        OddValue{"set.darkMode", QStringLiteral("false"), [](auto& s) { return !s.darkMode; }, "false"},
        OddValue{"set.disableMusic", QStringLiteral("yes"), [](auto& s) { return !s.disableMusic; },
                 "not a boolean keeps false"},
        OddValue{"set.fontColor", QStringLiteral("not a colour"),
                 [](auto& s) { return s.fontColor == QStringLiteral("not a colour"); }, "taken unaltered"}));

TEST_F(SettingsStoreTest, SaveWritesEveryKeyInOrderAndRoundTrips)
{
    Preferences prefs(path());
    // Must exist before save, because a spy only records signals sent after it was made. The first
    // argument of each signal is the key, which gives the write order below.
    QSignalSpy spy(&prefs, &Preferences::written);
    SettingsStore store(prefs);
    // Six of the thirteen fields differ from their defaults, so losing one of them in the round
    // trip cannot be hidden by the default that load would supply.
    AppSettings s = AppSettings::defaults().withFontColor(QStringLiteral("#ff8800")).withLang(AppLang::fr);
    s.fontScale = 1.4;
    s.privatePolicy = PrivatePolicy::moderators;
    s.sndRocket = false;
    s.disableMusic = true;
    store.save(s);

    QStringList order;
    for (const auto& args : spy)
        order << args.at(0).toString();
    // A new setting must be added to this list at its place in the write order, and to the key
    // count in the test below.
    EXPECT_EQ(order, (QStringList{"set.fontColor", "set.fontScale", "set.privatePolicy", "set.sndJoinLeave",
                                  "set.sndSpeaker", "set.sndPrivate", "set.vibPrivate", "set.sndRoyalEntry",
                                  "set.entryFx", "set.sndRocket", "set.disableMusic", "set.lang", "set.darkMode"}));

    // Opened while the first Preferences is still alive, so the saved values must be visible
    // without that object being destroyed first.
    Preferences reopened(path());
    EXPECT_EQ(SettingsStore(reopened).load(), s);
    QSettings raw(path(), QSettings::IniFormat);
    // The enums are stored as words, not as numbers, and these are the same words that load
    // accepts.
    EXPECT_EQ(raw.value("set.privatePolicy").toString(), "moderators");
    EXPECT_EQ(raw.value("set.lang").toString(), "fr");
}

TEST_F(SettingsStoreTest, FontColorNoneRemovesTheKey)
{
    Preferences prefs(path());
    SettingsStore store(prefs);
    // The defaults hold no colour, so this first save is what puts a key in the file for the
    // second one to remove.
    store.save(AppSettings::defaults().withFontColor(QStringLiteral("#123456")));
    store.save(AppSettings::defaults().withFontColor(std::nullopt));
    QSettings raw(path(), QSettings::IniFormat);
    EXPECT_FALSE(raw.contains("set.fontColor"));
    // Thirteen keys less set.fontColor. The other twelve are written even when they hold their
    // defaults.
    EXPECT_EQ(raw.allKeys().size(), 12);
    EXPECT_FALSE(SettingsStore(prefs).load().fontColor.has_value());
}

TEST(AppSettingsCopy, NotGivenAndNoneDifferForFontColor)
{
    const AppSettings withColor = AppSettings::defaults().withFontColor(QStringLiteral("#abcdef"));
    // Changing another field must carry the colour along, while passing std::nullopt clears it. If
    // nullopt meant "leave alone", there would be no way back to having no colour.
    EXPECT_EQ(withColor.withDarkMode(false).fontColor, QStringLiteral("#abcdef"));
    EXPECT_FALSE(withColor.withFontColor(std::nullopt).fontColor.has_value());
}

// Adds nothing to the fixture; it only gives the notifier tests their own suite name.
class NotifierTest : public SettingsStoreTest {};

TEST_F(NotifierTest, NotifiesOnlyOnARealChangeAndBeforeTheWrite)
{
    Preferences prefs(path());
    SettingsStore store(prefs);
    AppSettingsNotifier notifier(store, AppSettings::defaults());
    QSignalSpy changed(&notifier, &AppSettingsNotifier::changed);
    QSignalSpy lang(&notifier, &AppSettingsNotifier::languageChanged);

    // Starts as true so that a handler that never ran would fail the check further down.
    bool writtenWhenNotified = true;
    QObject::connect(&notifier, &AppSettingsNotifier::changed, [&] {
        // Runs inside the update call, as both ends live on one thread, and so sees the stored
        // value at the moment of notification.
        writtenWhenNotified = prefs.string(QStringLiteral("set.lang")) == QStringLiteral("en");
    });

    // An equal record, though a separate object, must not count as a change.
    notifier.update(AppSettings::defaults());
    EXPECT_EQ(changed.count(), 0);

    notifier.update(AppSettings::defaults().withLang(AppLang::en));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(lang.count(), 1);
    EXPECT_FALSE(writtenWhenNotified);
    EXPECT_EQ(notifier.language(), AppLang::en);

    // Built from current(), which keeps the language at en. Starting from the defaults would
    // switch it back to ar and raise languageChanged a second time.
    notifier.update(notifier.current().withDarkMode(false));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(lang.count(), 1);
    EXPECT_EQ(notifier.themeMode(), ThemeMode::light);
}

TEST_F(NotifierTest, FailedWriteKeepsTheNewRecordAndFailsTheUpdate)
{
    // A folder where the file should be: every write fails.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("prefs.ini/blocked")));
    Preferences prefs(path());
    SettingsStore store(prefs);
    AppSettingsNotifier notifier(store, AppSettings::defaults());
    QSignalSpy changed(&notifier, &AppSettingsNotifier::changed);
    const AppSettings next = AppSettings::defaults().withLang(AppLang::zh);
    // The exception reaches the caller only after the record was replaced and announced. Whoever
    // catches it must know that the new settings hold in memory but were not stored.
    EXPECT_THROW(notifier.update(next), StorageError);
    EXPECT_EQ(notifier.current(), next);
    // Exactly one signal: the failure neither rolls the record back nor announces anything again.
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
