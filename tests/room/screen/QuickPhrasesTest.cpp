#include "room/QStringPrinter.h"
#include "room/screen/QuickPhrasesEditor.h"
#include "room/screen/QuickPhrasesStore.h"
#include "room/screen/RoomScreen.h"
#include "support/MemorySessionStorage.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"
#include "BuildConfig.h"
#include "core/api/ApiClient.h"
#include "core/async/QtScheduler.h"
#include "core/backend/AuthClient.h"
#include "core/backend/AuthService.h"
#include "core/host/NativeHost.h"
#include "core/identity/DeviceIdentity.h"
#include "core/records/PendingLeave.h"
#include "core/records/RoomJoinInfo.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "lobby/entry/EntryApi.h"
#include "room/screen/StripButton.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace std::chrono_literals;
using room::QuickPhrasesEditor;
using room::QuickPhrasesStore;

QStringList ten(std::initializer_list<const char*> first)
{
    QStringList out;
    for (const char* t : first)
        out << QString::fromUtf8(t);
    while (out.size() < 10)
        out << QString();
    return out;
}

struct LoadCase {
    const char* name;
    std::optional<const char*> stored;
    QStringList expected;
};

class QuickPhrasesLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(QuickPhrasesLoad, GivesTenTexts)
{
    QTemporaryDir dir;
    core::Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    if (GetParam().stored)
        prefs.setString(QStringLiteral("quick_phrases_v1"), QString::fromUtf8(*GetParam().stored));
    EXPECT_EQ(QuickPhrasesStore::load(prefs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Room, QuickPhrasesLoad,
    ::testing::Values(LoadCase{"Missing", std::nullopt, ten({})},
                      LoadCase{"NotJson", "[\"a\",", ten({})},
                      LoadCase{"NotAList", R"({"0": "a"})", ten({})},
                      LoadCase{"TextNumberText", R"(["hi", 5, "bye"])", ten({"hi", "", "bye"})},
                      LoadCase{"TwelveKeepsTen", R"(["1","2","3","4","5","6","7","8","9","10","11","12"])",
                               ten({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})},
                      LoadCase{"TakenAsStored", R"(["  مرحبا  ", null, {"x": 1}])", ten({"  مرحبا  "})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuickPhrasesStoreTest, SavesExactlyTenTrimmedTexts)
{
    QTemporaryDir dir;
    core::Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("  p%1 \t").arg(i);
    QuickPhrasesStore::save(prefs, twelve);
    const QJsonArray stored = QJsonDocument::fromJson(prefs.string("quick_phrases_v1")->toUtf8()).array();
    ASSERT_EQ(stored.size(), 10);
    EXPECT_EQ(stored.at(0).toString(), QStringLiteral("p0"));
    EXPECT_EQ(stored.at(9).toString(), QStringLiteral("p9"));
    QuickPhrasesStore::save(prefs, {QStringLiteral(" one ")});
    EXPECT_EQ(QuickPhrasesStore::load(prefs), ten({"one"}));
}

// The room page over the stand-in, entered as a guest, with the phrases in its preferences.
class QuickPhrasesRoomTest : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        prefs = std::make_unique<core::Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = std::make_unique<core::SettingsStore>(*prefs);
        settings = std::make_unique<core::AppSettingsNotifier>(*store, core::AppSettings::defaults());
        identity = std::make_unique<core::DeviceIdentity>(*prefs);
        auth = std::make_unique<core::backend::AuthClient>(core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce,
            std::make_shared<MemorySessionStorage>(), 5s});
        api = std::make_unique<core::ApiClient>(auth.get(), nullptr, core::ApiClient::Options{baseUrl()});
        core::AuthService service(*auth);
        await(service.ensureGuestSession());
        window = std::make_unique<QWidget>();
        window->resize(1100, 760);
        new QVBoxLayout(window.get());
    }
    void TearDown() override
    {
        delete screen.data();
        window.reset();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        api.reset();
        auth.reset();
        StandInFixture::TearDown();
    }
    core::RoomJoinInfo guestJoin()
    {
        lobby::EntryRequest r;
        r.roomId = QStringLiteral("1001");
        r.name = QStringLiteral("Fadi");
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        const QJsonObject answer = await(lobby::EntryApi(*api).joinToken(r));
        return core::RoomJoinInfo::fromAnswer(core::RoomJoinInfo::Path::guest, answer, QStringLiteral("Room One"),
                                              QStringLiteral("Fadi"), std::nullopt);
    }
    room::RoomScreen& open(const core::RoomJoinInfo& join)
    {
        room::RoomSessionController::Services services{
            rooms, scheduler, host, pendingLeave,
            [this] { return std::make_unique<core::ApiClient>(auth.get(), nullptr, core::ApiClient::Options{baseUrl()}); }};
        room::RoomScreen::Context context{*settings, *api, std::move(services)};
        context.identity = identity.get();
        context.preferences = prefs.get();
        screen = new room::RoomScreen(std::move(context), QStringLiteral("1001"), join, window.get());
        window->layout()->addWidget(screen);
        window->show();
        return *screen;
    }
    room::RoomScreen& openConnected()
    {
        room::RoomScreen& r = open(guestJoin());
        EXPECT_TRUE(waitUntil([&] { return r.session().connState() == room::RoomConnState::connected; }));
        return r;
    }
    int linesFromMe(room::RoomScreen& r, const QString& text) const
    {
        int n = 0;
        const QString me = r.session().localIdentity().value_or(QString());
        for (const core::ChatMessage& m : r.session().publicMessages())
            n += m.senderId == me && m.text == text ? 1 : 0;
        return n;
    }
    // The strip's button, then the dialog once its fields are there.
    static QuickPhrasesEditor* openEditor(room::RoomScreen& r)
    {
        QTest::mouseClick(r.quickButton(), Qt::LeftButton);
        QuickPhrasesEditor* editor = nullptr;
        const bool up = waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = qobject_cast<QuickPhrasesEditor*>(w); e && e->isVisible())
                    editor = e;
            return editor && editor->phraseFields().size() == 10;
        });
        return up ? editor : nullptr;
    }
    void store10(std::initializer_list<const char*> first) { QuickPhrasesStore::save(*prefs, ten(first)); }

    QTemporaryDir dir;
    std::unique_ptr<core::Preferences> prefs;
    std::unique_ptr<core::SettingsStore> store;
    std::unique_ptr<core::AppSettingsNotifier> settings;
    std::unique_ptr<core::DeviceIdentity> identity;
    std::unique_ptr<core::backend::AuthClient> auth;
    std::unique_ptr<core::ApiClient> api;
    room::sfu::NetRoomFactory rooms;
    core::QtScheduler scheduler;
    core::NativeHost host;
    core::PendingLeave pendingLeave;
    std::unique_ptr<QWidget> window;
    QPointer<room::RoomScreen> screen;
};

