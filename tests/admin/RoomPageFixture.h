// A room page on the stand-in for the administration tests: entered as a guest or through a
// staff login, in a window of its own.
#pragma once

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
#include "room/screen/RoomScreen.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace kv::test {

// A test first gets a RoomJoinInfo from guestJoin() or loginJoin(), then passes it to open(), and
// then waits for connected(), because open() returns once the window is exposed, not once the room
// is joined.
class RoomPageFixture : public StandInFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the clients below are built with baseUrl().
        StandInFixture::SetUp();
        // The file lies in this test's own temporary directory, so saved settings don't carry over
        // to another test. The next objects build on each other: store refers to prefs, and
        // settings to store.
        prefs = std::make_unique<core::Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = std::make_unique<core::SettingsStore>(*prefs);
        core::AppSettings s = core::AppSettings::defaults();
        // Fixed so that tests can compare label texts with an English Translator.
        s.lang = core::AppLang::en;
        settings = std::make_unique<core::AppSettingsNotifier>(*store, s);
        auth = std::make_unique<core::backend::AuthClient>(core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce,
            std::make_shared<MemorySessionStorage>(), std::chrono::seconds(5)});
        api = std::make_unique<core::ApiClient>(auth.get(), nullptr, core::ApiClient::Options{baseUrl()});
        core::AuthService service(*auth);
        // Done before any join or login call; the service works on the same auth client that api
        // uses.
        await(service.ensureGuestSession());
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // The window takes ownership of the layout, which open() later uses to hold the screen.
        new QVBoxLayout(window.get());
        window->layout()->setContentsMargins(0, 0, 0, 0);
    }
    void TearDown() override
    {
        // The screen goes first and at once, because it was given references to the settings, api
        // and other members here. The QPointer is null if it was never opened or is already gone.
        if (screen)
            delete screen.data();
        window.reset();
        // Runs deletions that were only scheduled while api and auth still exist.
        flush();
        // api holds a raw pointer to auth, so it has to be released before it.
        api.reset();
        auth.reset();
        settings.reset();
        StandInFixture::TearDown();
    }
    static void flush()
    {
        // Handling an event or deleting an object can post further ones, hence several rounds.
        // DeferredDelete is sent explicitly because processEvents() doesn't reliably carry out
        // deleteLater() outside a running event loop.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Room and device are the same for every request, so two joins in one test differ only in
    // name, password and code.
    lobby::EntryRequest request(const QString& name, const QString& password = {})
    {
        lobby::EntryRequest r;
        r.roomId = QStringLiteral("1001");
        r.name = name;
        r.password = password;
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        return r;
    }
    core::RoomJoinInfo guestJoin(const QString& name = QStringLiteral("Guest Gigi"))
    {
        const QJsonObject answer = await(lobby::EntryApi(*api).joinToken(request(name)));
        return core::RoomJoinInfo::fromAnswer(core::RoomJoinInfo::Path::guest, answer, QStringLiteral("Room One"), name,
                                              std::nullopt);
    }
    // "master", "moderator" or "orange" (with its code).
    core::RoomJoinInfo loginJoin(const char* kind, const QString& name, const QString& password,
                                 const QString& code = {})
    {
        lobby::EntryRequest r = request(name, password);
        r.code = code;
        lobby::EntryApi calls(*api);
        // A kind other than "master" or "orange" falls through to the moderator login.
        const QJsonObject answer = qstrcmp(kind, "master") == 0  ? await(calls.masterLogin(r))
                                   : qstrcmp(kind, "orange") == 0 ? await(calls.orangeLogin(r))
                                                                  : await(calls.moderatorLogin(r));
        return core::RoomJoinInfo::fromAnswer(core::RoomJoinInfo::Path::login, answer, QStringLiteral("Room One"), name,
                                              std::nullopt);
    }
    room::RoomScreen& open(const core::RoomJoinInfo& join)
    {
        // Each call of this factory makes a new ApiClient on the shared auth, separate from the
        // api member.
        room::RoomSessionController::Services services{
            rooms, scheduler, host, pendingLeave,
            [this] { return std::make_unique<core::ApiClient>(auth.get(), nullptr, core::ApiClient::Options{baseUrl()}); }};
        // Has to be set before services is moved into the context on the next line.
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        room::RoomScreen::Context context{*settings, *api, std::move(services)};
        context.preferences = prefs.get();
        context.closePage = [this] { ++closes; };
        context.pushPage = [this](const QString& name, QWidget* page) {
            // The page isn't shown, only recorded by name. Giving it the window as parent means it
            // is destroyed along with the window.
            pushed << name;
            page->setParent(window.get());
            page->hide();
        };
        context.openAppSettings = [this] { ++appSettingsOpened; };
        screen = new room::RoomScreen(std::move(context), QStringLiteral("1001"), join, window.get());
        window->layout()->addWidget(screen);
        window->show();
        // Visibility checks and mouse clicks need an exposed window. EXPECT is used because ASSERT
        // can't return from a function with a result.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *screen;
    }
    [[nodiscard]] bool connected() const
    {
        return screen && screen->session().connState() == room::RoomConnState::connected;
    }
    // Finds only descendants of the window, and isVisible() also requires their parents to be
    // visible, so a closed dialog awaiting deletion isn't counted.
    template <class T>
    [[nodiscard]] QList<T*> shown() const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>())
            if (w->isVisible())
                out << w;
        return out;
    }

    // Declared first and so destroyed last, after prefs, whose file lies in it.
    QTemporaryDir dir;
    std::unique_ptr<core::Preferences> prefs;
    std::unique_ptr<core::SettingsStore> store;
    std::unique_ptr<core::AppSettingsNotifier> settings;
    std::unique_ptr<core::backend::AuthClient> auth;
    std::unique_ptr<core::ApiClient> api;
    room::sfu::NetRoomFactory rooms;
    core::QtScheduler scheduler;
    core::NativeHost host;
    core::PendingLeave pendingLeave;
    std::unique_ptr<QWidget> window;
    // The window owns the screen; this pointer only watches it and turns null when it is
    // destroyed.
    QPointer<room::RoomScreen> screen;
    int closes = 0;
    int appSettingsOpened = 0;
    QStringList pushed;
};

}  // namespace kv::test