// Remembers the keys that reached a widget.
class KeySeen final : public QObject {
public:
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(e)->key();
        return false;
    }
};

TEST_F(QuickPhrasesRoomTest, KeysBeforeThePhrasesLoadedDoNothing)
{
    store10({"hello"});
    room::RoomScreen& r = open(core::RoomJoinInfo{});
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(r.quickPhrases().isEmpty());
    EXPECT_FALSE(r.onQuickPhraseKey(f1));
    ASSERT_TRUE(waitUntil([&] { return r.quickPhrases().size() == 10; }));
    EXPECT_TRUE(r.onQuickPhraseKey(f1));
}

TEST_F(QuickPhrasesRoomTest, FunctionKeysSendTheirPhraseWhereverTheFocusIs)
{
    store10({"  صباح الخير  ", "", ""});
    room::RoomScreen& r = openConnected();
    ASSERT_TRUE(waitUntil([&] { return r.quickPhrases().size() == 10; }));
    KeySeen composerKeys;
    r.composer()->installEventFilter(&composerKeys);
    r.composer()->setFocus();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == r.composer(); }));

    // F1 is used: the trimmed phrase goes out, the composer never sees the key.
    QTest::keyClick(r.composer(), Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return linesFromMe(r, QStringLiteral("صباح الخير")) == 1; }));
    EXPECT_FALSE(composerKeys.keys.contains(Qt::Key_F1));
    EXPECT_TRUE(r.composer()->toPlainText().isEmpty());

    // F3 with an empty slot, F11 and a held key's repeats are not used.
    QTest::keyClick(r.composer(), Qt::Key_F3);
    QTest::keyClick(r.composer(), Qt::Key_F11);
    EXPECT_TRUE(composerKeys.keys.contains(Qt::Key_F3));
    EXPECT_TRUE(composerKeys.keys.contains(Qt::Key_F11));
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    EXPECT_FALSE(r.onQuickPhraseKey(repeat));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    EXPECT_FALSE(r.onQuickPhraseKey(release));

    // With the focus on another widget of the app, the key still works.
    QLineEdit elsewhere(window.get());
    window->layout()->addWidget(&elsewhere);
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == &elsewhere; }));
    (void)waitUntil([] { return false; }, 600ms);  // the send throttle
    QTest::keyClick(&elsewhere, Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return linesFromMe(r, QStringLiteral("صباح الخير")) == 2; }));
    EXPECT_TRUE(elsewhere.text().isEmpty());
}

TEST_F(QuickPhrasesRoomTest, TheEditorSavesTenTrimmedPhrasesAndTheRoomTakesThem)
{
    room::RoomScreen& r = openConnected();
    ASSERT_TRUE(waitUntil([&] { return r.quickPhrases().size() == 10; }));
    QuickPhrasesEditor* editor = openEditor(r);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    for (int i = 0; i < 10; ++i) {
        editor->phraseFields().at(i)->setText(QStringLiteral("  phrase %1  ").arg(i + 1));
        EXPECT_EQ(editor->phraseFields().at(i)->maxLength(), 200);
    }
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return r.quickPhrases().value(9) == QStringLiteral("phrase 10"); }));
    const QJsonArray saved = QJsonDocument::fromJson(prefs->string("quick_phrases_v1")->toUtf8()).array();
    ASSERT_EQ(saved.size(), 10);
    EXPECT_EQ(saved.at(0).toString(), QStringLiteral("phrase 1"));
    EXPECT_EQ(linesFromMe(r, QStringLiteral("phrase 1")), 0);  // saving sends nothing
}

TEST_F(QuickPhrasesRoomTest, ARowsSendSavesAllAndSendsItsPhraseAnEmptyRowStaysOpen)
{
    store10({"first"});
    room::RoomScreen& r = openConnected();
    ASSERT_TRUE(waitUntil([&] { return r.quickPhrases().size() == 10; }));
    QuickPhrasesEditor* editor = openEditor(r);
    ASSERT_NE(editor, nullptr);
    QPointer<QuickPhrasesEditor> guard(editor);
    EXPECT_EQ(editor->phraseFields().at(0)->text(), QStringLiteral("first"));
    editor->phraseFields().at(1)->setText(QStringLiteral("   "));
    editor->phraseFields().at(4)->setText(QStringLiteral(" مساء النور "));
    const QString before = *prefs->string("quick_phrases_v1");
    // An empty row: nothing saved, the dialog stays.
    QTest::mouseClick(editor->sendButtons().at(1), Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(*prefs->string("quick_phrases_v1"), before);
    // Row 5 sends its phrase after saving every row.
    QTest::mouseClick(editor->sendButtons().at(4), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return linesFromMe(r, QStringLiteral("مساء النور")) == 1; }));
    EXPECT_TRUE(!guard || !guard->isVisible());
    EXPECT_EQ(QuickPhrasesStore::load(*prefs), ten({"first", "", "", "", "مساء النور"}));
    EXPECT_EQ(r.quickPhrases().value(4), QStringLiteral("مساء النور"));
}

TEST_F(QuickPhrasesRoomTest, CancelLeavesThePhrasesAsTheyWere)
{
    store10({"keep"});
    room::RoomScreen& r = openConnected();
    ASSERT_TRUE(waitUntil([&] { return r.quickPhrases().size() == 10; }));
    QuickPhrasesEditor* editor = openEditor(r);
    ASSERT_NE(editor, nullptr);
    editor->phraseFields().at(0)->setText(QStringLiteral("changed"));
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    (void)waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(QuickPhrasesStore::load(*prefs), ten({"keep"}));
    EXPECT_EQ(r.quickPhrases().value(0), QStringLiteral("keep"));
}

}  // namespace
}  // namespace kv::test
